#include "CategoryTree.h"

#include "core/Globals.h"
#include "core/ListStatements.h"
#include "core/Recordset.h"
#include "ui/BusyGuard.h"
#include "ui/DragState.h"
#include "ui/Icons.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>

CategoryTree::CategoryTree(DragState *dragState, QWidget *parent)
    : KeyedTree(parent), m_dragState(dragState)
{
    setObjectName(QStringLiteral("tvCategroyView"));
    mnuCtvRightMenu = new QMenu(this);
    mnuCtvRightMenu->setObjectName(QStringLiteral("mnuCtvRightMenu"));
    mnuTvAdd = mnuCtvRightMenu->addAction(QStringLiteral("添加目录"));
    mnuCtvRightMenu->addSeparator();
    mnuTvDelete = mnuCtvRightMenu->addAction(QStringLiteral("删除"));
    mnuTvRename = mnuCtvRightMenu->addAction(QStringLiteral("重命名"));
}

void CategoryTree::showTreeView()
{
    clearNodes();
    setImageList(
        {QIcon(Icons::treeImage(1)), QIcon(Icons::treeImage(2)), QIcon(Icons::treeImage(3))});
    setIndentation(20);

    m_children.clear();
    const Recordset rs =
        OpenQuery(QStringLiteral("select cat_id, cat_parentid, cat_name from tblCategory"));
    // QMultiHash hands back the latest insert first, so rows go in from last to first.
    for (int i = rs.recordCount() - 1; i >= 0; --i)
        m_children.insert(rs.value(i, 1).toInt(),
                          {rs.value(i, 0).toInt(), rs.value(i, 2).toString()});

    qint32 parentId = 0;
    int level = 0;
    mLoadCategory(parentId, level);
    m_children.clear();

    selectNode(node(1));
    mintCategoryIndex = 1;
}

void CategoryTree::mLoadCategory(qint32 &iParentId, int &ilevel)
{
    const qint32 parentId = iParentId;
    const int image = parentId == 0 ? 1 : 2;
    const int selectedImage = parentId == 0 ? 1 : 3;
    const auto rows = m_children.values(parentId);
    for (const auto &row : rows) {
        QTreeWidgetItem *added;
        if (ilevel == 0) {
            added = addNode(0, QString(), row.second, image, selectedImage);
            added->setExpanded(true);
        } else {
            added = addNode(ilevel, QStringLiteral("C") + QString::number(row.first), row.second,
                            image, selectedImage);
        }
        // A row naming itself as its parent would recurse for ever.
        if (row.first == parentId)
            continue;
        iParentId = row.first;
        int index = nodeIndex(added);
        mLoadCategory(iParentId, index);
    }
}

bool CategoryTree::mblnTvTreeView(const QTreeWidgetItem *Source,
                                  const QTreeWidgetItem *Target) const
{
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
    m_dragState->mstrDragSource = QStringLiteral("CategroyView");
    m_pressPos = event->position().toPoint();
    m_dragStarted = false;
    mnodCategoryDown = hitTest(m_pressPos);
    if (!mnodCategoryDown)
        return;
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
    if (key.size() < 2)
        mMain::gstrListSql.clear();
    else
        mMain::gstrListSql = ListStatements::categoryItems(key.mid(1).toInt());
    Q_EMIT listRequested();
}

void CategoryTree::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragState->mstrDragSource != QLatin1String("CategroyView"))
        return;
    const Qt::MouseButtons b = event->buttons();
    if ((b != Qt::LeftButton && b != Qt::RightButton) || !mnodCategoryDown ||
        nodeIndex(mnodCategoryDown) == 1)
        return;
    if ((event->position().toPoint() - m_pressPos).manhattanLength() <
        QApplication::startDragDistance())
        return;
    if (m_dragStarted)
        return;
    m_dragStarted = true; // one drag per press
    m_dragState->mintDragButton = b == Qt::LeftButton ? 1 : 2;
    m_dragState->beginDrag(this, Icons::dragImage(1));
}

void CategoryTree::mouseReleaseEvent(QMouseEvent *event)
{
    KeyedTree::mouseReleaseEvent(event);
    if (event->button() != Qt::RightButton)
        return;
    const bool notRoot = nodeIndex(selectedNode()) != 1;
    mnuTvRename->setEnabled(notRoot);
    mnuTvDelete->setEnabled(notRoot);
    mnuTvAdd->setEnabled(true);
    mnuCtvRightMenu->popup(viewport()->mapToGlobal(event->position().toPoint()));
}
