/*
 * Each public function wraps a drawing lambda in a DrawnIconEngine, which the QIcon owns; the
 * lambda paints on a 24 x 24 grid and the engine scales that grid to whatever square size is asked
 * for. A picture is drawn only on the first request for its size, then cached per side length and
 * per enabled or disabled look, the disabled one greyed by the application style. The helpers
 * sheet and person draw the page that two icons share and the figure that clients draws twice.
 */
#include "ToolbarIcons.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <functional>

namespace
{

// Outline colour of all pictures except help, including the sheet and person helpers.
const QColor kOutline(0x33, 0x3d, 0x4a);

using Drawing = std::function<void(QPainter &)>;

// Draws the picture at the size and density it is shown at, when it is first shown: nothing is
// drawn while the window is being built, and the picture stays sharp at any size.
class DrawnIconEngine : public QIconEngine
{
public:
    // Keeps only the drawing; pictures are made later, in pixmap.
    explicit DrawnIconEngine(Drawing drawing) : m_drawing(std::move(drawing)) {}

    // Asks pixmap for the size in device pixels, so on a screen of density 2.0 a 24 x 24 rect gets
    // a 48 x 48 picture drawn into it at full sharpness.
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // Without a paint device the density is taken as 1.
        const qreal scale = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        painter->drawPixmap(rect, pixmap(rect.size() * scale, mode, state));
    }
    // `size` is in device pixels: the icon asks for the shown size times the screen's density.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        // The icons are square: a 48 x 32 request yields a 32 x 32 picture, using the smaller
        // side.
        const int side = qMin(size.width(), size.height());
        // An empty or negative size yields a null pixmap, so nothing is painted.
        if (side <= 0)
            return QPixmap();
        const bool disabled = mode == QIcon::Disabled;
        // Cache key is the side shifted left one bit, with the low bit set for disabled: side 48
        // gives 96 enabled and 97 disabled. Normal, active and selected share one entry, and the
        // state is ignored.
        const quint64 key = (quint64(side) << 1) | (disabled ? 1 : 0);
        // A miss returns a null pixmap, which leads to drawing below.
        QPixmap pm = m_drawn.value(key);
        if (pm.isNull()) {
            pm = QPixmap(side, side);
            pm.fill(Qt::transparent);
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            // The drawings use a 24-unit grid; side 48 scales by 2, so the point (12, 12) lands at
            // (24, 24).
            p.scale(side / 24.0, side / 24.0);
            m_drawing(p);
            // The painter is ended before the pixmap is handed to the style or stored.
            p.end();
            // The disabled picture is greyed by the application style from the drawn one, and the
            // greyed result is what gets cached.
            if (disabled) {
                QStyleOption option;
                option.palette = QGuiApplication::palette();
                pm = QApplication::style()->generatedIconPixmap(QIcon::Disabled, pm, &option);
            }
            m_drawn.insert(key, pm);
        }
        return pm;
    }
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        // Any size asked for is drawn exactly, so squaring is the only change.
        const int side = qMin(size.width(), size.height());
        return QSize(side, side);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        // Only the sizes reported to callers; pixmap draws any other size as well.
        return {QSize(24, 24), QSize(48, 48)};
    }
    QString key() const override { return QStringLiteral("DrawnIconEngine"); }
    // The copy keeps the drawing and the pictures drawn so far.
    QIconEngine *clone() const override { return new DrawnIconEngine(*this); }

private:
    Drawing m_drawing;
    QHash<quint64, QPixmap> m_drawn;
};

QIcon drawn(Drawing drawing)
{
    // The QIcon takes ownership of the engine.
    return QIcon(new DrawnIconEngine(std::move(drawing)));
}

// A paper sheet in r: white, with a cut top-right corner and grey ruling.
void sheet(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(kOutline, 1.2));
    p.setBrush(Qt::white);
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    // The corner is cut 4 units each way: for r = (3.5, 2.5, 14, 19) the cut runs from (13.5, 2.5)
    // to (17.5, 6.5).
    path.lineTo(r.right() - 4, r.top());
    path.lineTo(r.right(), r.top() + 4);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.drawPath(path);
    p.setPen(QPen(QColor(0xa8, 0xb0, 0xba), 1));
    // Rules every 3 units, from 6 below the top to 2 above the bottom; for that same r they fall
    // at y = 8.5, 11.5, 14.5 and 17.5, four lines.
    for (qreal y = r.top() + 6; y < r.bottom() - 2; y += 3)
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}

// A figure about 16 units tall below top, centred on cx: a dome-shaped body filled with fill, and
// a round head.
void person(QPainter &p, qreal cx, qreal top, const QColor &fill)
{
    p.setPen(QPen(kOutline, 1.2));
    p.setBrush(fill);
    QPainterPath body;
    body.moveTo(cx - 6, top + 16);
    // Base at top + 16 and both control points at top + 9, so the shoulders rise about 5 units
    // over a 12-unit width.
    body.cubicTo(cx - 6, top + 9, cx + 6, top + 9, cx + 6, top + 16);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(QColor(0xf6, 0xd3, 0xb3));
    // A head of radius 3.6 centred at top + 5 sits clear above the shoulders.
    p.drawEllipse(QPointF(cx, top + 5), 3.6, 3.6);
}

} // namespace

namespace ToolbarIcons
{

QIcon clients()
{
    return drawn([](QPainter &p) {
        // The back figure is drawn first, higher and to the right, so the front one at cx 9
        // overlaps it.
        person(p, 15, 3, QColor(0x7a, 0x9c, 0xc6));
        person(p, 9, 6, QColor(0x3b, 0x6e, 0xc4));
    });
}

QIcon items()
{
    return drawn([](QPainter &p) {
        // Three faces of a box seen from above, shaded lightest on top and darkest on the right.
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
        // A light stroke across the top face, drawn last so it lies over the outlines.
        p.setPen(QPen(QColor(0xf2, 0xe2, 0xc0), 1.5));
        p.drawLine(QPointF(7.5, 6), QPointF(16.5, 10));
    });
}

QIcon addTemplate()
{
    return drawn([](QPainter &p) {
        // The sheet comes first so the badge covers its lower-right corner.
        sheet(p, QRectF(3.5, 2.5, 14, 19));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2e, 0x8b, 0x3e));
        // Round badge of radius 5.5 at (17, 17), reaching 22.5 on both axes, with a white plus 6
        // units across.
        p.drawEllipse(QPointF(17, 17), 5.5, 5.5);
        p.setPen(QPen(Qt::white, 1.8));
        p.drawLine(QPointF(14, 17), QPointF(20, 17));
        p.drawLine(QPointF(17, 14), QPointF(17, 20));
    });
}

QIcon printPreview()
{
    return drawn([](QPainter &p) {
        // The handle is drawn before the lens so the lens rim covers its inner end.
        sheet(p, QRectF(3.5, 2.5, 14, 19));
        p.setPen(QPen(kOutline, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(17.5, 17.5), QPointF(21.5, 21.5));
        p.setPen(QPen(kOutline, 1.4));
        // The translucent fill lets the sheet's ruling show faintly through the lens.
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
        // Rows are the outer loop and columns the inner one, so fills go in reading order: top
        // left, top right, bottom left, bottom right.
        for (const qreal y : {3.5, 13.5})
            for (const qreal x : {3.5, 13.5}) {
                p.setBrush(Qt::white);
                p.drawRect(QRectF(x, y, 7, 7));
                // The inner square has no border; the outline pen is restored after it for the
                // next frame.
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
        // A circle of radius 9.5 about the centre, spanning 2.5 to 21.5 on both axes.
        p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
        // The question mark in strokes: a letter would load a bold face of its own, one of the
        // costliest steps of drawing the first window.
        QPainterPath hook;
        // An open stroke with no brush, so only its round-capped line shows.
        hook.moveTo(8.6, 9.2);
        hook.cubicTo(8.6, 6.9, 10.1, 5.6, 12.1, 5.6);
        hook.cubicTo(14.2, 5.6, 15.6, 6.9, 15.6, 8.7);
        hook.cubicTo(15.6, 10.4, 14.5, 11.1, 13.3, 11.8);
        hook.cubicTo(12.4, 12.4, 12.0, 13.0, 12.0, 14.3);
        p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(hook);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // The dot, filled and without a pen, below the hook's end at y 14.3.
        p.drawEllipse(QPointF(12, 17.6), 1.5, 1.5);
    });
}

QIcon exit()
{
    return drawn([](QPainter &p) {
        p.setPen(QPen(kOutline, 1.2));
        p.setBrush(QColor(0x8a, 0x5a, 0x2b));
        // The door spans x 3.5 to 14.5; the knob and the arrow's start at x 12 lie inside it.
        p.drawRect(QRectF(3.5, 2.5, 11, 19));
        p.setBrush(QColor(0xf0, 0xd0, 0x60));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(12, 12.5), 1.1, 1.1);
        // The arrow runs from the knob past the door's edge to x 21, with its two head strokes
        // meeting there.
        p.setPen(QPen(QColor(0xc0, 0x20, 0x20), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(12, 12), QPointF(21, 12));
        p.drawLine(QPointF(18, 9), QPointF(21, 12));
        p.drawLine(QPointF(18, 15), QPointF(21, 12));
    });
}

QIcon overflow(Qt::ArrowType direction)
{
    return drawn([direction](QPainter &p) {
        // Drawn pointing right; turned about the centre for the other directions.
        const qreal turn = direction == Qt::LeftArrow   ? 180
                           : direction == Qt::DownArrow ? 90
                           : direction == Qt::UpArrow   ? 270
                                                        : 0;
        // Rotation is about the centre (12, 12), so the chevrons stay in the picture; with y
        // pointing down, 90 degrees turns right into down.
        p.translate(12, 12);
        p.rotate(turn);
        p.translate(-12, -12);
        p.setPen(QPen(kOutline, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        // Two chevrons, spanning x 5 to 11 and 12 to 18, each 12 units high.
        for (const qreal x : {5.0, 12.0}) {
            QPainterPath chevron;
            chevron.moveTo(x, 6);
            chevron.lineTo(x + 6, 12);
            chevron.lineTo(x, 18);
            p.drawPath(chevron);
        }
    });
}

} // namespace ToolbarIcons
