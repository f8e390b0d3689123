#include "SqlText.h"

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
        if (c == QLatin1Char(likeEscape) || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char(likeEscape);
        out += c;
    }
    return out;
}

QString containsCondition(const QString &column, const QString &text)
{
    return column + QLatin1String(" like ") +
           quote(QLatin1Char('%') + likeLiteral(text) + QLatin1Char('%')) +
           QLatin1String(" escape ") + quote(QString(QLatin1Char(likeEscape)));
}

} // namespace SqlText
