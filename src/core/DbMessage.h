#pragma once

#include <QString>

class QSqlError;

// What the user reads when the catalogue fails: a plain sentence saying what failed (and, for a
// change, that it was not saved), followed by the database's own words in brackets.
namespace DbMessage
{

QString forRead(const QSqlError &error);
QString forWrite(const QSqlError &error);

// Why, where it is something the user can act on ("the disk is full"); otherwise "the database
// refused it" with the database's own words.
QString cause(const QSqlError &error);

} // namespace DbMessage
