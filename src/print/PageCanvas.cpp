#include "PageCanvas.h"

#include "TextAdvances.h"
#include "Units.h"

#include <QImage>
#include <QPainter>
#include <QPen>

namespace
{

class PrefixRuler : public TextRuler
{
public:
    PrefixRuler(PageCanvas &canvas, const QString &text) : m_canvas(canvas), m_text(text) {}
    qreal widthTo(int pos) override { return m_canvas.textWidth(m_text.left(pos)); }
    qreal widthOf(int from, int to) override
    {
        return m_canvas.textWidth(m_text.mid(from, to - from));
    }

private:
    PageCanvas &m_canvas;
    QString m_text;
};

// One unwrapped line of the whole text; a caret's place is the width of what stands before it.
class LayoutRuler : public PrefixRuler
{
public:
    LayoutRuler(PageCanvas &canvas, const QString &text, const QFont &font, QPaintDevice *device)
        : PrefixRuler(canvas, text), m_layout(text, font, device)
    {
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        m_layout.setTextOption(option);
        m_layout.beginLayout();
        m_line = m_layout.createLine();
        if (m_line.isValid())
            m_line.setLineWidth(1e9);
        m_layout.endLayout();
    }
    qreal widthTo(int pos) override { return m_line.isValid() ? m_line.cursorToX(pos) : 0; }

private:
    QTextLayout m_layout;
    QTextLine m_line;
};

// Every width from the font's kept character and pair widths (TextAdvances): a part's width
// alone is the sum over its characters less the adjustment to the neighbour it does not have.
class SumRuler : public TextRuler
{
public:
    SumRuler(QVector<qint64> prefix, QVector<qint32> adjust)
        : m_prefix(std::move(prefix)), m_adjust(std::move(adjust))
    {
    }
    qreal widthTo(int pos) override { return m_prefix[pos] / 64.0; }
    qreal widthOf(int from, int to) override
    {
        if (to <= from)
            return 0;
        return (m_prefix[to] - m_prefix[from] - m_adjust[to - 1]) / 64.0;
    }

private:
    QVector<qint64> m_prefix;
    QVector<qint32> m_adjust;
};

} // namespace

std::unique_ptr<TextRuler> PageCanvas::ruler(const QString &text)
{
    return std::make_unique<PrefixRuler>(*this, text);
}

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
            m_measured = QString();
            m_measuredWidth = 0;
            m_advances = nullptr;
        }
    }
    return m_metrics;
}

qreal PainterCanvas::textWidth(const QString &text)
{
    const QFontMetricsF &m = metrics();
    if (text != m_measured) {
        m_measured = text;
        m_measuredWidth = m.horizontalAdvance(text);
    }
    return m_measuredWidth;
}

std::unique_ptr<TextRuler> PainterCanvas::ruler(const QString &text)
{
    metrics(); // brings m_font up to the current style
    if (TextAdvances::takes(text)) {
        QVector<qint64> prefix;
        QVector<qint32> adjust;
        // The sums are used only where they give the whole text its measured width to the
        // 1/64: a font that shapes more than neighbouring pairs (a ligature of three letters)
        // shows there, and the text is laid out instead.
        if (!m_advances)
            m_advances = &TextAdvances::of(m_font, m_painter.device());
        if (m_advances->measure(text, &prefix, &adjust) && prefix.last() / 64.0 == textWidth(text))
            return std::make_unique<SumRuler>(std::move(prefix), std::move(adjust));
    }
    return std::make_unique<LayoutRuler>(*this, text, m_font, m_painter.device());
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
    const QSizeF size = picture.deviceIndependentSize();
    const QRectF target(x, y, Units::pixelsToTwips(size.width()),
                        Units::pixelsToTwips(size.height()));
    // A picture that comes out at its own size (the preview at the window's resolution) is
    // copied pixel for pixel at the nearest whole pixel. Through the twip scale, at a fraction of
    // a pixel, it would be resampled: softer, and several times slower.
    const QTransform &toDevice = m_painter.worldTransform();
    const QRectF onDevice = toDevice.mapRect(target);
    if (toDevice.type() <= QTransform::TxScale && qAbs(onDevice.width() - picture.width()) < 0.01 &&
        qAbs(onDevice.height() - picture.height()) < 0.01) {
        m_painter.save();
        m_painter.resetTransform();
        m_painter.drawImage(onDevice.topLeft().toPoint(), picture);
        m_painter.restore();
        return;
    }
    m_painter.drawImage(target, picture);
}
