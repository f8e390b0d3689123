#include "TextAdvances.h"

#include <QFont>
#include <QPaintDevice>

#include <cmath>
#include <limits>
#include <map>
#include <memory>

namespace
{

// Beyond this many remembered characters or pairs of the larger scripts a hash starts again: a
// long run of varied Chinese names must not grow it without end.
constexpr int kMaxPairs = 200000;

constexpr qint32 kUnknown = std::numeric_limits<qint32>::min(); // a slot not yet measured

bool takesChar(char16_t c)
{
    // Printable Latin (no controls, no soft hyphen, no combining marks from U+0300), the
    // ideographs and the CJK and full-width punctuation, none of which joins with a neighbour.
    return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c < 0x300 && c != 0xAD) ||
           (c >= 0x3000 && c <= 0x3029) || (c >= 0x3030 && c <= 0x303F) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xFF01 && c <= 0xFF5E);
}

} // namespace

TextAdvances &TextAdvances::of(const QFont &font, const QPaintDevice *device)
{
    thread_local std::map<QString, std::unique_ptr<TextAdvances>> tables;
    const int dpiX = device ? device->logicalDpiX() : 0;
    const int dpiY = device ? device->logicalDpiY() : 0;
    const QString key = font.key() + QStringLiteral("@%1x%2").arg(dpiX).arg(dpiY);
    std::unique_ptr<TextAdvances> &table = tables[key];
    if (!table)
        table.reset(new TextAdvances(QFontMetricsF(font, const_cast<QPaintDevice *>(device))));
    return *table;
}

bool TextAdvances::takes(QStringView text)
{
    for (const QChar c : text)
        if (!takesChar(c.unicode()))
            return false;
    return true;
}

TextAdvances::TextAdvances(const QFontMetricsF &metrics)
    : m_metrics(metrics), m_latin(0x100, kUnknown), m_latinPairs(0x10000, kUnknown)
{
}

qint32 TextAdvances::units(qreal width)
{
    const qreal scaled = width * 64;
    const qint32 whole = qint32(std::lround(scaled));
    if (qreal(whole) != scaled)
        m_exact = false;
    return whole;
}

namespace
{

// A kept width: from the table's slot where the character or pair has one (the Latin ones),
// otherwise from the hash; measured and kept the first time.
template <typename Key, typename Measure>
qint32 kept(qint32 *slot, QHash<Key, qint32> &hash, Key key, Measure measure)
{
    if (slot) {
        if (*slot == kUnknown)
            *slot = measure();
        return *slot;
    }
    const auto found = hash.constFind(key);
    if (found != hash.cend())
        return *found;
    const qint32 width = measure();
    if (hash.size() >= kMaxPairs)
        hash.clear();
    hash.insert(key, width);
    return width;
}

} // namespace

qint32 TextAdvances::advance(char16_t c)
{
    return kept(c < 0x100 ? &m_latin[c] : nullptr, m_advances, c,
                [&] { return units(m_metrics.horizontalAdvance(QString(QChar(c)))); });
}

qint32 TextAdvances::pair(char16_t a, char16_t b)
{
    const bool latin = a < 0x100 && b < 0x100;
    return kept(
        latin ? &m_latinPairs[(a << 8) | b] : nullptr, m_pairs, (quint32(a) << 16) | b, [&] {
            const QChar both[2] = {QChar(a), QChar(b)};
            return units(m_metrics.horizontalAdvance(QString(both, 2))) - advance(a) - advance(b);
        });
}

bool TextAdvances::measure(QStringView text, QVector<qint64> *prefix, QVector<qint32> *adjust)
{
    const qsizetype n = text.size();
    prefix->resize(n + 1);
    adjust->resize(n);
    qint64 *p = prefix->data();
    qint32 *a = adjust->data();
    const QChar *chars = text.data();
    qint64 sum = 0;
    p[0] = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = chars[i].unicode();
        const qint32 next = i + 1 < n ? pair(c, chars[i + 1].unicode()) : 0;
        sum += advance(c) + next;
        a[i] = next;
        p[i + 1] = sum;
    }
    return m_exact;
}
