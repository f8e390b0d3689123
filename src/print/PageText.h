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
// least one character and the breaking always ends. Line breaks in the text are not special.
QVector<WrappedLine> wrapLines(PageCanvas &dest, const QString &text, qreal width);

// The wrapped lines left-aligned at x, the first at y, each next one 220 twips lower.
void PrintWrappedLeft(PageCanvas &dest, const QString &text, qreal x, qreal y, qreal width);

// Each line centred on the band from x to x + width (a line wider than the band starts left of
// x by half its excess); a text that fits is one centred line.
void PrintWrappedCentered(PageCanvas &dest, const QString &text, qreal x, qreal y, qreal width);
