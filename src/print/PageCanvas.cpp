#include "PageCanvas.h"

#include "Units.h"

#include <QImage>
#include <QPainter>
#include <QPen>

PainterCanvas::PainterCanvas(QPainter &painter, qreal devicePixelTwips)
    : m_painter(painter), m_lineWidth(qMax(qreal(Units::kTwipsPerPixel), devicePixelTwips)),
      m_fontStyle(textStyle()), m_font(fontFor(m_fontStyle)), m_metrics(m_font, painter.device())
{
}

QFont PainterCanvas::fontFor(const TextStyle &style)
{
    QFont font(style.family);
    font.setPixelSize(style.pointSize * Units::kTwipsPerPoint);
    font.setBold(style.bold);
    // Unhinted outlines scale linearly, so a width measured here holds at any resolution.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

const QFontMetricsF &PainterCanvas::metrics()
{
    if (!(textStyle() == m_fontStyle)) {
        m_fontStyle = textStyle();
        const QFont font = fontFor(m_fontStyle);
        if (font != m_font) {
            m_font = font;
            m_metrics = QFontMetricsF(m_font, m_painter.device());
        }
    }
    return m_metrics;
}

qreal PainterCanvas::textWidth(const QString &text)
{
    return metrics().horizontalAdvance(text);
}

qreal PainterCanvas::lineHeight()
{
    return metrics().height();
}

void PainterCanvas::printText(qreal x, qreal y, const QString &text)
{
    if (text.isEmpty())
        return;
    const qreal ascent = metrics().ascent();
    m_painter.setFont(m_font);
    m_painter.setPen(textStyle().colour);
    m_painter.drawText(QPointF(x, y + ascent), text);
}

void PainterCanvas::drawLine(QPointF from, QPointF to, const QColor &colour)
{
    QPen pen(colour, m_lineWidth);
    pen.setCapStyle(Qt::FlatCap);
    pen.setStyle(lineStyle() == LineStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
    m_painter.setPen(pen);
    m_painter.drawLine(from, to);
}

void PainterCanvas::paintPicture(const QImage &picture, qreal x, qreal y)
{
    m_painter.drawImage(
        QRectF(x, y, Units::pixelsToTwips(picture.width()), Units::pixelsToTwips(picture.height())),
        picture);
}
