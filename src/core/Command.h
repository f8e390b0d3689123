#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <QtGlobal>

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
