#include "ItemTransfer.h"

#include "Catalogue.h"
#include "Command.h"
#include "PictureSetAside.h"
#include "PictureStore.h"
#include "Targets.h"

#include <QCoreApplication>

#include <memory>

namespace
{

bool nextStep(ProgressSteps *steps, QString *error)
{
    return !steps || steps->next(error);
}

} // namespace

namespace ItemTransfer
{

bool fileItems(const QVector<qint32> &itemIds, qint32 catId, QString *error, ProgressSteps *steps)
{
    for (const qint32 id : itemIds)
        if (!nextStep(steps, error) ||
            !Execute(
                QStringLiteral("update tblItem set item_catid=?, item_rowversion=item_rowversion+1 "
                               "where item_id=?"),
                {catId, id}, error))
            return false;
    return true;
}

bool mEditItemCategory(const QVector<qint32> &itemIds, qint32 lngCategoryId, QString *error,
                       const Progress &progress)
{
    return inTransaction(
        [&](QString *failure) {
            ProgressSteps steps(progress, itemIds.size());
            return Targets::requireCategory(lngCategoryId, failure) &&
                   fileItems(itemIds, lngCategoryId, failure, &steps);
        },
        error);
}

bool insertCopies(const QVector<qint32> &itemIds, qint32 catId, Copies *copies, QString *error,
                  ProgressSteps *steps)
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
        if (!nextStep(steps, error))
            return false;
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

bool stageCopiedPictures(const Copies &copies, PictureStore::Change *pictures, QString *error,
                         ProgressSteps *steps)
{
    for (const auto &copy : copies)
        if (!nextStep(steps, error) || !pictures->stageCopy(copy.first, copy.second, error))
            return false;
    return true;
}

bool mAddItemCategory(const QVector<qint32> &itemIds, qint32 lngCategoryId, Copies *copies,
                      QString *error, const Progress &progress)
{
    Copies made;
    std::unique_ptr<PictureStore::Change> pictures;
    const bool copied = inTransaction(
        [&](QString *failure) {
            made.clear();
            pictures = std::make_unique<PictureStore::Change>(); // a run undone drops its own
            ProgressSteps steps(progress, 2 * itemIds.size());   // the rows, then their pictures
            return Targets::requireCategory(lngCategoryId, failure) &&
                   insertCopies(itemIds, lngCategoryId, &made, failure, &steps) &&
                   stageCopiedPictures(made, pictures.get(), failure, &steps);
        },
        error);
    if (!copied)
        return false;
    if (copies)
        *copies = made;
    return pictures->place(error);
}

bool deleteItems(const QVector<qint32> &itemIds, QString *error, const Progress &progress)
{
    // Each item's pictures move aside before its row goes; the transaction rolls back before
    // the pictures go back, so rows and pictures come back together.
    std::unique_ptr<ProgressSteps> steps;
    // Each run's pictures go back when its transaction has rolled back: the next run (or the
    // return) lets them go only after that.
    std::unique_ptr<PictureSetAside> pictures;
    const bool deleted = inTransaction(
        [&](QString *failure) {
            pictures = std::make_unique<PictureSetAside>();
            // The rows, then dropping their pictures.
            steps = std::make_unique<ProgressSteps>(progress, 2 * itemIds.size());
            for (const qint32 id : itemIds)
                if (!steps->next(failure) || !pictures->setAside(id, failure) ||
                    !Execute(QStringLiteral("delete from tblTemplateImage where tpi_itemid=?"),
                             {id}, failure) ||
                    !Execute(QStringLiteral("delete from tblitem where item_id=?"), {id}, failure))
                    return false;
            return true;
        },
        error);
    if (!deleted)
        return false;
    pictures->drop(steps.get());
    return true;
}

} // namespace ItemTransfer
