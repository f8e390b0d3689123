#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPointF>
#include <QString>
#include <QTextLayout>

#include <memory>

class QImage;
class TextAdvances;
class QPainter;

// The text appearance a page holds, set as a whole so that no layout depends on what an earlier
// drawing happened to leave behind.
struct TextStyle {
    QString family = QStringLiteral("Arial");
    int pointSize = 10;
    bool bold = false;
    QColor colour = Qt::black;

    bool operator==(const TextStyle &o) const
    {
        return family == o.family && pointSize == o.pointSize && bold == o.bold &&
               colour == o.colour;
    }
};

enum class LineStyle { Solid, Dotted };

// The widths of many beginnings of one text, from one measuring of the whole text: finding where
// a long text wraps then costs a few look-ups instead of measuring each growing line anew.
class TextRuler
{
public:
    virtual ~TextRuler() = default;
    // Width of the text's first `pos` UTF-16 units. Close to, though not always exactly, the
    // width of that part measured alone (a glyph's neighbour can shift it by a kerning step).
    virtual qreal widthTo(int pos) = 0;
    // Width of the units from `from` to `to` measured alone, exactly as the canvas's textWidth()
    // measures that part: what settles a line's break and its place.
    virtual qreal widthOf(int from, int to) = 0;
};

// What the page layouts draw on, in twips (1,440 to the inch) from the page origin. The painter
// implementation draws a real page; tests record the calls.
class PageCanvas
{
public:
    virtual ~PageCanvas() = default;

    void setTextStyle(const TextStyle &style) { m_text = style; }
    const TextStyle &textStyle() const { return m_text; }
    void setLineStyle(LineStyle style) { m_line = style; }
    LineStyle lineStyle() const { return m_line; }
    // Paper and PDF draw each item's print copy inside its thumbnail; the screen keeps the
    // thumbnails.
    void setPrintCopies(bool use) { m_printCopies = use; }
    bool printCopies() const { return m_printCopies; }

    // Width of `text` in the current text style.
    virtual qreal textWidth(const QString &text) = 0;
    // A ruler over `text` in the current text style. The default measures each beginning anew;
    // a canvas that can lay a text out once does better.
    virtual std::unique_ptr<TextRuler> ruler(const QString &text);
    // Height of one line of the current text style's font, from the top of its highest glyph to
    // the foot of its lowest: lines stepped by less than this run into each other.
    virtual qreal lineHeight() = 0;
    // `text` on one line with its top-left corner at (x, y).
    virtual void printText(qreal x, qreal y, const QString &text) = 0;
    virtual void drawLine(QPointF from, QPointF to, const QColor &colour) = 0;
    // A picture at its own size, a pixel as a window pixel (Units), top-left corner at (x, y). A
    // picture whose device pixel ratio is n covers the same box with n times the pixels.
    virtual void paintPicture(const QImage &picture, qreal x, qreal y) = 0;

private:
    TextStyle m_text;
    LineStyle m_line = LineStyle::Solid;
    bool m_printCopies = false;
};

// Draws through a painter whose unit is the twip. Text is set in a font sized in twips, so its
// measured widths do not depend on the destination's resolution and a text wraps alike in the
// preview, the PDF and on paper.
class PainterCanvas : public PageCanvas
{
public:
    // `devicePixelTwips`: how many twips one device pixel covers (lines are never thinner).
    PainterCanvas(QPainter &painter, qreal devicePixelTwips);

    qreal textWidth(const QString &text) override;
    std::unique_ptr<TextRuler> ruler(const QString &text) override;
    qreal lineHeight() override;
    void printText(qreal x, qreal y, const QString &text) override;
    void drawLine(QPointF from, QPointF to, const QColor &colour) override;
    void paintPicture(const QImage &picture, qreal x, qreal y) override;

    static QFont fontFor(const TextStyle &style);

private:
    const QFontMetricsF &metrics();

    QPainter &m_painter;
    qreal m_lineWidth;
    TextStyle m_fontStyle; // the style m_font and m_metrics were made for
    QFont m_font;
    QFontMetricsF m_metrics;
    // The last text measured in m_font: a caption is measured whole to see whether it fits, and
    // its wrap starts from the same width.
    QString m_measured;
    qreal m_measuredWidth = 0;
    TextAdvances *m_advances = nullptr; // m_font's, found when first needed
};
