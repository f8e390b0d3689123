#include "DbMessage.h"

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
    const int code = error.nativeErrorCode().toInt(&known) & 0xff;
    return known ? code : -1;
}

QString knownCause(const QSqlError &error)
{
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
    // The database's words; the driver's own ("Unable to fetch row") tell the user nothing.
    QString words = error.databaseText().trimmed();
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
    return why.isEmpty()
               ? withOwnWords(QCoreApplication::translate("DbMessage", "the database refused it"),
                              error)
               : why;
}

bool isBusy(const QSqlError &error)
{
    const int code = primaryCode(error);
    return code == Busy || code == Locked;
}

QString busyReason()
{
    return QCoreApplication::translate("DbMessage", "another change is being saved; try again");
}

} // namespace DbMessage
