/*
 * Turns a failed catalogue statement's QSqlError into a sentence for the user. The helpers in the
 * anonymous namespace sort the error by what the user can do about it. For a team catalogue they
 * read its SQLSTATE string, and for a file SQLite's primary result code. Database::isServer()
 * chooses the branch at each call, so the same error reads differently depending on which
 * catalogue is open. forRead, forWrite and cause build a sentence around that cause, and
 * withOwnWords adds the database's own text in brackets.
 */
#include "DbMessage.h"

#include "Database.h"

#include <QCoreApplication>
#include <QSqlError>

namespace
{

// SQLite's primary result codes that a user can do something about.
enum Code {
    Busy = 5,
    Locked = 6,
    ReadOnly = 8,
    IoError = 10,
    Corrupt = 11,
    Full = 13,
    CantOpen = 14,
    NotADatabase = 26
};

int primaryCode(const QSqlError &error)
{
    bool known = false;
    // SQLite's extended result codes keep the primary code in the low byte, so masking maps an
    // extended busy code such as 517 (5 + 2×256) to 5, Busy.
    const int code = error.nativeErrorCode().toInt(&known) & 0xff;
    // A native code that is empty or not a number yields -1, which matches no case in knownCause
    // and so gives no cause.
    return known ? code : -1;
}

// A server's SQLSTATE codes, by what the user can do about them.
QString serverCause(const QString &state)
{
    // Standard PostgreSQL SQLSTATEs: serialization failure, deadlock and lock not available. Exact
    // codes are tested before the class prefixes ("08", "57P", "XX") further down.
    if (state == QLatin1String("40001") || state == QLatin1String("40P01") ||
        state == QLatin1String("55P03"))
        return QCoreApplication::translate("DbMessage", "the catalogue is busy: ") +
               DbMessage::busyReason();
    if (state == QLatin1String("42501") || state == QLatin1String("25006"))
        return QCoreApplication::translate("DbMessage",
                                           "your login to the team catalogue may only read it");
    if (state == QLatin1String("23505"))
        return QCoreApplication::translate("DbMessage",
                                           "another record of that name is already there");
    if (state == QLatin1String("53100"))
        return QCoreApplication::translate("DbMessage", "the server's disk is full");
    if (state == QLatin1String("53300"))
        return QCoreApplication::translate("DbMessage",
                                           "the server has no room for another connection");
    if (state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P")))
        return QCoreApplication::translate("DbMessage",
                                           "the connection to the team catalogue was lost");
    if (state.startsWith(QLatin1String("XX")))
        return QCoreApplication::translate("DbMessage",
                                           "the server reports damage in the catalogue");
    // An unlisted state gives an empty cause, which the callers turn into their general sentence.
    return {};
}

QString knownCause(const QSqlError &error)
{
    // On a server the native code is a SQLSTATE such as "40P01", which primaryCode's integer parse
    // cannot read.
    if (Database::isServer())
        return serverCause(error.nativeErrorCode());
    switch (primaryCode(error)) {
    case Busy:
    case Locked:
        return QCoreApplication::translate("DbMessage", "the catalogue is busy: ") +
               DbMessage::busyReason();
    case ReadOnly:
        return QCoreApplication::translate("DbMessage",
                                           "the catalogue file or its folder is read-only");
    case IoError:
        return QCoreApplication::translate("DbMessage",
                                           "the disk could not read or write the catalogue file");
    case Corrupt:
    case NotADatabase:
        return QCoreApplication::translate("DbMessage", "the catalogue file is damaged");
    case Full:
        return QCoreApplication::translate("DbMessage", "the disk is full");
    case CantOpen:
        return QCoreApplication::translate("DbMessage", "the catalogue file could not be opened");
    default:
        return {};
    }
}

QString withOwnWords(QString sentence, const QSqlError &error)
{
    // "permission denied for table tblitem" adds nothing to "your login may only read it" but
    // alarm.
    const QString state = error.nativeErrorCode();
    // Only these two states and a lost connection drop the bracketed words; every other error
    // keeps them.
    if (Database::isServer() &&
        (state == QLatin1String("42501") || state == QLatin1String("25006")))
        return sentence;
    // The client library's account of a broken line ("server closed the connection
    // unexpectedly...") is not the user's business; that it broke is.
    if (DbMessage::isConnectionLost(error))
        return sentence;
    // The database's words; the driver's own ("Unable to fetch row") tell the user nothing.
    QString words = error.databaseText().trimmed();
    // The driver's text is used only when the database gave none.
    if (words.isEmpty())
        words = error.driverText().trimmed();
    if (!words.isEmpty())
        sentence += QStringLiteral(" (") + words + QLatin1Char(')');
    return sentence;
}

} // namespace

namespace DbMessage
{

QString forRead(const QSqlError &error)
{
    // The database's "database is locked" would read as a fault of the file.
    if (isBusy(error))
        return QCoreApplication::translate("DbMessage", "The catalogue is busy: ") + busyReason() +
               QLatin1Char('.');
    // For example, on a server 08006 gives "The catalogue could not be read: the connection to the
    // team catalogue was lost.", and withOwnWords adds nothing to it.
    const QString why = knownCause(error);
    return withOwnWords(
        why.isEmpty()
            ? QCoreApplication::translate("DbMessage", "The catalogue could not be read.")
            : QCoreApplication::translate("DbMessage", "The catalogue could not be read: ") + why +
                  QLatin1Char('.'),
        error);
}

QString forWrite(const QSqlError &error)
{
    // Tested first so that a lost connection gets its own advice to save again. On a server its
    // states never overlap the busy ones.
    if (isConnectionLost(error))
        return QCoreApplication::translate(
            "DbMessage", "The change was not saved: the connection to the team catalogue was "
                         "lost. Save it again when the connection is back.");
    if (isBusy(error))
        return QCoreApplication::translate(
                   "DbMessage", "The change was not saved because the catalogue is busy: ") +
               busyReason() + QLatin1Char('.');
    const QString why = knownCause(error);
    return withOwnWords(
        why.isEmpty()
            ? QCoreApplication::translate("DbMessage", "The change could not be stored in the "
                                                       "catalogue, so it was not saved.")
            : QCoreApplication::translate("DbMessage", "The change was not saved: ") + why +
                  QLatin1Char('.'),
        error);
}

QString cause(const QSqlError &error)
{
    const QString why = knownCause(error);
    // A known cause is returned bare, ready to sit inside a caller's sentence. Only the general
    // "the database refused it" gets the database's words.
    return why.isEmpty()
               ? withOwnWords(QCoreApplication::translate("DbMessage", "the database refused it"),
                              error)
               : why;
}

bool isBusy(const QSqlError &error)
{
    if (Database::isServer()) {
        const QString state = error.nativeErrorCode();
        return state == QLatin1String("40001") || state == QLatin1String("40P01") ||
               state == QLatin1String("55P03");
    }
    const int code = primaryCode(error);
    // SQLite's Locked counts as busy too, since both clear once the other connection finishes.
    return code == Busy || code == Locked;
}

bool isConnectionLost(const QSqlError &error)
{
    const QString state = error.nativeErrorCode();
    // On a file this is false for every error, whatever its code.
    return Database::isServer() &&
           (state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01") ||
            state == QLatin1String("57P02") || state == QLatin1String("57P03"));
}

bool isLostRace(const QSqlError &error)
{
    const QString state = error.nativeErrorCode();
    // Unlike isBusy, 55P03 (lock not available) does not count here; only a serialization failure
    // or a deadlock does.
    return Database::isServer() &&
           (state == QLatin1String("40001") || state == QLatin1String("40P01"));
}

QString busyReason()
{
    return QCoreApplication::translate("DbMessage", "another change is being saved; try again");
}

} // namespace DbMessage
