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

// Another connection (another KELSAR, an export) held the catalogue's lock for longer than the
// database waits: nothing is wrong with the file, and the same step works a moment later.
bool isBusy(const QSqlError &error);
// On a server: the change lost a race with another desk's (a serialization failure or a
// deadlock) and was undone; run again, it may well succeed.
bool isLostRace(const QSqlError &error);
// On a server: the connection to it broke (the server stopped, the network went).
bool isConnectionLost(const QSqlError &error);
// What the user is told then, within a sentence that names what failed.
QString busyReason();

} // namespace DbMessage
