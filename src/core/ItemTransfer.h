#pragma once

#include "Progress.h"

#include <QPair>
#include <QString>
#include <QVector>
#include <QtGlobal>

namespace PictureStore
{
class Change;
}

// Moving, copying and deleting items, for the drops on the category tree, the clipboard's paste
// and the list's delete. Several items change in one transaction: a failure, or a stop asked for
// through the optional Progress before the commit, leaves all or none of the rows, and a target
// category that is gone changes nothing. The copies' picture sets are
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
                       QString *error = nullptr, const Progress &progress = {});

// Copies each item into the category with its picture pair. The copy keeps every column and the
// source's dates; in the item's own category its name gets the "Copy " prefix. Items without a
// row are passed over. *copies receives what was made, also when a picture pair could not be put
// in place after the commit.
bool mAddItemCategory(const QVector<qint32> &itemIds, qint32 lngCategoryId,
                      Copies *copies = nullptr, QString *error = nullptr,
                      const Progress &progress = {});

// The steps of the two above, for callers that run them inside their own transaction: the rows
// and the copies' picture sets (call inside an open transaction); once it has committed,
// pictures->place(). Each item is one of `steps`, which may stop the work.
bool fileItems(const QVector<qint32> &itemIds, qint32 catId, QString *error,
               ProgressSteps *steps = nullptr);
bool insertCopies(const QVector<qint32> &itemIds, qint32 catId, Copies *copies, QString *error,
                  ProgressSteps *steps = nullptr);
bool stageCopiedPictures(const Copies &copies, PictureStore::Change *pictures, QString *error,
                         ProgressSteps *steps = nullptr);

// Deletes the items, each row with its places on templates and its picture pair, in one
// transaction: stopped or failed, every row is there and every picture back in place.
bool deleteItems(const QVector<qint32> &itemIds, QString *error = nullptr,
                 const Progress &progress = {});

} // namespace ItemTransfer
