#pragma once

#include <QString>

// The one place where values become SQL text. Every text literal that is built into a statement
// goes through here so that no name or keyword can change what the statement means.
namespace SqlText
{

// 'O''Neil' : the value between single quotes, quotes doubled.
QString quote(const QString &value);

// The escape character used by likeLiteral(); statements add " escape '\\'" after the pattern.
inline constexpr char likeEscape = '\\';

// The value with %, _ and the escape character escaped, so that LIKE matches it literally.
// Quotes are not doubled here: wrap the finished pattern in quote().
QString likeLiteral(const QString &value);

// "column Like '%text%' ": the rows whose column contains the text as typed, matched literally.
// The one LIKE builder: when the text holds a wildcard (% or _) it is escaped and the term gets
// " escape '\'" before its closing blank; otherwise the plain pattern is already literal (a
// backslash only means something under an escape clause).
QString containsCondition(const QString &column, const QString &text);

} // namespace SqlText
