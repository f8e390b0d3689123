#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <QtGlobal>

#include <functional>

class QSqlError;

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
};

// Runs `work` in one transaction and commits it. On a server a change can lose a race with
// another desk's (a serialization failure or a deadlock): the database then undoes all of it, and
// it is run again from the start, a few times, before it is reported in one plain sentence. So
// `work` must keep no state from a run that was undone. False with *error when it failed.
bool inTransaction(const std::function<bool(QString *error)> &work, QString *error = nullptr);

// Told of every statement that failed, so that inTransaction() knows a lost race from a fault.
void noteFailure(const QSqlError &error);
