#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// A picture box that shows one image at its own size over a background colour, and keeps the
// image so that it can be written to the picture store as drawn.
class ThumbnailCanvas : public QWidget
{
    Q_OBJECT
public:
    ThumbnailCanvas(int side, const QColor &background, QWidget *parent = nullptr);

    const QImage &image() const { return m_image; }
    bool hasImage() const { return !m_image.isNull(); }
    QColor background() const { return m_background; }

    // Takes the image's size, as the box sizes itself to its picture.
    void setImage(const QImage &image);
    // Shows the background only; the size stays.
    void clear();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
    QColor m_background;
};
