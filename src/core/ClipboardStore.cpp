/*
 * Fills, reads and pastes the program's own clipboard rows. fill() replaces the clipboard and
 * read() loads this desk's rows. Each paste is planned first: the plan functions only read, so
 * their lists can be warned about or shown before anything changes. The apply functions then run
 * every change through inTransaction(), which may undo a run and start it again, so each lambda
 * rebuilds what it produces from scratch.
 */
#include "ClipboardStore.h"

#include "Catalogue.h"
#include "Command.h"
#include "Database.h"
#include "DbMessage.h"
#include "PictureStore.h"
#include "Recordset.h"
#include "Targets.h"

#include <QSet>

#include <memory>

namespace ClipboardStore
{

bool fill(const QVector<qint32> &itemIds, const QString &mode, const QString &sort, QString *error)
{
    // ClearClipboard runs in the same transaction as the adds, so a failed add leaves the old
    // clipboard rather than an empty or partial one.
    return inTransaction(
        [&](QString *failure) {
            if (!mMain::ClearClipboard(failure))
                return false;
            // An empty itemIds leaves the clipboard cleared and still returns true.
            for (const qint32 id : itemIds)
                if (!mMain::AddClipboardEntry(id, mode, sort, failure))
                    return false;
            return true;
        },
        error);
}

bool read(QVector<Entry> *entries, QString *error)
{
    // Another desk's rows are none of this desk's business.
    const Recordset rs = OpenQuery(QStringLiteral("select clpd_mode, clpd_sort, clpd_objectid "
                                                  "from tblClipboard where clpd_desk=?"),
                                   {Database::desk()});
    // On a failed query, *entries keeps its old contents; it is cleared only once the rows are in
    // hand.
    if (!rs.isValid()) {
        if (error)
            *error = DbMessage::forRead(rs.lastError());
        return false;
    }
    entries->clear();
    for (int i = 0; i < rs.recordCount(); ++i)
        entries->append({rs.value(i, 0).toString(), rs.value(i, 1).toString(),
                         rs.value(i, 2).toInt()}); // ids are 32-bit: no limit at 32767
    return true;
}

bool planCategoryPaste(const QVector<Entry> &entries, qint32 targetCatId, CategoryPaste *plan,
                       QString *error)
{
    CategoryPaste planned;
    for (const Entry &entry : entries) {
        // Template entries are only counted: a category paste neither moves nor copies them, and
        // they never set clearClipboard.
        if (entry.sort == kSortTemplate) {
            ++planned.fromTemplate;
            continue;
        }
        const Recordset rs = OpenQuery(
            QStringLiteral("select item_catid from tblItem where item_id=?"), {entry.objectId});
        if (!rs.isValid()) {
            if (error)
                *error = DbMessage::forRead(rs.lastError());
            return false;
        }
        // No row means the item was deleted after it was cut or copied, so the entry is passed
        // over without an error.
        if (rs.recordCount() == 0)
            continue;
        if (entry.mode == kModeCut) {
            // For example, item 12 filed in category 5 and cut: pasting into 5 puts it in refused,
            // and pasting into 7 puts it in moves. Either way the cut is used up.
            if (rs.value(0, 0).toInt() == targetCatId)
                planned.refused.append(entry.objectId);
            else
                planned.moves.append(entry.objectId);
            planned.clearClipboard = true;
        } else if (entry.mode == kModeCopy) {
            planned.copies.append(entry.objectId);
        }
    }
    *plan = planned;
    return true;
}

bool applyCategoryPaste(const CategoryPaste &plan, qint32 targetCatId, ItemTransfer::Copies *copies,
                        QString *error, const Progress &progress)
{
    ItemTransfer::Copies made;
    std::unique_ptr<PictureStore::Change> pictures;
    const bool pasted = inTransaction(
        [&](QString *failure) {
            // Reset at each run because inTransaction() may undo a run and repeat it; a picture
            // change from an undone run is dropped here.
            made.clear();
            pictures = std::make_unique<PictureStore::Change>(); // a run undone drops its own
            // The moves, the copies' rows, then the copies' pictures.
            ProgressSteps steps(progress, plan.moves.size() + 2 * plan.copies.size());
            // The target is required first, then the moves, then the copies' rows; the first
            // failure ends the run and rolls everything back.
            if (!Targets::requireCategory(targetCatId, failure) ||
                !ItemTransfer::fileItems(plan.moves, targetCatId, failure, &steps) ||
                !ItemTransfer::insertCopies(plan.copies, targetCatId, &made, failure, &steps))
                return false;
            if (plan.clearClipboard && !mMain::ClearClipboard(failure))
                return false;
            // The copies' pictures are written before the rows commit, and go in place after.
            return ItemTransfer::stageCopiedPictures(made, pictures.get(), failure, &steps);
        },
        error);
    // When the transaction failed, *copies is left untouched and no picture is put in place.
    if (!pasted)
        return false;
    if (copies)
        *copies = made;
    return pictures->place(error);
}

QVector<qint32> planTemplatePaste(const QVector<Entry> &entries, qint32 tplId)
{
    // placed starts with the template's current items and grows with each id added. For example,
    // entries 4, 9, 4 on a template already holding 9 give [4].
    QSet<qint32> placed;
    const Recordset rs = OpenQuery(
        QStringLiteral("select tpi_itemid from tblTemplateImage where tpi_tplid=?"), {tplId});
    for (int i = 0; i < rs.recordCount(); ++i)
        placed.insert(rs.value(i, 0).toInt());
    QVector<qint32> add;
    for (const Entry &entry : entries) {
        if (placed.contains(entry.objectId))
            continue;
        placed.insert(entry.objectId);
        add.append(entry.objectId);
    }
    return add;
}

bool applyTemplatePaste(const QVector<qint32> &itemIds, qint32 tplId, QString *error)
{
    return inTransaction(
        [&](QString *failure) {
            // If the template cannot be required, nothing is inserted and the whole paste fails.
            if (!Targets::requireTemplate(tplId, failure))
                return false;
            // Another desk may have placed one of them since the plan was made (or places it
            // now, and this waits for its commit): the item is then on the template, as asked.
            for (const qint32 id : itemIds)
                if (!Execute(QStringLiteral("insert into tblTemplateImage (tpi_tplid, "
                                            "tpi_itemid) values (?, ?) on conflict do nothing"),
                             {tplId, id}, failure))
                    return false;
            return true;
        },
        error);
}

} // namespace ClipboardStore
