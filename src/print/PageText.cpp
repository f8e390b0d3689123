#include "PageText.h"

#include "PageCanvas.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <memory>
#include <numeric>

namespace
{

constexpr qreal kLineStep = 220;

// Where each character starts, and the text's end. A character is what a reader sees as one:
// a surrogate pair or a letter with its accents is never torn apart, and CR LF is one break.
QVector<int> characterStarts(const QString &text)
{
    QVector<int> starts;
    starts.reserve(text.size() + 1);
    // Below U+0300 (where the combining marks begin) every code unit is a character of its own,
    // but for CR LF: a caption of Latin text, the most common, needs no boundary search.
    const bool plain = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.unicode() < 0x0300 && c != QLatin1Char('\r');
    });
    if (plain) {
        starts.resize(text.size() + 1);
        std::iota(starts.begin(), starts.end(), 0);
        return starts;
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (int pos = 0; pos >= 0; pos = finder.toNextBoundary())
        starts.append(pos);
    if (starts.isEmpty() || starts.last() != text.size())
        starts.append(text.size());
    return starts;
}

bool isBreakChar(QChar c)
{
    switch (c.unicode()) {
    case 0x000A: // line feed
    case 0x000B: // vertical tab: a word processor's line break
    case 0x000C: // form feed
    case 0x000D: // carriage return
    case 0x0085: // next line
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
        return true;
    default:
        return false;
    }
}

// True when the character from starts[i] is a line break (CR LF counts as one character).
bool isBreakAt(const QString &text, const QVector<int> &starts, int i)
{
    return isBreakChar(text.at(starts[i]));
}

bool hasLineBreak(const QString &text)
{
    for (const QChar c : text)
        if (isBreakChar(c))
            return true;
    return false;
}

} // namespace

QVector<WrappedLine> wrapLines(PageCanvas &dest, const QString &text, qreal width)
{
    QVector<WrappedLine> lines;
    if (text.isEmpty())
        return lines;
    lines.reserve(4); // a caption's few lines without growing
    const QVector<int> starts = characterStarts(text);
    const int n = starts.size() - 1; // characters
    int start = 0;
    while (start < n) {
        if (isBreakAt(text, starts, start)) {
            // A break right after another (or at the start) leaves an empty line.
            lines.append(WrappedLine());
            ++start;
            continue;
        }
        // The stretch up to the next break is measured once; its lines are found in it.
        int end = start;
        while (end < n && !isBreakAt(text, starts, end))
            ++end;
        const int offset = starts[start];
        const QString stretch = text.mid(offset, starts[end] - offset);
        const std::unique_ptr<TextRuler> ruler = dest.ruler(stretch);
        const auto measure = [&](int from, int count) {
            return ruler->widthOf(starts[from] - offset, starts[from + count] - offset);
        };
        while (start < end) {
            // A line takes characters until its width first exceeds `width`; the character
            // that passed it stays on the line. The ruler says about where that happens ...
            const qreal x0 = ruler->widthTo(starts[start] - offset);
            const int room = end - start;
            int lo = 1, hi = room;
            while (lo < hi) {
                const int mid = lo + (hi - lo) / 2;
                if (ruler->widthTo(starts[start + mid] - offset) - x0 > width)
                    hi = mid;
                else
                    lo = mid + 1;
            }
            // ... and the line measured alone settles it, as a kerning step at its ends may
            // move the break by a character.
            int count = lo;
            qreal w = measure(start, count);
            if (w <= width) {
                while (count < room) {
                    const qreal next = measure(start, count + 1);
                    ++count;
                    w = next;
                    if (w > width)
                        break;
                }
            } else {
                while (count > 1) {
                    const qreal shorter = measure(start, count - 1);
                    if (shorter <= width)
                        break;
                    --count;
                    w = shorter;
                }
            }
            lines.append({text.mid(starts[start], starts[start + count] - starts[start]), w});
            start += count;
        }
        // The break that ended this line is used up by it.
        if (start < n && isBreakAt(text, starts, start))
            ++start;
    }
    return lines;
}

QString oneLine(const QString &text)
{
    if (!hasLineBreak(text))
        return text;
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!isBreakChar(c)) {
            out.append(c);
            continue;
        }
        out.append(QLatin1Char(' '));
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i; // CR LF is one break
    }
    return out;
}

qreal lineStep(PageCanvas &dest)
{
    return qMax(kLineStep, dest.lineHeight());
}

void PrintWrappedLeft(PageCanvas &dest, const QString &text, qreal x, qreal y, qreal width)
{
    const QVector<WrappedLine> lines = wrapLines(dest, text, width);
    const qreal step = lineStep(dest);
    for (int i = 0; i < lines.size(); ++i)
        if (!lines[i].text.isEmpty())
            dest.printText(x, y + step * i, lines[i].text);
}

void PrintWrappedCentered(PageCanvas &dest, const QString &text, qreal x, qreal y, qreal width)
{
    if (text.isEmpty())
        return;
    if (!hasLineBreak(text)) {
        const qreal whole = dest.textWidth(text);
        if (whole <= width) {
            dest.printText(x + (width - whole) / 2, y, text);
            return;
        }
    }
    const QVector<WrappedLine> lines = wrapLines(dest, text, width);
    const qreal step = lineStep(dest);
    for (int i = 0; i < lines.size(); ++i)
        if (!lines[i].text.isEmpty())
            dest.printText(x + (width - lines[i].width) / 2, y + step * i, lines[i].text);
}
