#pragma once

#include "print/PageCanvas.h"

#include <QImage>
#include <QVector>

// Keeps every drawing call of a page with the style it was made in. Every character is 100
// twips wide, so where a text wraps and where a centred line starts is plain arithmetic, and a
// line is as high as the font's size (20 twips to the point: 200 at 10 pt, 320 at 16 pt).
class RecordingCanvas : public PageCanvas
{
public:
    struct Op {
        enum Kind { Text, Line, Picture } kind;
        QPointF at;
        QPointF to;      // lines
        QString text;    // texts
        TextStyle style; // texts
        LineStyle line;  // lines
        QColor colour;   // lines
        QImage picture;  // pictures
    };

    static constexpr qreal kCharWidth = 100;

    qreal textWidth(const QString &text) override { return text.toUcs4().size() * kCharWidth; }
    qreal lineHeight() override { return textStyle().pointSize * 20.0; }
    void printText(qreal x, qreal y, const QString &text) override
    {
        ops.append({Op::Text, {x, y}, {}, text, textStyle(), lineStyle(), {}, {}});
    }
    void drawLine(QPointF from, QPointF to, const QColor &colour) override
    {
        ops.append({Op::Line, from, to, {}, textStyle(), lineStyle(), colour, {}});
    }
    void paintPicture(const QImage &picture, qreal x, qreal y) override
    {
        ops.append({Op::Picture, {x, y}, {}, {}, textStyle(), lineStyle(), {}, picture});
    }

    QVector<Op> of(Op::Kind kind) const
    {
        QVector<Op> out;
        for (const Op &op : ops)
            if (op.kind == kind)
                out.append(op);
        return out;
    }
    // The first text drawn with exactly this content; a null op text when there is none.
    Op text(const QString &content) const
    {
        for (const Op &op : ops)
            if (op.kind == Op::Text && op.text == content)
                return op;
        return {Op::Text, {-1, -1}, {}, QString(), {}, {}, {}, {}};
    }

    QVector<Op> ops;
};
