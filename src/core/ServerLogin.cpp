/*
 * Checks whether an address accepts a login through a throwaway QPSQL connection, which is opened,
 * closed and removed before the answer returns. A refusal becomes a sentence, plus a flag saying
 * whether it was for want of a password.
 */
#include "ServerLogin.h"

#include "Fail.h"
#include "ServerAddress.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>

bool tryServerLogin(const ServerAddress &address, QString *error, bool *needsPassword)
{
    if (needsPassword)
        *needsPassword = false;
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        return fail(error, QCoreApplication::translate(
                               "Database", "This installation has no PostgreSQL driver for Qt "
                                           "(Debian: libqt6sql6-psql)."));
    const QString name = QStringLiteral("kelsar-try");
    QString words;
    bool ok = false;
    {
        // The handle lives only in this block so that no QSqlDatabase copy still refers to the
        // connection when removeDatabase runs below.
        QSqlDatabase db = address.addConnection(name);
        ok = db.open();
        if (!ok) {
            // The server's own text is preferred and the driver's used when it is empty;
            // simplified() folds libpq's multi-line messages onto one line.
            words = db.lastError().databaseText().trimmed();
            if (words.isEmpty())
                words = db.lastError().driverText().trimmed();
            words = words.simplified();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (ok)
        return true;
    // Decided by matching libpq's English message text, so a server answering in another language
    // leaves the flag false.
    if (needsPassword)
        *needsPassword = words.contains(QLatin1String("no password supplied")) ||
                         words.contains(QLatin1String("password authentication failed"));
    return fail(error, QCoreApplication::translate("Database",
                                                   "The team catalogue %1 could not be reached: %2")
                           .arg(address.shown(), words));
}
