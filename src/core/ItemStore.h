#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Writing one tblItem row from the item forms. Values are the texts of the form's boxes as
// typed, keyed by column; the id is always assigned by the database.
namespace ItemStore
{

using Values = QHash<QString, QString>;

// The columns the forms write, in the order they are set.
const QStringList &columns();

// Appends a row; *newId receives the id the database gave it.
bool insertItem(const Values &values, qint32 *newId, QString *error = nullptr);

// Sets the columns of the row with this id. An id without a row is a failure: nothing would be
// stored, and saying so is better than reporting a save that did not happen.
bool updateItem(qint32 itemId, const Values &values, QString *error = nullptr);

} // namespace ItemStore
