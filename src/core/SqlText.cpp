/*
 * Makes values into SQL text: quoting literals, escaping LIKE wildcards, and building the
 * case-blind "contains" term whose escaping depends on the open catalogue's dialect.
 */
#include "SqlText.h"

#include "Database.h"
#include "SqlDialect.h"

namespace SqlText
{

QString quote(const QString &value)
{
    QString doubled = value;
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString likeLiteral(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        // Each of the three characters is prefixed with the escape character: 50%_a\b becomes
        // 50\%\_a\\b.
        if (c == QLatin1Char(likeEscape) || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char(likeEscape);
        out += c;
    }
    return out;
}

QString containsCondition(const QString &column, const QString &text)
{
    // Where LIKE takes the backslash as its escape character anyway, a backslash is escaped too.
    const bool escaped =
        text.contains(QLatin1Char('%')) || text.contains(QLatin1Char('_')) ||
        (Database::dialect().likeEscapesByDefault() && text.contains(QLatin1Char(likeEscape)));
    const QString pattern = escaped ? likeLiteral(text) : text;
    QString term = Database::dialect().caseBlindLike(
        column, quote(QLatin1Char('%') + pattern + QLatin1Char('%')));
    if (escaped)
        term += QLatin1String(" escape ") + quote(QString(QLatin1Char(likeEscape)));
    // The trailing blank lets callers append the next word directly.
    return term + QLatin1Char(' ');
}

} // namespace SqlText
