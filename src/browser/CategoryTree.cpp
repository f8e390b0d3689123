/*
 * Shows the category hierarchy as a keyed tree and handles presses, drags and drops on it.
 * showTreeView rebuilds every node from CategoryStore rows by recursing through mLoadCategory. A
 * press lists the pressed category by setting the shared list globals and emitting listRequested.
 * Drags record their source and button in the shared DragState. dragMoveEvent keeps the accepted
 * node as the highlight, and dropEvent reads it to move a category, move or copy items, or pop up
 * the Move/Copy menu. A failed change shows an error and rebuilds the tree when categories have
 * vanished.
 */
#include "CategoryTree.h"

#include "CategoryDrop.h"
#include "core/CategoryStore.h"
#include "core/Globals.h"
#include "core/ItemTransfer.h"
#include "core/ListStatements.h"
#include "core/Recordset.h"
#include "ui/BusyGuard.h"
#include "ui/DragState.h"
#include "ui/Icons.h"
#include "ui/Prompts.h"
#include "ui/WorkProgress.h"

#include <QApplication>
#include <QCursor>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSet>
#include <QTimer>

CategoryTree::CategoryTree(DragState *dragState, QWidget *parent)
    : KeyedTree(parent), m_dragState(dragState)
{
    setObjectName(QStringLiteral("tvCategroyView"));
    mnuCtvRightMenu = new QMenu(this);
    mnuCtvRightMenu->setObjectName(QStringLiteral("mnuCtvRightMenu"));
    mnuTvAdd = mnuCtvRightMenu->addAction(tr("添加目录"));
    mnuCtvRightMenu->addSeparator();
    mnuTvDelete = mnuCtvRightMenu->addAction(tr("删除"));
    mnuTvRename = mnuCtvRightMenu->addAction(tr("重命名"));

    mnuCtvDragMenu = new QMenu(this);
    mnuCtvDragMenu->setObjectName(QStringLiteral("mnuCtvDragMenu"));
    mnuCtvMoveHere = mnuCtvDragMenu->addAction(tr("移动到这儿.."));
    mnuCtvCopyHere = mnuCtvDragMenu->addAction(tr("复制到这儿.."));
    mnuCtvDragMenu->addSeparator();
    mnuCtvCancel = mnuCtvDragMenu->addAction(tr("取消"));
    connect(mnuCtvMoveHere, &QAction::triggered, this, &CategoryTree::mnuCtvMoveHere_Click);
    connect(mnuCtvCopyHere, &QAction::triggered, this, &CategoryTree::mnuCtvCopyHere_Click);

    // Drops are taken on the viewport too, and the tree draws its own highlight through
    // setDropHighlight instead of Qt's indicator.
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
}

qint32 CategoryTree::categoryId(const QTreeWidgetItem *node)
{
    const QString key = nodeKey(node);
    // A key of fewer than two characters gives category 1; otherwise keyId reads the id from the
    // key.
    return key.size() < 2 ? 1 : keyId(key);
}

void CategoryTree::showTreeView()
{
    QVector<CategoryStore::CategoryRow> rows;
    CategoryStore::readCategories(&rows);
    showTreeView(rows);
}

void CategoryTree::showTreeView(const QVector<CategoryStore::CategoryRow> &rows)
{
    // The nodes are about to go: nothing may point at them.
    mnodCategoryDown = nullptr;
    m_dropHighlight = nullptr;
    m_dropTargetIndex = 0;
    clearNodes();
    setImageList(
        {QIcon(Icons::treeImage(1)), QIcon(Icons::treeImage(2)), QIcon(Icons::treeImage(3))});
    setIndentation(20);

    m_children.clear();
    // QMultiHash hands back the latest insert first, so rows go in from last to first.
    for (auto row = rows.crbegin(); row != rows.crend(); ++row)
        m_children.insert(row->parentId, {row->id, row->name});

    // Rows with parent 0 are the top level; level 0 tells mLoadCategory to add them as hidden
    // roots.
    qint32 parentId = 0;
    int level = 0;
    mLoadCategory(parentId, level);
    m_children.clear();

    selectNode(node(1));
    mintCategoryIndex = 1;
}

void CategoryTree::mLoadCategory(qint32 &iParentId, int &ilevel)
{
    // iParentId is overwritten before each recursive call, so this copy keeps the level's own id
    // for the images and the self-parent check. Children of 0 get image 1, and all other nodes get
    // 2 and 3.
    const qint32 parentId = iParentId;
    const int image = parentId == 0 ? 1 : 2;
    const int selectedImage = parentId == 0 ? 1 : 3;
    const auto rows = m_children.values(parentId);
    for (const auto &row : rows) {
        // A root goes into the view once everything under it is in place.
        QTreeWidgetItem *added =
            ilevel == 0 ? addHiddenRoot(row.second, image, selectedImage)
                        : addNode(ilevel, QStringLiteral("C") + QString::number(row.first),
                                  row.second, image, selectedImage);
        // A row naming itself as its parent would recurse for ever.
        if (row.first != parentId) {
            iParentId = row.first;
            int index = nodeIndex(added);
            // Example: rows (1, parent 0, "A") and (5, parent 1, "B"). The top call adds a hidden
            // root for "A", then recurses with parent 1 under A's index, which adds "C5". That
            // call finds no children of 5, and then A is shown.
            mLoadCategory(iParentId, index);
        }
        if (ilevel == 0)
            showRoot(added);
    }
}

bool CategoryTree::mblnTvTreeView(const QTreeWidgetItem *Source,
                                  const QTreeWidgetItem *Target) const
{
    // Climbs from Target towards the root and is true when it meets Source's index, meaning Target
    // is Source or lies below it. The climb stops at node 1 without comparing it, so a Source at
    // index 1 never matches.
    const QTreeWidgetItem *t = Target;
    while (t && nodeIndex(t) != 1) {
        if (nodeIndex(t) == nodeIndex(Source))
            return true;
        t = t->parent();
    }
    return false;
}

void CategoryTree::mousePressEvent(QMouseEvent *event)
{
    KeyedTree::mousePressEvent(event);
    BusyGuard busy(window());
    // Every press, even on empty space, marks this tree as the drag source.
    m_dragState->mstrDragSource = DragSource::kCategoryTree;
    m_pressPos = event->position().toPoint();
    m_dragStarted = false;
    mnodCategoryDown = hitTest(m_pressPos);
    if (!mnodCategoryDown)
        return;
    // A press on the category list already shown does not refill it.
    if (mMain::gstrListOwner == mMain::kOwnerCategory &&
        nodeIndex(mnodCategoryDown) == mintCategoryIndex)
        return;
    showNodeItems(mnodCategoryDown);
}

void CategoryTree::showNodeItems(QTreeWidgetItem *node)
{
    mMain::gstrListOwner = mMain::kOwnerCategory;
    mintCategoryIndex = nodeIndex(node);
    const QString key = nodeKey(node);
    mMain::gstrListKey = key;
    if (key.size() < 2)
        mMain::gstrListSql.clear();
    else
        mMain::gstrListSql = ListStatements::categoryItems(keyId(key));
    Q_EMIT listRequested();
}

void CategoryTree::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragState->mstrDragSource != DragSource::kCategoryTree)
        return;
    const Qt::MouseButtons b = event->buttons();
    // No drag starts from index 1, without a pressed node, or with both or no buttons held.
    if ((b != Qt::LeftButton && b != Qt::RightButton) || !mnodCategoryDown ||
        nodeIndex(mnodCategoryDown) == 1)
        return;
    if ((event->position().toPoint() - m_pressPos).manhattanLength() <
        QApplication::startDragDistance())
        return;
    if (m_dragStarted)
        return;
    m_dragStarted = true; // one drag per press
    // Left is stored as 1 and right as 2, the codes dropAction compares against.
    m_dragState->mintDragButton = b == Qt::LeftButton ? 1 : 2;
    m_dragState->beginDrag(this, Icons::dragImage(1));
}

void CategoryTree::mouseReleaseEvent(QMouseEvent *event)
{
    KeyedTree::mouseReleaseEvent(event);
    if (event->button() != Qt::RightButton)
        return;
    // The commands act on the selected node; after a click on empty space there may be none.
    const QTreeWidgetItem *target = selectedNode();
    const bool notRoot = target && nodeIndex(target) != 1;
    mnuTvRename->setEnabled(notRoot);
    mnuTvDelete->setEnabled(notRoot);
    mnuTvAdd->setEnabled(target != nullptr);
    mnuCtvRightMenu->popup(viewport()->mapToGlobal(event->position().toPoint()));
}

void CategoryTree::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(QString::fromLatin1(DragState::mimeType())))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CategoryTree::dragMoveEvent(QDragMoveEvent *event)
{
    QTreeWidgetItem *t = hitTest(event->position().toPoint());
    const bool fromTree = m_dragState->mstrDragSource == DragSource::kCategoryTree;
    // Containment is tested only for a category drag, so a category cannot be dropped onto itself
    // or below itself.
    const bool inside = fromTree && t && mnodCategoryDown && mblnTvTreeView(mnodCategoryDown, t);
    const bool ok = event->mimeData()->hasFormat(QString::fromLatin1(DragState::mimeType())) &&
                    CategoryDrop::accepts(m_dragState->mstrDragSource, nodeIndex(t), inside);
    // The highlight also serves as the remembered drop target: it is set only on an accepted node.
    setDropHighlight(ok ? t : nullptr);
    if (ok)
        event->acceptProposedAction();
    else
        event->ignore();
}

void CategoryTree::dropEvent(QDropEvent *event)
{
    // The target is the last node that dragMoveEvent accepted, not the drop position.
    QTreeWidgetItem *target = m_dropHighlight;
    setDropHighlight(nullptr);
    if (!target) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The target's index is kept past this handler, because the Move/Copy menu is answered later.
    m_dropTargetIndex = nodeIndex(target);
    switch (CategoryDrop::dropAction(m_dragState->mstrDragSource, m_dragState->mintDragButton,
                                     mMain::gstrListOwner)) {
    case CategoryDrop::Action::MoveCategory:
        moveCategory(mnodCategoryDown, target);
        break;
    case CategoryDrop::Action::MoveItems:
        moveItems(target);
        break;
    case CategoryDrop::Action::CopyItems:
        // No refill follows, because a template's list keeps its entries after a copy; the Copy
        // Here command passes true.
        copyItems(target, false);
        break;
    case CategoryDrop::Action::AskMoveOrCopy: {
        mnuCtvMoveHere->setEnabled(CategoryDrop::moveHereEnabled(mMain::gstrListOwner));
        // Shown once the drag has let go of the pointer; the commands read the list then.
        const QPoint at = QCursor::pos();
        QTimer::singleShot(0, this, [this, at] { mnuCtvDragMenu->popup(at); });
        break;
    }
    case CategoryDrop::Action::None:
        break;
    }
}

void CategoryTree::moveCategory(QTreeWidgetItem *moved, QTreeWidgetItem *newParent)
{
    if (!moved || !newParent)
        return;
    QString error;
    if (!CategoryStore::mEditCategoryParent(categoryId(moved), categoryId(newParent), &error)) {
        reportFailedChange(error);
        return;
    }
    // The store changes first; only on success does the node move, taking its subtree with it and
    // staying current if it was current.
    const bool wasCurrent = currentItem() == moved;
    // A node with no parent is top-level and must be taken from the tree itself.
    if (QTreeWidgetItem *oldParent = moved->parent())
        oldParent->removeChild(moved);
    else
        takeTopLevelItem(indexOfTopLevelItem(moved));
    newParent->addChild(moved);
    if (wasCurrent)
        setCurrentItem(moved);
}

void CategoryTree::moveItems(QTreeWidgetItem *target)
{
    const QVector<qint32> items = m_dragState->draggedItemIds();
    const qint32 targetId = categoryId(target);
    QString error;
    bool ok = false;
    bool cancelled = false;
    {
        // The progress box closes before any message. A cancel only posts its error to the status
        // line and skips the refill.
        BusyGuard busy(window());
        WorkProgress progress(this, tr("Moving the items..."), true);
        ok = ItemTransfer::mEditItemCategory(items, targetId, &error, progress.callback());
        cancelled = !ok && progress.cancelled();
    }
    if (cancelled) {
        Q_EMIT statusMessage(error);
        return;
    }
    if (!ok)
        reportFailedChange(error);
    Q_EMIT listRefillRequested();
}

void CategoryTree::copyItems(QTreeWidgetItem *target, bool refill)
{
    const QVector<qint32> items = m_dragState->draggedItemIds();
    const qint32 targetId = categoryId(target);
    QString error;
    bool ok = false;
    bool cancelled = false;
    {
        BusyGuard busy(window());
        WorkProgress progress(this, tr("Copying the items..."), true);
        ok = ItemTransfer::mAddItemCategory(items, targetId, nullptr, &error, progress.callback());
        cancelled = !ok && progress.cancelled();
    }
    if (cancelled) {
        Q_EMIT statusMessage(error);
        return;
    }
    if (!ok)
        reportFailedChange(error);
    if (refill)
        Q_EMIT listRefillRequested();
}

void CategoryTree::reportFailedChange(const QString &error)
{
    Prompts::error(this, error);
    refreshIfChangedElsewhere();
}

void CategoryTree::refreshIfChangedElsewhere()
{
    // A node whose category another program deleted is redrawn away; the selection stays where
    // it was when its category is still there.
    QVector<CategoryStore::CategoryRow> rows;
    // If the categories cannot be read, the tree is left as it is.
    if (!CategoryStore::readCategories(&rows))
        return;
    QSet<qint32> stored;
    for (const CategoryStore::CategoryRow &row : qAsConst(rows))
        stored.insert(row.id);
    // The tree is rebuilt only when some node's category id is missing from the store.
    rebuildIfAnyGone(
        [&stored](const QTreeWidgetItem *n) { return !stored.contains(categoryId(n)); },
        [this] { showTreeView(); });
}

void CategoryTree::refreshFromCatalogue()
{
    const QTreeWidgetItem *listed = node(mintCategoryIndex);
    // Keys survive the rebuild where nodes do not, so the listed and pressed nodes are found again
    // by key. A listed node that vanished falls back to index 1, and a pressed one to null.
    const QString listedKey = nodeKey(listed);
    const QString downKey = nodeKey(mnodCategoryDown);
    const bool down = mnodCategoryDown != nullptr;
    rebuildKeepingView([this] { showTreeView(); });
    const QTreeWidgetItem *again = listed ? nodeByKey(listedKey) : nullptr;
    mintCategoryIndex = again ? nodeIndex(again) : 1;
    mnodCategoryDown = down ? nodeByKey(downKey) : nullptr;
}

void CategoryTree::mnuCtvMoveHere_Click()
{
    // Move Here works only when the shown list belongs to a category.
    if (mMain::gstrListOwner != mMain::kOwnerCategory || !mnodCategoryDropTarget())
        return;
    moveItems(mnodCategoryDropTarget());
}

void CategoryTree::mnuCtvCopyHere_Click()
{
    if (mnodCategoryDropTarget())
        copyItems(mnodCategoryDropTarget(), true);
}

void CategoryTree::removeCategoryNode(QTreeWidgetItem *node)
{
    if (!node)
        return;
    // The pressed node may be the removed one or lie below it.
    if (mnodCategoryDown && mblnTvTreeView(node, mnodCategoryDown))
        mnodCategoryDown = nullptr;
    // The highlight may be one of the removed nodes.
    setDropHighlight(nullptr);
    removeNode(nodeIndex(node));
}
