#pragma once

#include <QSqlError>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <QtGlobal>

#include <functional>

class QSqlQuery;

// Runs one changing statement with bound values: the one statement runner of the catalogue.
// False with the database's description in *error when it fails; *rowsAffected tells how many
// rows it changed and *insertedId the id the database gave an inserted row.
bool Execute(const QString &sql, const QVariantList &bindings = {}, QString *error = nullptr,
             int *rowsAffected = nullptr, qint32 *insertedId = nullptr);

// A transaction that rolls back unless commit() succeeded, so that an early return or a failed
// step leaves the catalogue as it was.
class Transaction
{
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool isActive() const { return m_active; }
    bool commit(QString *error = nullptr);

private:
    bool m_active = false;
    bool m_counted = false; // an open transaction of this process
};

// Runs `work` in one transaction and commits it. On a server a change can lose a race with
// another desk's (a serialization failure or a deadlock): the database then undoes all of it, and
// it is run again from the start, a few times, before it is reported in one plain sentence. So
// `work` must keep no state from a run that was undone. False with *error when it failed.
bool inTransaction(const std::function<bool(QString *error)> &work, QString *error = nullptr);
// How many times, in this process, inTransaction() has run a change again after it lost a race:
// how hard the desks contend.
int lostRaceRetries();

// Told of every statement that failed, so that inTransaction() knows a lost race from a fault and
// the catalogue knows a lost connection. Returns what the failure is to be reported as: a
// connection that is gone (which the driver may report with no words at all, or as its own
// words) becomes Database::lostConnection().
QSqlError noteFailure(const QSqlError &error);

// A statement that failed inside a transaction on a server: the server refuses every command of
// the failed transaction until it is rolled back, the driver's freeing of the statement included
// (which would fail and say so on stderr), so the query is let go only once the transaction has
// ended. Outside a transaction, or on a file, nothing is kept.
void keepUntilTransactionEnds(const QSqlQuery &query);

// While a team catalogue's connection is lost: true with *failure set, so that a statement fails
// at once instead of running on a dead connection.
bool failsWhileLost(QSqlError *failure);
