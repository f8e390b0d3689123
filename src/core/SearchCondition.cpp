/*
 * Builds the keyword search's WHERE text. build splits the keywords at each blank and makes one
 * alternative per keyword, which ORs a containment test over the field's columns. It then joins
 * the alternatives in nested bracketed groups and adds a category restriction.
 * mBuildSearchCondition resolves a category name to an id before calling build.
 */
#include "SearchCondition.h"

#include "Catalogue.h"
#include "Database.h"
#include "SqlDialect.h"
#include "SqlText.h"

namespace
{

// " (d1)  or  (d2) ...". The database refuses an expression nested deeper than 1000, and a
// chain of ORs is as deep as it is long: a pasted text of many words is therefore grouped in
// bracketed runs of kRun alternatives, and runs of runs, which matches the same rows.
QString joinAlternatives(QStringList alternatives)
{
    // With 200 alternatives, the first pass makes 4 runs (64, 64, 64 and 8), each a bracketed OR
    // chain. Since 4 is not over 64, those runs are joined once more below. The nesting depth
    // grows with the logarithm of the count rather than with the count.
    constexpr int kRun = 64;
    while (alternatives.size() > kRun) {
        QStringList runs;
        for (int i = 0; i < alternatives.size(); i += kRun)
            runs.append(joinAlternatives(alternatives.mid(i, kRun)));
        alternatives = runs;
    }
    // The first alternative opens with " (" and each later one with " or  ("; the double blank is
    // part of the produced text.
    QString a;
    for (const QString &d : qAsConst(alternatives)) {
        if (a.isEmpty())
            a = QLatin1String(" (") + d + QLatin1String(") ");
        else
            a += QLatin1String(" or  (") + d + QLatin1String(") ");
    }
    return a;
}

} // namespace

namespace SearchCondition
{

QString trimBlanks(const QString &text)
{
    int begin = 0;
    int end = text.size();
    // Only the space character is removed; tabs and other white space stay part of the keyword.
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

const QStringList &fieldChoices()
{
    static const QStringList choices = {QStringLiteral("All fields"), QStringLiteral("Number"),
                                        QStringLiteral("Name"), QStringLiteral("Character")};
    return choices;
}

const QString &allCategories()
{
    static const QString text = QStringLiteral("All category");
    return text;
}

QStringList columnsFor(const QString &field)
{
    static const QStringList character = {
        QStringLiteral("item_price"), QStringLiteral("item_UnitAmount"),
        QStringLiteral("item_spec"),  QStringLiteral("item_weight"),
        QStringLiteral("item_stuff"), QStringLiteral("item_outlook"),
        QStringLiteral("item_color"), QStringLiteral("item_annotate")};
    static const QStringList all =
        QStringList{QStringLiteral("item_id"), QStringLiteral("item_code"),
                    QStringLiteral("item_name"), QStringLiteral("item_createdate"),
                    QStringLiteral("item_lastmodifydate")} +
        character;
    const QStringList &choices = fieldChoices();
    // Matched against the labels of fieldChoices, so a label changed there changes the mapping
    // here; any other text gives no columns.
    if (field == choices.at(0))
        return all;
    if (field == choices.at(1))
        return {QStringLiteral("item_code")};
    if (field == choices.at(2))
        return {QStringLiteral("item_name")};
    if (field == choices.at(3))
        return character;
    return {};
}

QString build(const QString &keywords, const QString &field, qint32 categoryId)
{
    const QStringList columns = columnsFor(field);
    QStringList alternatives; // one per keyword: any of its columns matches
    // s marks the start of the current keyword. The loop runs once more after the last blank, so
    // "a b" gives two keywords and a trailing blank gives a final empty one.
    int s = 0;
    for (;;) {
        const int p = keywords.indexOf(QLatin1Char(' '), s);
        const QString w = trimBlanks(p < 0 ? keywords.mid(s) : keywords.mid(s, p - s));
        // With no columns no alternative is added, so the keyword condition comes out empty.
        if (!columns.isEmpty()) {
            QString d;
            for (const QString &column : columns) {
                if (!d.isEmpty())
                    d += QLatin1String(" or ");
                // The id is the one number among the searched columns.
                d += SqlText::containsCondition(column == QLatin1String("item_id")
                                                    ? Database::dialect().numberAsText(column)
                                                    : column,
                                                w);
            }
            alternatives.append(d);
        }
        if (p < 0)
            break;
        s = p + 1;
    }
    const QString a = joinAlternatives(alternatives);
    // Category 0 means no restriction. Otherwise the keyword condition is bracketed and joined
    // with "and" to item_catid, for example "( (d1) ) and  (item_catid = 5) ".
    if (categoryId == 0)
        return a;
    return QLatin1Char('(') + a + QLatin1String(") and  (item_catid = ") +
           QString::number(categoryId) + QLatin1String(") ");
}

} // namespace SearchCondition

QString mBuildSearchCondition(const QString &keywords, const QString &field,
                              const QString &category, QString *error)
{
    // The "All category" label skips the lookup; any other name goes through GetCategoryIdByName,
    // which receives error and may set it.
    if (category == SearchCondition::allCategories())
        return SearchCondition::build(keywords, field, 0);
    return SearchCondition::build(keywords, field, mMain::GetCategoryIdByName(category, error));
}
