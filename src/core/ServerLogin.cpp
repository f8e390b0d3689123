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
        ServerAddress a = address;
        // A server that does not answer is reported, not waited for without end.
        if (a.option(QStringLiteral("connect_timeout")).isEmpty())
            a.setOption(QStringLiteral("connect_timeout"), QStringLiteral("10"));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(a.host);
        if (a.port > 0)
            db.setPort(a.port);
        db.setDatabaseName(a.database);
        db.setUserName(a.user);
        db.setPassword(a.password);
        db.setConnectOptions(a.connectOptions());
        ok = db.open();
        if (!ok) {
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
    if (needsPassword)
        *needsPassword = words.contains(QLatin1String("no password supplied")) ||
                         words.contains(QLatin1String("password authentication failed"));
    return fail(error, QCoreApplication::translate("Database",
                                                   "The team catalogue %1 could not be reached: %2")
                           .arg(address.shown(), words));
}
