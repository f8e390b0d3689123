#include "Command.h"

#include "Database.h"
#include "DbMessage.h"
#include "SqlDialect.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVector>

namespace
{
// Set when a statement of the running change lost a race with another desk's.
bool g_lostRace = false;
int g_retries = 0;
// Transactions open now, and the queries that failed in them (keepUntilTransactionEnds).
int g_openTransactions = 0;
QVector<QSqlQuery> g_failedInTransaction;

void transactionEnded()
{
    if (--g_openTransactions == 0)
        g_failedInTransaction.clear();
}
} // namespace

QSqlError noteFailure(const QSqlError &error)
{
    if (DbMessage::isLostRace(error))
        g_lostRace = true;
    // A failure must never read as success, whatever the driver said (or did not say).
    const QSqlError reported =
        error.isValid() ? error : QSqlError(QString(), QString(), QSqlError::UnknownError);
    if (!Database::isServer())
        return reported;
    // A statement that failed without a word, or with the client's own words rather than the
    // server's, on a connection that no longer answers: the server is gone.
    const bool gone =
        Database::connectionLost() || DbMessage::isConnectionLost(error) ||
        ((!error.isValid() || error.nativeErrorCode().isEmpty()) && !Database::answers());
    if (!gone)
        return reported;
    Database::noteConnectionLost();
    return Database::lostConnection();
}

void keepUntilTransactionEnds(const QSqlQuery &query)
{
    if (g_openTransactions > 0 && Database::isServer())
        g_failedInTransaction.append(query);
}

bool failsWhileLost(QSqlError *failure)
{
    if (!Database::connectionLost())
        return false;
    *failure = Database::lostConnection();
    return true;
}

bool Execute(const QString &sql, const QVariantList &bindings, QString *error, int *rowsAffected,
             qint32 *insertedId)
{
    QSqlError lost;
    if (failsWhileLost(&lost)) {
        if (error)
            *error = DbMessage::forWrite(lost);
        if (rowsAffected)
            *rowsAffected = 0;
        if (insertedId)
            *insertedId = 0;
        return false;
    }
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
        const QSqlError failure = noteFailure(query.lastError());
        if (error)
            *error = DbMessage::forWrite(failure);
        keepUntilTransactionEnds(query);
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
    QSqlError lost;
    m_active = !failsWhileLost(&lost) && Database::connection().transaction();
    m_counted = m_active;
    if (m_counted)
        ++g_openTransactions;
}

Transaction::~Transaction()
{
    if (m_active)
        Database::connection().rollback();
    if (m_counted)
        transactionEnded();
}

bool Transaction::commit(QString *error)
{
    if (!m_active) {
        const QSqlError failure = noteFailure(Database::connection().lastError());
        if (error)
            *error = DbMessage::forWrite(failure);
        return false;
    }
    QSqlDatabase db = Database::connection();
    if (!db.commit()) {
        const QSqlError failure = noteFailure(db.lastError());
        if (error)
            *error = DbMessage::forWrite(failure);
        return false;
    }
    m_active = false;
    m_counted = false;
    transactionEnded();
    return true;
}

int lostRaceRetries()
{
    return g_retries;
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
        ++g_retries;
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
