/*
 * Paints the placeholder picture: a light grey square with a thin border, and a white frame
 * holding a sun and hills, at any requested side.
 */
#include "NoPicture.h"

#include <QPainter>
#include <QPainterPath>

namespace NoPicture
{

QImage image(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(QColor(0xf4, 0xf4, 0xf4));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 64-unit grid and scaled, so both sizes show the same picture.
    const qreal unit = side / 64.0;
    p.scale(unit, unit);
    // At side 304 the unit is 4.75, so this pen is 1/4.75 units, one device pixel wide at every
    // size.
    p.setPen(QPen(QColor(0xa0, 0xa0, 0xa0), 1.0 / unit));
    p.setBrush(Qt::NoBrush);
    // The half-pixel inset puts the one-pixel border inside the image, on pixel centres.
    p.drawRect(QRectF(0.5 / unit, 0.5 / unit, 64 - 1 / unit, 64 - 1 / unit));
    // This width is one grid unit, so the inner frame thickens with the side.
    p.setPen(QPen(QColor(0xa0, 0xa0, 0xa0), 1));
    p.setBrush(QColor(0xff, 0xff, 0xff));
    p.drawRect(QRectF(12.5, 16.5, 39, 31));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xc8, 0xc8, 0xc8));
    p.drawEllipse(QPointF(22, 25), 3.5, 3.5);
    QPainterPath hills;
    hills.moveTo(13, 47);
    hills.lineTo(26, 32);
    hills.lineTo(33, 40);
    hills.lineTo(40, 33);
    hills.lineTo(51, 47);
    hills.closeSubpath();
    p.setBrush(QColor(0xb0, 0xb0, 0xb0));
    p.drawPath(hills);
    return image;
}

} // namespace NoPicture
