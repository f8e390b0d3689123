#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtGlobal>

// Writes one row of a table from the forms: the values travel as bound parameters, in the
// order of `columns`, and the id is always assigned by the database.
namespace RowWriter
{

// A box's text as the column takes it: an empty date is a null, not an empty text.
QVariant fromText(const QString &column, const QString &text);

// Appends a row; *newId receives the id the database gave it.
bool insert(const QString &table, const QStringList &columns, const QVariantList &values,
            qint32 *newId, QString *error = nullptr);

// A row's version as a form read it. Every change of the row increments the version, so a save
// that finds another version would overwrite a change made in another window or at another desk.
struct Version {
    qint32 loaded = 0; // the version when the form was filled, one up after a save; -1: unknown
    bool changedElsewhere = false; // a save was refused because the row has changed since
};

// Sets the columns of the row whose `keyColumn` is `id` and increments its version, in one
// statement and only while the row still has `version->loaded` (no check when `version` is
// null or its version unknown). A row changed since is not written: *error says so and
// version->changedElsewhere is set. A row that no longer exists is a failure too: nothing would be
// stored, and saying so is better than reporting a save that did not happen. `what` names the
// record in those messages
// ("item", "client").
bool update(const QString &table, const QString &keyColumn, qint32 id, const QStringList &columns,
            const QVariantList &values, Version *version, const QString &what,
            QString *error = nullptr);

// A row's version as stored now; -1 when the row is gone or cannot be read.
qint32 storedVersion(const QString &table, const QString &keyColumn, qint32 id);

} // namespace RowWriter
