#include "Command.h"

#include "Database.h"
#include "DbMessage.h"
#include "SqlDialect.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

namespace
{
// Set when a statement of the running change lost a race with another desk's.
bool g_lostRace = false;
} // namespace

void noteFailure(const QSqlError &error)
{
    if (DbMessage::isLostRace(error))
        g_lostRace = true;
}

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
    if (!ok) {
        noteFailure(query.lastError());
        if (error)
            *error = DbMessage::forWrite(query.lastError());
    }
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
        noteFailure(db.lastError());
        if (error)
            *error = DbMessage::forWrite(db.lastError());
        return false;
    }
    m_active = false;
    return true;
}

bool inTransaction(const std::function<bool(QString *error)> &work, QString *error)
{
    constexpr int kAttempts = 5;
    for (int attempt = 1;; ++attempt) {
        g_lostRace = false;
        QString failure;
        {
            Transaction transaction;
            if (work(&failure) && transaction.commit(&failure))
                return true;
        } // rolled back here, before the next run
        if (!g_lostRace) {
            if (error)
                *error = failure;
            return false;
        }
        if (attempt == kAttempts)
            break;
        // A short pause, a little longer each time and not the same at every desk, lets the
        // other change finish first.
        QThread::msleep(10 * attempt + QRandomGenerator::global()->bounded(20));
    }
    g_lostRace = false;
    if (error)
        *error = QCoreApplication::translate(
            "Command", "The change was not saved because other desks kept changing the same "
                       "records at the same moment; nothing of it was stored, so you can simply "
                       "try it again.");
    return false;
}
