#pragma once

#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QStringView>
#include <QVector>

#include <limits>
#include <vector>

class QFont;
class QPaintDevice;

// The widths one font gives single characters and the adjustment it makes between two
// neighbours (kerning), each measured once and kept, counted in 1/64 of a unit as the font system
// counts them. For the characters it takes (Latin letters, Chinese characters and their
// punctuation: no marks, no controls, nothing shaped beyond neighbouring pairs) the width of a
// text measured alone is the sum of its characters' widths and of its pairs' adjustments, so that
// the width of every part of a caption comes without laying that part out again. A caller checks
// the sum against one measuring of the whole text before relying on it.
class TextAdvances
{
public:
    // The table of `font` drawn on `device`, kept for the life of the thread: every page of a run
    // and every later run draws with the same few fonts.
    static TextAdvances &of(const QFont &font, const QPaintDevice *device);

    // Whether every character of `text` is one the sum holds for.
    static bool takes(QStringView text);

    // For the characters of `text` (which takes() must accept): (*prefix)[i] is the width of the
    // first i as they stand in the whole text, each with its adjustment to the character on its
    // right; (*adjust)[i] is the adjustment between characters i and i + 1 (0 after the last).
    // False when the font gave a width that is no whole number of 1/64.
    bool measure(QStringView text, QVector<qint64> *prefix, QVector<qint32> *adjust);

private:
    explicit TextAdvances(const QFontMetricsF &metrics);
    qint32 advance(char16_t c);
    qint32 pair(char16_t a, char16_t b);
    qint32 units(qreal width);

    QFontMetricsF m_metrics;
    bool m_exact = true;
    // Below U+0100 a slot each, above a hash.
    std::vector<qint32> m_latin;
    std::vector<qint32> m_latinPairs; // pairs of two such characters
    QHash<char16_t, qint32> m_advances;
    QHash<quint32, qint32> m_pairs;
};
