#pragma once

#include <QString>
#include <QVector>

class PageCanvas;

// One line of a wrapped text with its measured width.
struct WrappedLine {
    QString text;
    qreal width = 0;
};

// Breaks `text` by measured width at any character: a line takes characters until its width
// first exceeds `width`, and the character that passed it stays on the line, so a line holds at
// least one character and the breaking always ends. A line break typed in the text (LF, CR,
// CR LF, and the other mandatory breaks) ends its line there; two breaks in a row leave an empty
// line, and a break at the very end adds none.
QVector<WrappedLine> wrapLines(PageCanvas &dest, const QString &text, qreal width);

// `text` for a single line: every line break becomes one blank, so that the words on either side
// of it stay apart.
QString oneLine(const QString &text);

// How far apart wrapped lines are in the current text style: 220 twips, or the font's own line
// height where that is more, so that the lines of a large font do not run into each other.
qreal lineStep(PageCanvas &dest);

// The wrapped lines left-aligned at x, the first at y, each next one lineStep() lower.
void PrintWrappedLeft(PageCanvas &dest, const QString &text, qreal x, qreal y, qreal width);

// Each line centred on the band from x to x + width (a line wider than the band starts left of
// x by half its excess); a text without line breaks that fits is one centred line.
void PrintWrappedCentered(PageCanvas &dest, const QString &text, qreal x, qreal y, qreal width);
