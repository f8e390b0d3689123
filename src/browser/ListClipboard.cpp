/*
 * Carries out cut, copy, paste and delete on the list's entries against the catalogue's clipboard
 * table and item stores, taking the category path or the template path from gstrListOwner at the
 * moment of each action. Cut and copy store the selected ids with a mode and a sort order. A paste
 * reads the stored entries, plans them against the node the list shows and applies the plan; a
 * delete removes items or template placements. Both then send listRefillRequested, and failures
 * that may come from another program's changes also send treesMayBeStale. Cut, copy, paste and
 * delete each hold a BusyGuard on the list's window while they run.
 */
#include "ListClipboard.h"

#include "ItemList.h"
#include "core/Catalogue.h"
#include "core/ClipboardStore.h"
#include "core/Globals.h"
#include "core/ItemTransfer.h"
#include "ui/BusyGuard.h"
#include "ui/Prompts.h"
#include "ui/WorkProgress.h"

namespace
{

// Decides the sort stored with a cut or copy, which paste path runs, and whether a delete removes
// items or only placements.
bool templateList()
{
    return mMain::gstrListOwner == mMain::kOwnerTemplate;
}

// The template whose items the list shows; 0 for a group, the root or no node, whose number
// (if any) is a style or a client.
qint32 listedTemplateId()
{
    return mMain::listedNodeId(QLatin1Char('T'));
}

} // namespace

ListClipboard::ListClipboard(ItemList *list, QObject *parent) : QObject(parent), m_list(list) {}

void ListClipboard::fill(const QString &mode)
{
    BusyGuard busy(m_list->window());
    // The sort follows the kind of list the entries were taken from, not where they will be
    // pasted.
    const QString sort = templateList() ? ClipboardStore::kSortTemplate : ClipboardStore::kSortFile;
    QString error;
    // A cut or copy that was not stored would be pasted as the old one: say so.
    if (!ClipboardStore::fill(m_list->selectedItemIds(), mode, sort, &error))
        Prompts::error(m_list, tr("The clipboard could not be written: ") + error);
}

void ListClipboard::cut()
{
    fill(ClipboardStore::kModeCut);
}

void ListClipboard::copy()
{
    fill(ClipboardStore::kModeCopy);
}

void ListClipboard::paste()
{
    BusyGuard busy(m_list->window());
    // The owner is read at paste time, so entries cut from a category and pasted while a template
    // is listed take the template path.
    if (templateList())
        pasteIntoTemplate();
    else
        pasteIntoCategory();
}

void ListClipboard::pasteIntoCategory()
{
    // 0 when no category node is listed, so nothing is read from the clipboard and nothing
    // changes.
    const qint32 target = mMain::listedNodeId(QLatin1Char('C'));
    if (target == 0) {
        Prompts::error(m_list, tr("Choose the category to paste into."));
        return;
    }
    QString error;
    QVector<ClipboardStore::Entry> entries;
    ClipboardStore::CategoryPaste plan;
    // Reading and planning stop at the first failure, and nothing has been written by then.
    if (!ClipboardStore::read(&entries, &error) ||
        !ClipboardStore::planCategoryPaste(entries, target, &plan, &error)) {
        Prompts::error(m_list, tr("The paste failed: ") + error);
        return;
    }
    // A single entry taken from a template refuses the whole paste before any row is written.
    if (plan.fromTemplate > 0) {
        Prompts::warning(m_list, tr("Items cut or copied from a template's list can "
                                    "be pasted only into a template."));
        return;
    }
    // One warning is shown for each refused entry; the rest of the plan is still applied.
    for (int i = 0; i < plan.refused.size(); ++i)
        Prompts::warning(m_list, tr("源路径与目标路径相同或目标路径已有此文件，不能复制！"));
    bool pasted = false;
    {
        // Scoped so that the progress window closes before the refill and any error box.
        WorkProgress progress(m_list, tr("Pasting..."), true);
        pasted =
            ClipboardStore::applyCategoryPaste(plan, target, nullptr, &error, progress.callback());
        // A cancelled paste only puts its message in the status bar and asks for no refill.
        if (!pasted && progress.cancelled()) {
            Q_EMIT m_list->statusMessage(error);
            return;
        }
    }
    // A failure after the rows were stored (a picture file) still changed the list.
    Q_EMIT listRefillRequested();
    if (!pasted) {
        Prompts::error(m_list, tr("The paste failed: ") + error);
        Q_EMIT treesMayBeStale();
    }
}

void ListClipboard::pasteIntoTemplate()
{
    const qint32 tplId = listedTemplateId();
    if (tplId == 0)
        return; // no template chosen: nothing to place the items on
    QString error;
    QVector<ClipboardStore::Entry> entries;
    if (!ClipboardStore::read(&entries, &error) ||
        !ClipboardStore::applyTemplatePaste(ClipboardStore::planTemplatePaste(entries, tplId),
                                            tplId, &error)) {
        Prompts::error(m_list, tr("The paste failed: ") + error);
        Q_EMIT treesMayBeStale();
        return;
    }
    Q_EMIT listRefillRequested();
}

// Category lists delete the items themselves, with progress that can be cancelled; template lists
// remove placements one at a time and stop at the first failure.
void ListClipboard::deleteSelected()
{
    BusyGuard busy(m_list->window());
    if (!Prompts::confirm(m_list, tr("You sure delete?"), tr("Warning!")))
        return;
    const QVector<qint32> ids = m_list->selectedItemIds();
    QString error;
    bool ok = true;
    if (!templateList()) {
        WorkProgress progress(m_list, tr("Deleting..."), true);
        ok = ItemTransfer::deleteItems(ids, &error, progress.callback());
        if (!ok && progress.cancelled()) {
            Q_EMIT m_list->statusMessage(error);
            return;
        }
    } else if (const qint32 tplId = listedTemplateId()) {
        for (const qint32 id : ids)
            if (!(ok = mMain::RemoveTemplateItem(id, tplId, &error)))
                break;
    }
    if (!ok)
        Prompts::error(m_list, tr("The delete stopped: ") + error);
    // Sent after a failure as well, since the placements before the failing one are already gone.
    Q_EMIT listRefillRequested();
}

void ListClipboard::selectAll()
{
    m_list->selectAll();
}
