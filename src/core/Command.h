#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

// Runs one changing statement with bound values. False with the database's description in
// *error when it fails; *rowsAffected tells how many rows it changed.
bool Execute(const QString &sql, const QVariantList &bindings = {}, QString *error = nullptr,
             int *rowsAffected = nullptr);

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
