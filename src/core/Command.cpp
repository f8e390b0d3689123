#include "Command.h"

#include "Database.h"
#include "DbMessage.h"
#include "SqlDialect.h"

#include <QSqlError>
#include <QSqlQuery>

bool Execute(const QString &sql, const QVariantList &bindings, QString *error, int *rowsAffected,
             qint32 *insertedId)
{
    QSqlQuery query(Database::connection());
    // The id of a new row comes from the insert itself, never from a look-up after it.
    const bool returning = insertedId && Database::dialect().isServer();
    const QString statement = returning ? Database::dialect().returningId(sql) : sql;
    bool ok = false;
    if (bindings.isEmpty()) {
        ok = query.exec(statement); // a server prepares no table or index changes
    } else {
        ok = query.prepare(statement);
        if (ok) {
            for (const QVariant &v : bindings)
                query.addBindValue(v);
            ok = query.exec();
        }
    }
    if (!ok && error)
        *error = DbMessage::forWrite(query.lastError());
    if (rowsAffected)
        *rowsAffected = ok ? query.numRowsAffected() : 0;
    if (insertedId) {
        if (!ok)
            *insertedId = 0;
        else if (returning)
            *insertedId = query.next() ? query.value(0).toInt() : 0;
        else
            *insertedId = query.lastInsertId().toInt();
    }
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
            *error = DbMessage::forWrite(Database::connection().lastError());
        return false;
    }
    QSqlDatabase db = Database::connection();
    if (!db.commit()) {
        if (error)
            *error = DbMessage::forWrite(db.lastError());
        return false;
    }
    m_active = false;
    return true;
}
