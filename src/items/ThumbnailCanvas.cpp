/*
 * Fills the whole widget with its background colour and then paints the kept image at the top-left
 * corner; setImage() resizes the widget to the image, while clear() keeps the size.
 */
#include "ThumbnailCanvas.h"

#include <QPainter>

ThumbnailCanvas::ThumbnailCanvas(int side, const QColor &background, QWidget *parent)
    : QWidget(parent), m_background(background)
{
    setFixedSize(side, side);
}

void ThumbnailCanvas::setImage(const QImage &image)
{
    m_image = image;
    if (!image.isNull())
        setFixedSize(image.size());
    update();
}

void ThumbnailCanvas::clear()
{
    m_image = QImage();
    update();
}

void ThumbnailCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    if (!m_image.isNull())
        painter.drawImage(0, 0, m_image);
}
