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

// Sets the columns of the row whose `keyColumn` is `id`. A row that no longer exists is a
// failure: nothing would be stored, and saying so is better than reporting a save that did not
// happen. `what` names the record in that message ("item", "client").
bool update(const QString &table, const QString &keyColumn, qint32 id, const QStringList &columns,
            const QVariantList &values, const QString &what, QString *error = nullptr);

} // namespace RowWriter
