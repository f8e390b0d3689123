#include "PageText.h"

#include "PageCanvas.h"

#include <QTextBoundaryFinder>

namespace
{

constexpr qreal kLineStep = 220;

// Where each character starts, and the text's end. A character is what a reader sees as one:
// a surrogate pair or a letter with its accents is never torn apart.
QVector<int> characterStarts(const QString &text)
{
    QVector<int> starts;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (int pos = 0; pos >= 0; pos = finder.toNextBoundary())
        starts.append(pos);
    if (starts.isEmpty() || starts.last() != text.size())
        starts.append(text.size());
    return starts;
}

} // namespace

QVector<WrappedLine> wrapLines(PageCanvas &dest, const QString &text, qreal width)
{
    QVector<WrappedLine> lines;
    if (text.isEmpty())
        return lines;
    const QVector<int> starts = characterStarts(text);
    const int n = starts.size() - 1; // characters
    int start = 0;
    while (start < n) {
        int count = 0;
        qreal w = 0;
        QString line;
        while (w <= width && start + count < n) {
            ++count;
            line = text.mid(starts[start], starts[start + count] - starts[start]);
            w = dest.textWidth(line);
        }
        lines.append({line, w});
        start += count;
    }
    return lines;
}

void PrintWrappedLeft(PageCanvas &dest, const QString &text, qreal x, qreal y, qreal width)
{
    const QVector<WrappedLine> lines = wrapLines(dest, text, width);
    for (int i = 0; i < lines.size(); ++i)
        dest.printText(x, y + kLineStep * i, lines[i].text);
}

void PrintWrappedCentered(PageCanvas &dest, const QString &text, qreal x, qreal y, qreal width)
{
    if (text.isEmpty())
        return;
    const qreal whole = dest.textWidth(text);
    if (whole <= width) {
        dest.printText(x + (width - whole) / 2, y, text);
        return;
    }
    const QVector<WrappedLine> lines = wrapLines(dest, text, width);
    for (int i = 0; i < lines.size(); ++i)
        dest.printText(x + (width - lines[i].width) / 2, y + kLineStep * i, lines[i].text);
}
