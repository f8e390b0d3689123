#pragma once

#include "PictureStore.h"
#include "RowWriter.h"

#include <QHash>
#include <QImage>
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

// Sets the columns of the row with this id, while it still has the version the form read (no
// check without one). A row changed since, or an id without a row, is a failure: nothing would be
// stored, and saying so is better than reporting a save that did not happen.
bool updateItem(qint32 itemId, const Values &values, RowWriter::Version *version,
                QString *error = nullptr);

// A new picture set for an item: the two framed thumbnails and the print copy.
using PicturePair = PictureStore::PictureSet;

// What a save of the item forms did.
struct SaveResult {
    bool nameMissing = false;      // refused before anything was written
    bool rowWritten = false;       // the row was inserted or updated
    bool picturesWritten = false;  // the new pair is in place (true when none was given)
    bool changedElsewhere = false; // the row changed since the form read it: nothing written
    qint32 itemId = 0;             // the row's id, the database's own for a new row
    QString createDate;            // the dates as stored
    QString modifyDate;
    QString error; // why the row or the pictures failed

    bool saved() const { return rowWritten && picturesWritten; }
};

// The one save of both item forms: refuses an empty name, stamps an empty modify date and then
// an empty create date with `today`, and inserts the row (itemId 0) or updates it together with
// the new picture pair, if one is given: a pair that cannot be written leaves the row as it was.
// Should the pair then fail to go in place, the row stays written and the result says so, so
// that the form does not store the item a second time. `version` is the row's version as the
// form read it, one up after the save (0 for a new row).
SaveResult saveItem(qint32 itemId, Values values, const PicturePair *pictures, const QString &today,
                    RowWriter::Version *version = nullptr);

} // namespace ItemStore
