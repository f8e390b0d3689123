/*
 * Turns an ImportSummary's counts into English text in two forms, one line for the command line
 * and several lines for the window, and moves its row counts to and from JSON. Both texts walk the
 * same kTables list for the table counts and share pictureParts() and leftOutParts(), so an entry
 * added to those appears in both. The JSON carries only the row counts and the four counts of
 * left-out rows, not the picture fields.
 */
#include "ImportSummary.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

namespace
{

QString counted(qint64 n, const char *one, const char *many)
{
    // The singular is chosen only for exactly 1, so 0 reads as "0 items".
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? one : many));
}

// A few ids in full; a long list is cut, saying how many more there are.
QString ids(const QVector<qint32> &list)
{
    // With 13 ids the text is the first ten joined by commas, followed by " and 3 more".
    constexpr int kShown = 10;
    QStringList shown;
    for (int i = 0; i < list.size() && i < kShown; ++i)
        shown << QString::number(list.at(i));
    QString text = shown.join(QStringLiteral(", "));
    if (list.size() > kShown)
        text += QStringLiteral(" and %1 more").arg(list.size() - kShown);
    return text;
}

// The one table whose line in text() gets its own wording instead of its plural word.
const char *const kPlacements = "tblTemplateImage";

struct TableWords {
    const char *table;
    const char *one;
    const char *many;
};

// This order is the order in which the tables appear in both texts. In oneLine() the last entry is
// the one joined with "and".
const TableWords kTables[] = {
    {"tblCategory", "category", "categories"},
    {"tblItem", "item", "items"},
    {"tblClient", "client", "clients"},
    {"tblTemplate", "template", "templates"},
    {"tblTemplateImage", "placement of an item on a template", "placements of items on templates"},
    {"tblTemplateType", "print style", "print styles"},
    {"tblClipboard", "clipboard entry", "clipboard entries"},
};

QStringList pictureParts(const ImportSummary &s)
{
    QStringList parts;
    // The count of copied pairs is always shown, even at 0; each of the three id lists appears
    // only when it is not empty.
    parts << counted(s.picturesCopied, "pair copied", "pairs copied");
    if (!s.madeWhole.isEmpty())
        parts << QStringLiteral("%1 made whole from the other picture (%2)")
                     .arg(s.madeWhole.size())
                     .arg(ids(s.madeWhole));
    if (!s.unreadable.isEmpty())
        parts << QCoreApplication::translate("ImportSummary",
                                             "%1 unreadable, so the item has none (%2)")
                     .arg(s.unreadable.size())
                     .arg(ids(s.unreadable));
    if (!s.withoutPictures.isEmpty())
        parts << QCoreApplication::translate("ImportSummary", "%1 without pictures (%2)")
                     .arg(counted(s.withoutPictures.size(), "item", "items"))
                     .arg(ids(s.withoutPictures));
    return parts;
}

QStringList leftOutParts(const ImportSummary &s)
{
    QStringList parts;
    // Each part appears only when its count is non-zero, so an empty list means no row or file was
    // left out.
    if (s.placementsWithoutItem)
        parts << counted(s.placementsWithoutItem, "placement naming a deleted item",
                         "placements naming deleted items");
    if (s.placementsWithoutTemplate)
        parts << counted(s.placementsWithoutTemplate, "placement naming a deleted template",
                         "placements naming deleted templates");
    if (s.placementsTwice)
        parts << counted(s.placementsTwice, "placement stored twice", "placements stored twice");
    if (s.clipboardWithoutItem)
        parts << counted(s.clipboardWithoutItem, "clipboard entry naming a deleted item",
                         "clipboard entries naming deleted items");
    if (s.strayPictureFiles)
        parts << counted(s.strayPictureFiles, "picture file of no item",
                         "picture files of no item");
    return parts;
}

} // namespace

QJsonObject ImportSummary::rowsJson() const
{
    QJsonObject json;
    QJsonObject tables;
    // Each count goes in as a double, which holds integers exactly up to 2^53.
    for (auto it = rows.begin(); it != rows.end(); ++it)
        tables.insert(it.key(), double(it.value()));
    json.insert(QStringLiteral("rows"), tables);
    json.insert(QStringLiteral("placementsWithoutItem"), double(placementsWithoutItem));
    json.insert(QStringLiteral("placementsWithoutTemplate"), double(placementsWithoutTemplate));
    json.insert(QStringLiteral("placementsTwice"), double(placementsTwice));
    json.insert(QStringLiteral("clipboardWithoutItem"), double(clipboardWithoutItem));
    return json;
}

void ImportSummary::setRowsJson(const QJsonObject &json)
{
    // The rows are replaced rather than merged. A key missing from the JSON reads as 0, because an
    // absent value converts to 0.0.
    rows.clear();
    const QJsonObject tables = json.value(QStringLiteral("rows")).toObject();
    for (auto it = tables.begin(); it != tables.end(); ++it)
        rows.insert(it.key(), qint64(it.value().toDouble()));
    placementsWithoutItem = qint64(json.value(QStringLiteral("placementsWithoutItem")).toDouble());
    placementsWithoutTemplate =
        qint64(json.value(QStringLiteral("placementsWithoutTemplate")).toDouble());
    placementsTwice = qint64(json.value(QStringLiteral("placementsTwice")).toDouble());
    clipboardWithoutItem = qint64(json.value(QStringLiteral("clipboardWithoutItem")).toDouble());
}

QString ImportSummary::oneLine() const
{
    QStringList tables;
    for (const TableWords &t : kTables)
        tables << counted(count(QString::fromUtf8(t.table)), t.one, t.many);
    // takeLast() needs kTables to be non-empty. With its seven entries, the first six are joined
    // by commas and the seventh follows "and", for example "... 4 print styles and 0 clipboard
    // entries from ...".
    const QString last = tables.takeLast();
    QString line =
        QStringLiteral("Imported %1 and %2 from %3 into %4; pictures: %5")
            .arg(tables.join(QStringLiteral(", ")), last, QDir::toNativeSeparators(source),
                 QDir::toNativeSeparators(target), pictureParts(*this).join(QStringLiteral(", ")));
    const QStringList left = leftOutParts(*this);
    // The left-out clause is added only when something was left out, and the line always ends in a
    // period.
    if (!left.isEmpty())
        line += QCoreApplication::translate("ImportSummary", "; left out: ") +
                left.join(QStringLiteral(", "));
    return line + QLatin1Char('.');
}

QString ImportSummary::text() const
{
    QStringList lines;
    lines << QCoreApplication::translate("ImportSummary", "The catalogue %1 was imported into %2.")
                 .arg(QDir::toNativeSeparators(source), QDir::toNativeSeparators(target))
          << QString();
    for (const TableWords &t : kTables) {
        const QString many = QString::fromUtf8(t.many);
        // The heading is the plural word with its first letter raised, for example "Categories:
        // 12".
        QString line = many.left(1).toUpper() + many.mid(1) + QStringLiteral(": ") +
                       QString::number(count(QString::fromUtf8(t.table)));
        if (qstrcmp(t.table, kPlacements) == 0)
            line = QCoreApplication::translate("ImportSummary", "Items placed on templates: %1")
                       .arg(count(QString::fromUtf8(t.table)));
        lines << line;
    }
    lines << QString()
          << QCoreApplication::translate("ImportSummary", "Pictures: ") +
                 pictureParts(*this).join(QStringLiteral("; ")) + QLatin1Char('.');
    const QStringList left = leftOutParts(*this);
    // Unlike oneLine(), the window text always has this line, reading "nothing" when no row or
    // file was left out.
    lines << QStringLiteral("Left out: ") +
                 (left.isEmpty() ? QStringLiteral("nothing") : left.join(QStringLiteral("; "))) +
                 QLatin1Char('.');
    return lines.join(QLatin1Char('\n'));
}
