#include "Command.h"

#include "Database.h"
#include "DbMessage.h"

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
        *error = DbMessage::forWrite(query.lastError());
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
