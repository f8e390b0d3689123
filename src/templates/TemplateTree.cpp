/*
 * Shows every print template in a tree under one root, with groups keyed "S" plus their id and
 * templates keyed "T" plus theirs, as TemplateStore loads them for the order in gintTemplateSort.
 * A press on a node writes what the list should show into the shared mMain globals (owner, key,
 * statement, template id) and emits listRequested; the right button's release sets up and opens
 * the template menu, while a double-click and the menu's Add and Edit set glngTemplateId and emit
 * editorRequested. Drags start from a pressed template through DragState; each drag move goes
 * through dragOver, which marks m_dropHighlight, and the drop goes through drop, which moves a
 * template to another group or places list entries on a template. Node pointers kept in members
 * are cleared on every rebuild and deletion, and refreshFromCatalogue finds nodes again by key.
 */
#include "TemplateTree.h"

#include "TemplateDrop.h"
#include "TemplateIcons.h"
#include "core/Catalogue.h"
#include "core/Globals.h"
#include "core/ListStatements.h"
#include "core/TemplateStore.h"
#include "ui/BusyGuard.h"
#include "ui/DragState.h"
#include "ui/Icons.h"
#include "ui/Prompts.h"
#include "ui/WorkProgress.h"
#include "ui/cTooltip.h"

#include <QApplication>
#include <QCursor>
#include <QDragMoveEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSet>
#include <QTimer>

namespace
{

bool isTemplateNode(const QTreeWidgetItem *node)
{
    // Templates carry keys "T" plus their id and groups "S" plus theirs, as mLoadTemplate builds
    // them, so the first letter tells the two kinds apart.
    return KeyedTree::nodeKey(node).startsWith(QLatin1Char('T'));
}

} // namespace

TemplateTree::TemplateTree(DragState *dragState, QWidget *parent)
    : KeyedTree(parent), m_dragState(dragState)
{
    setObjectName(QStringLiteral("tvTemplateView"));
    // Drag events reach an item view through its viewport, so the viewport has to accept drops as
    // well as the widget.
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setMouseTracking(true); // the tip follows the pointer without a button held

    mnuTtvRightMenu = new QMenu(this);
    mnuTtvRightMenu->setObjectName(QStringLiteral("mnuTtvRightMenu"));
    mnuTvtSort = mnuTtvRightMenu->addMenu(tr("排序"));
    mnuTvtSort->setObjectName(QStringLiteral("mnuTvtSort"));
    mnuTvtSortTemplate = mnuTvtSort->addAction(tr("按模版.."));
    mnuTvtSortTemplate->setObjectName(QStringLiteral("mnuTvtSortTemplate"));
    mnuTvtSortCompany = mnuTvtSort->addAction(tr("按公司.."));
    mnuTvtSortCompany->setObjectName(QStringLiteral("mnuTvtSortCompany"));
    // Template order is the one checked at the start; the items only emit sortRequested, with true
    // for template order and false for company order.
    for (QAction *a : {mnuTvtSortTemplate, mnuTvtSortCompany})
        a->setCheckable(true);
    mnuTvtSortTemplate->setChecked(true);
    mnuTtvRightMenu->addSeparator();
    mnuTvtAdd = mnuTtvRightMenu->addAction(tr("添加模版"));
    mnuTvtAdd->setObjectName(QStringLiteral("mnuTvtAdd"));
    mnuTtvRightMenu->addSeparator();
    mnuTvtEdit = mnuTtvRightMenu->addAction(tr("编辑"));
    mnuTvtEdit->setObjectName(QStringLiteral("mnuTvtEdit"));
    mnuTvtDelete = mnuTtvRightMenu->addAction(tr("删除"));
    mnuTvtDelete->setObjectName(QStringLiteral("mnuTvtDelete"));

    mnuTtvDragMenu = new QMenu(this);
    mnuTtvDragMenu->setObjectName(QStringLiteral("mnuTtvDragMenu"));
    mnuTtvMoveHere = mnuTtvDragMenu->addAction(tr("移动到这儿.."));
    mnuTtvMoveHere->setObjectName(QStringLiteral("mnuTtvMoveHere"));
    mnuTtvCopyHere = mnuTtvDragMenu->addAction(tr("复制到这儿.."));
    mnuTtvCopyHere->setObjectName(QStringLiteral("mnuTtvCopyHere"));
    mnuTtvDragMenu->addSeparator();
    mnuTtvCancel = mnuTtvDragMenu->addAction(tr("取消"));
    mnuTtvCancel->setObjectName(QStringLiteral("mnuTtvCancel"));

    connect(mnuTvtSortTemplate, &QAction::triggered, this, [this] { Q_EMIT sortRequested(true); });
    connect(mnuTvtSortCompany, &QAction::triggered, this, [this] { Q_EMIT sortRequested(false); });
    connect(mnuTvtAdd, &QAction::triggered, this, [this] {
        // 0 tells the editor to start an empty new template.
        mMain::glngTemplateId = 0;
        Q_EMIT editorRequested();
    });
    connect(mnuTvtEdit, &QAction::triggered, this, [this] {
        // Edit acts only on a selected template; for a group, the root or no selection it does
        // nothing.
        if (!isTemplateNode(selectedNode()))
            return;
        mMain::glngTemplateId = nodeId(selectedNode());
        Q_EMIT editorRequested();
    });
    connect(mnuTvtDelete, &QAction::triggered, this, &TemplateTree::mnuTvtDelete_Click);
    connect(mnuTtvMoveHere, &QAction::triggered, this, &TemplateTree::mnuTtvMoveHere_Click);
    connect(mnuTtvCopyHere, &QAction::triggered, this, &TemplateTree::mnuTtvCopyHere_Click);
}

void TemplateTree::showTemplateView()
{
    clearNodes();
    // Every node pointer kept from the old tree is gone with it.
    mnodTemplateDown = nullptr;
    mnodTemplateDropTarget = nullptr;
    mnodTooltip = nullptr;
    m_dropHighlight = nullptr;
    // The five pictures in treeImage order, so the image numbers given to addNode below are 1 for
    // the root, 2 and 3 for a group and 4 and 5 for a template, each pair unselected then
    // selected.
    QVector<QIcon> images;
    for (int i = 1; i <= 5; ++i)
        images << QIcon(TemplateIcons::treeImage(i));
    setImageList(images);
    setIndentation(20);

    mLoadTemplate();
    // The root is selected and counts as the listed node, so a rebuild always starts from index 1.
    selectNode(node(1));
    mintTemplateIndex = 1;
}

void TemplateTree::mLoadTemplate()
{
    // The root goes into the view once the groups and templates are under it.
    QTreeWidgetItem *root = addHiddenRoot(tr("Template"), 1, 1);
    QVector<TemplateStore::TreeGroup> groups;
    QString error;
    // On a failed read the root still appears, empty, and the error is shown.
    if (!TemplateStore::loadTree(mMain::gintTemplateSort, &groups, &error)) {
        showRoot(root);
        reportError(error);
        return;
    }
    for (const TemplateStore::TreeGroup &group : qAsConst(groups)) {
        // Groups hang from node 1, the root, and each group's index becomes the parent of its
        // templates; a group with id 7 gets key "S7", and its template 12 gets "T12".
        const int groupIndex = nodeIndex(
            addNode(1, QStringLiteral("S") + QString::number(group.id), group.name, 2, 3));
        for (const TemplateStore::TreeTemplate &t : group.templates)
            addNode(groupIndex, QStringLiteral("T") + QString::number(t.id), t.text, 4, 5);
    }
    showRoot(root);
}

void TemplateTree::mousePressEvent(QMouseEvent *event)
{
    // The base class runs first so the selection already follows the press when the globals are
    // set.
    KeyedTree::mousePressEvent(event);
    BusyGuard busy(window());
    m_pressPos = event->position().toPoint();
    // Cleared so that movement after this press may start one drag.
    m_dragStarted = false;
    mnodTemplateDown = hitTest(m_pressPos);
    // Set on every press in the tree, even off any node; mouseMoveEvent needs it to start a drag
    // here, and drop uses it to tell a tree drag from a list drag.
    m_dragState->mstrDragSource = DragSource::kTemplateTree;
    if (!mnodTemplateDown)
        return;
    // Pressing again the node the list already shows leaves the list alone.
    if (mMain::gstrListOwner == mMain::kOwnerTemplate &&
        nodeIndex(mnodTemplateDown) == mintTemplateIndex)
        return;
    mMain::gstrListOwner = mMain::kOwnerTemplate;
    mintTemplateIndex = nodeIndex(mnodTemplateDown);
    mMain::gstrListKey = nodeKey(mnodTemplateDown);
    // A template lists its items through a statement; a group or the root clears the statement and
    // leaves only gstrListKey naming the node.
    if (isTemplateNode(mnodTemplateDown)) {
        mMain::glngTemplateId = nodeId(mnodTemplateDown);
        mMain::gstrListSql = ListStatements::templateItems(mMain::glngTemplateId);
    } else {
        mMain::gstrListSql.clear();
    }
    Q_EMIT listRequested();
}

void TemplateTree::mouseMoveEvent(QMouseEvent *event)
{
    const Qt::MouseButtons b = event->buttons();
    const QPoint pos = event->position().toPoint();
    // A drag begins only when the press was in this tree on a template, exactly one of the left or
    // right buttons is held, none has begun for this press, and the pointer has moved at least the
    // platform's start distance: a move of 6 pixels right and 5 down counts as 11.
    if (m_dragState->mstrDragSource == DragSource::kTemplateTree &&
        (b == Qt::LeftButton || b == Qt::RightButton) && isTemplateNode(mnodTemplateDown) &&
        !m_dragStarted &&
        (pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        m_dragStarted = true; // one drag per press
        // The button is stored as 1 for left and 2 for right; drop passes this field to
        // TemplateDrop::listDrop when a drag comes from the list.
        m_dragState->mintDragButton = b == Qt::LeftButton ? 1 : 2;
        m_dragState->beginDrag(this, Icons::dragImage(1));
        return;
    }
    // The tip is updated only when no drag starts at this movement.
    updateTooltip(pos);
}

void TemplateTree::updateTooltip(const QPoint &viewportPos)
{
    // Made on the first movement and kept; its window, width, delay and tool are set again on each
    // call.
    if (!mobjTooltip)
        mobjTooltip = new cTooltip(this);
    mobjTooltip->Create(window());
    mobjTooltip->setMaxTipWidth(240);
    mobjTooltip->setDelayTime(cTooltip::AutoPop, 20000);
    mobjTooltip->AddTool(this, QString());

    QTreeWidgetItem *under = hitTest(viewportPos);
    // Over a group, the root or empty space the tip is emptied.
    if (!isTemplateNode(under)) {
        mobjTooltip->setToolText(this, QString());
    } else {
        // Read once per template entered, not at every movement.
        if (under == mnodTooltip)
            return;
        QString tip = mMain::GetTemplateSummary(nodeId(under));
        // A name the tree cuts off heads the summary whole.
        if (isCutOff(under))
            tip.prepend(under->text(0) + QStringLiteral("\r\n"));
        mobjTooltip->setToolText(this, tip);
    }
    // Remembered even when it is no template, so leaving a template and coming back reads its
    // summary again.
    mnodTooltip = under;
}

void TemplateTree::mouseReleaseEvent(QMouseEvent *event)
{
    KeyedTree::mouseReleaseEvent(event);
    // Only the right button opens the menu; other releases do just the base class's work.
    if (event->button() != Qt::RightButton)
        return;
    QTreeWidgetItem *selected = selectedNode();
    const QString key = nodeKey(selected);
    if (!selected)
        return;
    // Node 1 is the root: sorting is allowed, editing and deleting are not, and the list is
    // emptied and refilled as the root's.
    if (nodeIndex(selected) == 1) {
        mnuTvtSort->setEnabled(true);
        mnuTvtEdit->setEnabled(false);
        mnuTvtDelete->setEnabled(false);
        mMain::gstrListSql.clear();
        mMain::gstrListKey.clear();
        Q_EMIT listRequested();
    } else if (key.startsWith(QLatin1Char('S'))) {
        mnuTvtSort->setEnabled(false);
        mnuTvtAdd->setEnabled(true);
        mnuTvtEdit->setEnabled(false);
        mnuTvtDelete->setEnabled(false);
    } else {
        mnuTvtSort->setEnabled(false);
        mnuTvtAdd->setEnabled(false);
        mnuTvtEdit->setEnabled(true);
        mnuTvtDelete->setEnabled(true);
    }
    // The release position is in viewport coordinates, so it is mapped through the viewport to the
    // screen.
    mnuTtvRightMenu->popup(viewport()->mapToGlobal(event->position().toPoint()));
}

void TemplateTree::mouseDoubleClickEvent(QMouseEvent *event)
{
    KeyedTree::mouseDoubleClickEvent(event);
    QTreeWidgetItem *selected = selectedNode();
    // Double-clicking a group or the root does only what the base class does.
    if (!isTemplateNode(selected))
        return;
    mMain::glngTemplateId = nodeId(selected);
    Q_EMIT editorRequested();
}

void TemplateTree::mnuTvtDelete_Click()
{
    QTreeWidgetItem *selected = selectedNode();
    if (!isTemplateNode(selected))
        return;
    // Declining the question leaves the store and the tree untouched.
    if (!Prompts::confirm(this, tr("You sure delete?"), tr("Warning!")))
        return;
    QString error;
    // The template is removed from the store first; the tree changes only when that succeeds.
    if (!TemplateStore::deleteTemplate(nodeId(selected), &error)) {
        reportError(error);
        return;
    }
    // The members that may hold this node are cleared before it is removed, so none of them points
    // at a deleted item.
    forgetNode(selected);
    removeNode(nodeIndex(selected));
}

void TemplateTree::forgetNode(const QTreeWidgetItem *node)
{
    // Compares each kept node pointer with the one going away and clears only those that match.
    for (QTreeWidgetItem **kept :
         {&mnodTemplateDown, &mnodTemplateDropTarget, &mnodTooltip, &m_dropHighlight})
        if (*kept == node)
            *kept = nullptr;
}

void TemplateTree::reportError(const QString &description)
{
    Prompts::error(this, description);
}

void TemplateTree::reportFailedChange(const QString &description)
{
    // After the message the tree is checked against the store, since a failed change may mean a
    // template or group was deleted elsewhere.
    reportError(description);
    refreshIfChangedElsewhere();
}

void TemplateTree::refreshIfChangedElsewhere()
{
    // Redrawn only when a template or a client group it shows is gone, so that the selection and
    // the open groups of a tree that is still right stay as they are.
    QVector<TemplateStore::TreeGroup> groups;
    // When the store cannot be read the tree is left as it is, without a message.
    if (!TemplateStore::loadTree(mMain::gintTemplateSort, &groups))
        return;
    QSet<QString> stored;
    for (const TemplateStore::TreeGroup &group : qAsConst(groups)) {
        stored.insert(QStringLiteral("S") + QString::number(group.id));
        for (const TemplateStore::TreeTemplate &t : group.templates)
            stored.insert(QStringLiteral("T") + QString::number(t.id));
    }
    rebuildIfAnyGone(
        [&stored](const QTreeWidgetItem *n) {
            // A node is gone when its key is not among the stored ones; a node with an empty key
            // is never counted as gone.
            return !nodeKey(n).isEmpty() && !stored.contains(nodeKey(n));
        },
        [this] { showTemplateView(); });
}

void TemplateTree::refreshFromCatalogue()
{
    // Node pointers die with the rebuild, so the listed and pressed nodes are kept by key and
    // found again afterwards.
    const QTreeWidgetItem *listed = node(mintTemplateIndex);
    const QString listedKey = nodeKey(listed);
    const QString downKey = nodeKey(mnodTemplateDown);
    const bool down = mnodTemplateDown != nullptr;
    rebuildKeepingView([this] { showTemplateView(); });
    const QTreeWidgetItem *again = listed ? nodeByKey(listedKey) : nullptr;
    // When the listed node is gone the root, index 1, counts as listed; a listed "T12" that now
    // sits at index 9 gives 9.
    mintTemplateIndex = again ? nodeIndex(again) : 1;
    // The pressed node is looked up only if there was one, so no press stays nullptr.
    mnodTemplateDown = down ? nodeByKey(downKey) : nullptr;
}

// --- dragging onto the tree -------------------------------------------------------------------

bool TemplateTree::dragOver(QTreeWidgetItem *node)
{
    const QString &source = m_dragState->mstrDragSource;
    // Only drags from this tree or from the list are considered; others are refused without
    // touching the highlight.
    if (source != DragSource::kTemplateTree && source != DragSource::kList)
        return false;
    // No node under the pointer, or one TemplateDrop refuses for this source, clears the highlight
    // and refuses the drop.
    const bool valid = node && TemplateDrop::isValidTarget(source, nodeKey(node));
    setDropHighlight(valid ? node : nullptr);
    return valid;
}

void TemplateTree::drop()
{
    // The node the last dragOver marked; with none the drop does nothing.
    QTreeWidgetItem *target = m_dropHighlight;
    if (!target)
        return;
    // Kept for the drag menu, whose actions run after this method has returned.
    mnodTemplateDropTarget = target;
    // A group's id when a template is moved, a template's id when list entries are placed.
    const qint32 targetId = nodeId(target);
    if (m_dragState->mstrDragSource == DragSource::kTemplateTree) {
        QTreeWidgetItem *dragged = mnodTemplateDown;
        if (isTemplateNode(dragged)) {
            QString error;
            // The store is changed first; the node moves only when that succeeded.
            if (TemplateStore::mEditTemplate(nodeId(dragged), targetId, mMain::gintTemplateSort,
                                             &error)) {
                // Dropped on its own group, the node stays where it is.
                if (dragged->parent() != target) {
                    const bool wasCurrent = currentItem() == dragged;
                    // The node itself is moved, so it keeps its key, text and pictures.
                    dragged->parent()->removeChild(dragged);
                    target->addChild(dragged);
                    if (wasCurrent) // taking it out moved the selection elsewhere
                        selectNode(dragged);
                }
            } else {
                reportFailedChange(error);
            }
        }
    } else if (m_dragState->mstrDragSource == DragSource::kList) {
        // The drag's button and the list's owner choose between asking with the menu, moving and
        // copying.
        switch (TemplateDrop::listDrop(m_dragState->mintDragButton, mMain::gstrListOwner)) {
        case TemplateDrop::ListDrop::Ask:
            // Move here is enabled only when TemplateDrop allows it for the current list owner.
            mnuTtvMoveHere->setEnabled(TemplateDrop::moveHereEnabled(mMain::gstrListOwner));
            // After the drag has let the pointer go, or the menu would lose it again.
            QTimer::singleShot(0, mnuTtvDragMenu,
                               [this] { mnuTtvDragMenu->popup(QCursor::pos()); });
            break;
        case TemplateDrop::ListDrop::MoveToTemplate:
            // true moves the entries, false copies them.
            placeListEntries(targetId, true);
            break;
        case TemplateDrop::ListDrop::CopyToTemplate:
            placeListEntries(targetId, false);
            break;
        }
    }
    // Cleared after every drop, whatever it did.
    setDropHighlight(nullptr);
}

void TemplateTree::placeListEntries(qint32 targetId, bool move)
{
    // Nothing more happens when the user cancelled.
    if (!placeItems(targetId, move))
        return;
    // A category list is not refilled: copying leaves it as it was.
    if (move)
        Q_EMIT listRequested();
}

bool TemplateTree::placeItems(qint32 targetId, bool move)
{
    // The dragged entries' ids come from DragState, and the source is the listed node's id read
    // through mMain::listedNodeId with 'T'; only a move uses the source.
    const QVector<qint32> items = m_dragState->draggedItemIds();
    const qint32 sourceId = mMain::listedNodeId(QLatin1Char('T'));
    QString error;
    bool ok = false;
    bool cancelled = false;
    {
        // The busy cursor and the progress window end with this block, before any message is
        // shown.
        BusyGuard busy(window());
        WorkProgress progress(this, tr("Placing the items..."), true);
        ok = move ? TemplateStore::moveItems(items, sourceId, targetId, nullptr, &error,
                                             progress.callback())
                  : TemplateStore::addItems(items, targetId, nullptr, &error, progress.callback());
        // A cancellation counts only when the store also failed; its text then goes to the status
        // bar instead of a message box.
        cancelled = !ok && progress.cancelled();
    }
    if (cancelled) {
        Q_EMIT statusMessage(error);
        return false;
    }
    // Any other failure is shown and may redraw the tree; true is still returned so the caller
    // refills the list.
    if (!ok)
        reportFailedChange(error);
    return true;
}

void TemplateTree::mnuTtvCopyHere_Click()
{
    // The target was kept by drop; the menu acts only when it was a template.
    if (!isTemplateNode(mnodTemplateDropTarget))
        return;
    // After a copy chosen from the menu the list is refilled, unlike after a direct copy.
    if (placeItems(nodeId(mnodTemplateDropTarget), false))
        Q_EMIT listRequested();
}

void TemplateTree::mnuTtvMoveHere_Click()
{
    // Moving takes the entries off the template the list shows, so it runs only while the list
    // belongs to a template.
    if (mMain::gstrListOwner != mMain::kOwnerTemplate || !isTemplateNode(mnodTemplateDropTarget))
        return;
    placeListEntries(nodeId(mnodTemplateDropTarget), true);
}

void TemplateTree::dragEnterEvent(QDragEnterEvent *event)
{
    // Only drags carrying DragState's own format may enter.
    if (!event->mimeData()->hasFormat(QString::fromLatin1(DragState::mimeType()))) {
        event->ignore();
        return;
    }
    // Entering is allowed for our own drags; each move then decides on the node under it.
    event->acceptProposedAction();
}

void TemplateTree::dragMoveEvent(QDragMoveEvent *event)
{
    // Each move asks dragOver about the node under the pointer, which also moves the highlight.
    if (dragOver(hitTest(event->position().toPoint())))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TemplateTree::dropEvent(QDropEvent *event)
{
    // The node under the pointer decides, as it did while the drag moved.
    dragOver(hitTest(event->position().toPoint()));
    // Read before drop, which clears the highlight.
    const bool accepted = m_dropHighlight != nullptr;
    drop();
    if (accepted)
        event->acceptProposedAction();
    else
        event->ignore();
}
