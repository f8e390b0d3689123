#include "Command.h"

#include "Database.h"

#include <QSqlError>
#include <QSqlQuery>

bool Execute(const QString &sql, const QVariantList &bindings, QString *error, int *rowsAffected,
             qint32 *insertedId)
{
    QSqlQuery query(Database::connection());
    bool ok = query.prepare(sql);
    if (ok) {
        for (const QVariant &v : bindings)
            query.addBindValue(v);
        ok = query.exec();
    }
    if (!ok && error)
        *error = query.lastError().text();
    if (rowsAffected)
        *rowsAffected = ok ? query.numRowsAffected() : 0;
    if (insertedId)
        *insertedId = ok ? query.lastInsertId().toInt() : 0;
    return ok;
}

Transaction::Transaction()
{
    m_active = Database::connection().transaction();
}

Transaction::~Transaction()
{
    if (m_active)
        Database::connection().rollback();
}

bool Transaction::commit(QString *error)
{
    if (!m_active) {
        if (error)
            *error = QStringLiteral("no transaction could be started: %1")
                         .arg(Database::connection().lastError().text());
        return false;
    }
    QSqlDatabase db = Database::connection();
    if (!db.commit()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    m_active = false;
    return true;
}
