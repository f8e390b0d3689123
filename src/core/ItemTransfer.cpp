#include "ItemTransfer.h"

#include "Catalogue.h"
#include "Command.h"
#include "PictureStore.h"
#include "Targets.h"

#include <QCoreApplication>

namespace ItemTransfer
{

bool fileItems(const QVector<qint32> &itemIds, qint32 catId, QString *error)
{
    for (const qint32 id : itemIds)
        if (!Execute(
                QStringLiteral("update tblItem set item_catid=?, item_rowversion=item_rowversion+1 "
                               "where item_id=?"),
                {catId, id}, error))
            return false;
    return true;
}

bool mEditItemCategory(const QVector<qint32> &itemIds, qint32 lngCategoryId, QString *error)
{
    Transaction transaction;
    return Targets::requireCategory(lngCategoryId, error) &&
           fileItems(itemIds, lngCategoryId, error) && transaction.commit(error);
}

bool insertCopies(const QVector<qint32> &itemIds, qint32 catId, Copies *copies, QString *error)
{
    // One statement per copy: the name rule is worked out by the database on the source row, so
    // nothing is read first. length() counts characters.
    const QString sql = QStringLiteral(
        "insert into tblItem (item_code, item_color, item_catid, item_name, item_createdate, "
        "item_lastmodifydate, item_price, item_UnitAmount, item_spec, item_weight, item_stuff, "
        "item_outlook, item_annotate) "
        "select item_code, item_color, ?, "
        "case when item_catid = ? and length('Copy ' || item_name) <= ? "
        "then 'Copy ' || item_name else item_name end, "
        "item_createdate, item_lastmodifydate, item_price, item_UnitAmount, item_spec, "
        "item_weight, item_stuff, item_outlook, item_annotate from tblItem where item_id = ?");
    for (const qint32 id : itemIds) {
        int rows = 0;
        qint32 newId = 0;
        QString failure;
        if (!Execute(sql, {catId, catId, kMaxCopyNameLength, id}, &failure, &rows, &newId)) {
            if (error)
                *error = QCoreApplication::translate("ItemTransfer",
                                                     "The item %1 could not be copied: %2")
                             .arg(id)
                             .arg(failure);
            return false;
        }
        if (rows > 0 && copies) // an item without a row is passed over
            copies->append({id, newId});
    }
    return true;
}

bool stageCopiedPictures(const Copies &copies, PictureStore::Change *pictures, QString *error)
{
    for (const auto &copy : copies)
        if (!pictures->stageCopy(copy.first, copy.second, error))
            return false;
    return true;
}

bool mAddItemCategory(const QVector<qint32> &itemIds, qint32 lngCategoryId, Copies *copies,
                      QString *error)
{
    Copies made;
    PictureStore::Change pictures;
    {
        Transaction transaction;
        if (!Targets::requireCategory(lngCategoryId, error) ||
            !insertCopies(itemIds, lngCategoryId, &made, error) ||
            !stageCopiedPictures(made, &pictures, error) || !transaction.commit(error))
            return false;
    }
    if (copies)
        *copies = made;
    return pictures.place(error);
}

bool deleteItems(const QVector<qint32> &itemIds, QString *error)
{
    for (const qint32 id : itemIds)
        if (!mMain::DeleteItem(id, error))
            return false;
    return true;
}

} // namespace ItemTransfer
