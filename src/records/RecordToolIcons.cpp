/*
 * Draws the record tool bar's pictures at run time into a transparent 24-pixel square, one picture
 * per index chosen in a switch. Two helpers paint the shapes the navigation pictures share: a
 * filled triangle arrow and a vertical bar, both in the same blue. An index outside 1 to 11 draws
 * nothing and gives a fully transparent icon.
 */
#include "RecordToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace
{

constexpr int kSize = 24;

// Fills a closed triangle 8 pixels wide between y 5 and y 19, with x as its left edge and the
// point at x when left is true and at x + 8 otherwise; arrow(p, true, 9) covers x 9 to 17 with the
// point at 9.
void arrow(QPainter &p, bool left, int x)
{
    QPainterPath path;
    if (left) {
        path.moveTo(x + 8, 5);
        path.lineTo(x, 12);
        path.lineTo(x + 8, 19);
    } else {
        path.moveTo(x, 5);
        path.lineTo(x + 8, 12);
        path.lineTo(x, 19);
    }
    path.closeSubpath();
    p.fillPath(path, QColor(30, 90, 170));
}

// The bar is 3 pixels wide and 15 tall from y 5, so in case 1 the bar at x 5 to 8 touches the
// arrow starting at 9 and they read as one mark.
void bar(QPainter &p, int x)
{
    p.fillRect(x, 5, 3, 15, QColor(30, 90, 170));
}

} // namespace

namespace RecordToolIcons
{

QIcon icon(int index)
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The round-capped pen used by the bin, list and exit pictures, built for every index whether
    // or not it is used.
    const QPen thick(QColor(40, 40, 40), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (index) {
    case 1:
        bar(p, 5);
        arrow(p, true, 9);
        break;
    case 2:
        arrow(p, true, 8);
        break;
    case 3:
        arrow(p, false, 8);
        break;
    case 4:
        arrow(p, false, 7);
        bar(p, 16);
        break;
    case 5: // a sheet with a plus
        p.setPen(QColor(90, 90, 90));
        p.setBrush(Qt::white);
        p.drawRect(4, 3, 13, 17);
        p.setPen(QPen(QColor(20, 140, 40), 3));
        // The plus is centred at (16, 16) on the sheet's lower right corner (the sheet spans x 4
        // to 17, y 3 to 20), so it sticks out past the sheet.
        p.drawLine(16, 11, 16, 21);
        p.drawLine(11, 16, 21, 16);
        break;
    case 6: // a diskette
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 70, 140));
        p.drawRoundedRect(3, 3, 18, 18, 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(7, 4, 10, 6);
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(7, 14, 10, 7);
        break;
    case 7: // a red cross
        p.setPen(QPen(QColor(200, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(6, 6, 18, 18);
        p.drawLine(18, 6, 6, 18);
        break;
    case 8: // a tick
        p.setPen(QPen(QColor(20, 140, 40), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygon({QPoint(5, 13), QPoint(10, 18), QPoint(19, 6)}));
        break;
    case 9: // a bin
        p.setPen(thick);
        p.drawLine(5, 7, 19, 7);
        p.drawLine(10, 4, 14, 4);
        p.drawRect(7, 9, 10, 11);
        break;
    case 10: // a list
        p.setPen(thick);
        // Three rows at y 7, 12 and 17, each a dot at x 5 and a line from x 9 to 19.
        for (int y : {7, 12, 17}) {
            p.drawPoint(5, y);
            p.drawLine(9, y, 19, y);
        }
        break;
    case 11: // a door with an arrow out
        p.setPen(thick);
        p.drawRect(4, 4, 9, 16);
        p.drawLine(11, 12, 20, 12);
        p.drawLine(17, 9, 20, 12);
        p.drawLine(17, 15, 20, 12);
        break;
    default:
        break;
    }
    return QIcon(pixmap);
}

} // namespace RecordToolIcons
