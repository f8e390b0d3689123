#pragma once

#include <QPair>
#include <QString>
#include <QVector>
#include <QtGlobal>

namespace PictureStore
{
class Change;
}

// Moving and copying items between categories, for the drops on the category tree and the
// clipboard's paste. Several items change in one transaction: a failure leaves all or none of
// the rows, and a target category that is gone changes nothing. The copies' picture sets are
// staged inside that transaction and put in place once it has committed, so that a copy has its
// whole set or does not exist.
namespace ItemTransfer
{

// The longest name a copy into the item's own category gets the "Copy " prefix for; a longer
// result keeps the name unchanged.
inline constexpr int kMaxCopyNameLength = 25;

// (source id, new id) of each copy made.
using Copies = QVector<QPair<qint32, qint32>>;

// Files each item under the category; items without a row are passed over.
bool mEditItemCategory(const QVector<qint32> &itemIds, qint32 lngCategoryId,
                       QString *error = nullptr);

// Copies each item into the category with its picture pair. The copy keeps every column and the
// source's dates; in the item's own category its name gets the "Copy " prefix. Items without a
// row are passed over. *copies receives what was made, also when a picture pair could not be put
// in place after the commit.
bool mAddItemCategory(const QVector<qint32> &itemIds, qint32 lngCategoryId,
                      Copies *copies = nullptr, QString *error = nullptr);

// The steps of the two above, for callers that run them inside their own transaction: the rows
// and the copies' picture sets (call inside an open transaction); once it has committed,
// pictures->place().
bool fileItems(const QVector<qint32> &itemIds, qint32 catId, QString *error);
bool insertCopies(const QVector<qint32> &itemIds, qint32 catId, Copies *copies, QString *error);
bool stageCopiedPictures(const Copies &copies, PictureStore::Change *pictures, QString *error);

// Deletes the items one after another, each row with its picture pair, stopping at the first
// failure; the items handled before stay deleted.
bool deleteItems(const QVector<qint32> &itemIds, QString *error = nullptr);

} // namespace ItemTransfer
