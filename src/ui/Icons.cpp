/*
 * Paints the program's small pictures with QPainter onto new pixmaps instead of loading them:
 * 16-pixel tree pictures, 32-pixel drag pictures, a 96-pixel logo, and a banner that carries the
 * logo scaled down. Each picture function makes its own canvas, paints on it and returns it, so
 * the calls share no state and may come in any order. The placeholder picture comes from NoPicture
 * rather than being drawn here.
 */
#include "Icons.h"

#include "core/NoPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace
{

// The transparent fill is needed because a new QPixmap's contents are undefined; with it, the
// corners around each shape stay see-through.
QPixmap canvas(int w, int h)
{
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    return pm;
}

// Coordinates end in .5 so that, with antialiasing, a 1-pixel pen covers whole pixels instead of
// blurring across two. The tab and back are painted first, then a front flap over them: a slanted
// flap for an open folder, a plain rectangle for a closed one.
void drawFolder(QPainter &p, bool open)
{
    const QColor edge(0x9a, 0x6b, 0x10);
    p.setPen(QPen(edge, 1));
    p.setBrush(QColor(0xf0, 0xc4, 0x48));
    // tab and back
    QPainterPath back;
    back.moveTo(1.5, 3.5);
    back.lineTo(6.5, 3.5);
    back.lineTo(7.5, 4.5);
    back.lineTo(14.5, 4.5);
    back.lineTo(14.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(open ? QColor(0xfb, 0xe0, 0x8a) : QColor(0xf7, 0xd3, 0x62));
    if (open) {
        QPainterPath front;
        front.moveTo(1.5, 13.5);
        front.lineTo(4.0, 7.5);
        front.lineTo(15.5, 7.5);
        front.lineTo(13.0, 13.5);
        front.closeSubpath();
        p.drawPath(front);
    } else {
        p.drawRect(QRectF(1.5, 6.5, 13, 7));
    }
}

void drawRoot(QPainter &p)
{
    // a closed book: the whole catalogue
    p.setPen(QPen(QColor(0x1d, 0x3f, 0x7a), 1));
    p.setBrush(QColor(0x3b, 0x6e, 0xc4));
    p.drawRoundedRect(QRectF(2.5, 1.5, 11, 13), 1.5, 1.5);
    p.setPen(QPen(QColor(0xff, 0xff, 0xff), 1));
    p.drawLine(QPointF(5.5, 2), QPointF(5.5, 14));
    p.drawLine(QPointF(7.5, 5.5), QPointF(11.5, 5.5));
    p.drawLine(QPointF(7.5, 8.5), QPointF(11.5, 8.5));
}

} // namespace

namespace Icons
{

QPixmap treeImage(int index)
{
    QPixmap pm = canvas(16, 16);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Index 1 gives the book for the root and 3 gives the open folder; every other value, 2
    // included, gives the closed folder.
    if (index == 1)
        drawRoot(p);
    else
        drawFolder(p, index == 3);
    return pm;
}

QPixmap fixSmallPicture(int index)
{
    // Every index returns the same NoPicture image at its small side.
    Q_UNUSED(index)
    return QPixmap::fromImage(NoPicture::image(NoPicture::kSmallSide));
}

QPixmap dragImage(int index)
{
    QPixmap pm = canvas(32, 32);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // a sheet being carried
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1));
    p.setBrush(QColor(0xff, 0xff, 0xff));
    p.drawRect(QRectF(4.5, 2.5, 16, 20));
    p.setPen(QPen(QColor(0xa0, 0xa0, 0xa0), 1));
    for (int y = 7; y <= 17; y += 3)
        p.drawLine(QPointF(7.5, y + 0.5), QPointF(17.5, y + 0.5));
    // Index 2 draws the red barred circle; any other index draws the green plus. Both sit over the
    // sheet's lower right corner.
    if (index == 2) {
        p.setPen(QPen(QColor(0xc0, 0x20, 0x20), 2.5));
        p.setBrush(QColor(0xff, 0xff, 0xff));
        p.drawEllipse(QPointF(22, 22), 7, 7);
        p.drawLine(QPointF(17, 27), QPointF(27, 17));
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2e, 0x8b, 0x3e));
        p.drawEllipse(QPointF(22, 22), 7.5, 7.5);
        p.setPen(QPen(QColor(0xff, 0xff, 0xff), 2.2));
        p.drawLine(QPointF(18, 22), QPointF(26, 22));
        p.drawLine(QPointF(22, 18), QPointF(22, 26));
    }
    return pm;
}

QPixmap splashLogo()
{
    QPixmap pm = canvas(96, 96);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 96, 96);
    g.setColorAt(0, QColor(0xd0, 0x60, 0x10));
    g.setColorAt(1, QColor(0x8a, 0x30, 0x00));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(4, 4, 88, 88), 14, 14);
    // three stacked sheets: the catalogue's printed pages
    p.setBrush(QColor(0xff, 0xff, 0xff, 0x60));
    p.drawRect(QRectF(30, 18, 42, 56));
    p.setBrush(QColor(0xff, 0xff, 0xff, 0xa0));
    p.drawRect(QRectF(26, 22, 42, 56));
    p.setBrush(QColor(0xff, 0xff, 0xff));
    p.drawRect(QRectF(22, 26, 42, 56));
    p.setBrush(QColor(0xd0, 0x60, 0x10));
    p.drawRect(QRectF(27, 32, 14, 12));
    p.drawRect(QRectF(45, 32, 14, 12));
    p.drawRect(QRectF(27, 50, 14, 12));
    p.drawRect(QRectF(45, 50, 14, 12));
    return pm;
}

QPixmap aboutBanner(int width)
{
    // No transparent fill is needed here, because the gradient below covers the whole pixmap.
    QPixmap pm(width, 64);
    QPainter p(&pm);
    QLinearGradient g(0, 0, width, 0);
    g.setColorAt(0, QColor(0x00, 0x00, 0x80));
    g.setColorAt(1, QColor(0x60, 0x90, 0xd0));
    p.fillRect(pm.rect(), g);
    // The 96-pixel logo is scaled down to 56, so placed at y 4 it leaves 4 pixels below it in the
    // 64-pixel banner.
    p.drawPixmap(10, 4, splashLogo().scaled(56, 56, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return pm;
}

} // namespace Icons
