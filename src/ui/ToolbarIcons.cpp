#include "ToolbarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace
{

const QColor kOutline(0x33, 0x3d, 0x4a);

// Draws at 24 and 48 pixels so that the icon stays sharp on high-density screens.
QIcon drawn(const std::function<void(QPainter &)> &paint)
{
    QIcon icon;
    for (const int size : {24, 48}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 24.0, size / 24.0);
        paint(p);
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

void sheet(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(kOutline, 1.2));
    p.setBrush(Qt::white);
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 4, r.top());
    path.lineTo(r.right(), r.top() + 4);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.drawPath(path);
    p.setPen(QPen(QColor(0xa8, 0xb0, 0xba), 1));
    for (qreal y = r.top() + 6; y < r.bottom() - 2; y += 3)
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}

void person(QPainter &p, qreal cx, qreal top, const QColor &fill)
{
    p.setPen(QPen(kOutline, 1.2));
    p.setBrush(fill);
    QPainterPath body;
    body.moveTo(cx - 6, top + 16);
    body.cubicTo(cx - 6, top + 9, cx + 6, top + 9, cx + 6, top + 16);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(QColor(0xf6, 0xd3, 0xb3));
    p.drawEllipse(QPointF(cx, top + 5), 3.6, 3.6);
}

} // namespace

namespace ToolbarIcons
{

QIcon clients()
{
    return drawn([](QPainter &p) {
        person(p, 15, 3, QColor(0x7a, 0x9c, 0xc6));
        person(p, 9, 6, QColor(0x3b, 0x6e, 0xc4));
    });
}

QIcon items()
{
    return drawn([](QPainter &p) {
        p.setPen(QPen(kOutline, 1.2));
        p.setBrush(QColor(0xd9, 0xa4, 0x5b));
        QPainterPath top;
        top.moveTo(3, 8);
        top.lineTo(12, 4);
        top.lineTo(21, 8);
        top.lineTo(12, 12);
        top.closeSubpath();
        p.drawPath(top);
        p.setBrush(QColor(0xc2, 0x86, 0x3a));
        QPainterPath left;
        left.moveTo(3, 8);
        left.lineTo(12, 12);
        left.lineTo(12, 21);
        left.lineTo(3, 17);
        left.closeSubpath();
        p.drawPath(left);
        p.setBrush(QColor(0xa8, 0x6e, 0x2a));
        QPainterPath right;
        right.moveTo(21, 8);
        right.lineTo(12, 12);
        right.lineTo(12, 21);
        right.lineTo(21, 17);
        right.closeSubpath();
        p.drawPath(right);
        p.setPen(QPen(QColor(0xf2, 0xe2, 0xc0), 1.5));
        p.drawLine(QPointF(7.5, 6), QPointF(16.5, 10));
    });
}

QIcon addTemplate()
{
    return drawn([](QPainter &p) {
        sheet(p, QRectF(3.5, 2.5, 14, 19));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2e, 0x8b, 0x3e));
        p.drawEllipse(QPointF(17, 17), 5.5, 5.5);
        p.setPen(QPen(Qt::white, 1.8));
        p.drawLine(QPointF(14, 17), QPointF(20, 17));
        p.drawLine(QPointF(17, 14), QPointF(17, 20));
    });
}

QIcon printPreview()
{
    return drawn([](QPainter &p) {
        sheet(p, QRectF(3.5, 2.5, 14, 19));
        p.setPen(QPen(kOutline, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(17.5, 17.5), QPointF(21.5, 21.5));
        p.setPen(QPen(kOutline, 1.4));
        p.setBrush(QColor(0xcf, 0xe6, 0xf7, 0xd0));
        p.drawEllipse(QPointF(14, 14), 4.8, 4.8);
    });
}

QIcon showAll()
{
    return drawn([](QPainter &p) {
        p.setPen(QPen(kOutline, 1.2));
        const QColor fills[] = {QColor(0x3b, 0x6e, 0xc4), QColor(0xd0, 0x60, 0x10),
                                QColor(0x2e, 0x8b, 0x3e), QColor(0xe0, 0xb0, 0x30)};
        int i = 0;
        for (const qreal y : {3.5, 13.5})
            for (const qreal x : {3.5, 13.5}) {
                p.setBrush(Qt::white);
                p.drawRect(QRectF(x, y, 7, 7));
                p.setPen(Qt::NoPen);
                p.setBrush(fills[i++]);
                p.drawRect(QRectF(x + 1.5, y + 1.5, 4, 4));
                p.setPen(QPen(kOutline, 1.2));
            }
    });
}

QIcon help()
{
    return drawn([](QPainter &p) {
        p.setPen(QPen(QColor(0x1d, 0x4f, 0x9a), 1.2));
        p.setBrush(QColor(0x3b, 0x7e, 0xd4));
        p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(15);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(2, 2.5, 20, 20), Qt::AlignCenter, QStringLiteral("?"));
    });
}

QIcon exit()
{
    return drawn([](QPainter &p) {
        p.setPen(QPen(kOutline, 1.2));
        p.setBrush(QColor(0x8a, 0x5a, 0x2b));
        p.drawRect(QRectF(3.5, 2.5, 11, 19));
        p.setBrush(QColor(0xf0, 0xd0, 0x60));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(12, 12.5), 1.1, 1.1);
        p.setPen(QPen(QColor(0xc0, 0x20, 0x20), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(12, 12), QPointF(21, 12));
        p.drawLine(QPointF(18, 9), QPointF(21, 12));
        p.drawLine(QPointF(18, 15), QPointF(21, 12));
    });
}

} // namespace ToolbarIcons
