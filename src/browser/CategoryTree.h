#pragma once

#include "ui/KeyedTree.h"

#include <QMultiHash>
#include <QPoint>

class QAction;
class QMenu;
struct DragState;

// tvCategroyView: the category tree. A press on a node lists the node's items; a drag of a
// node other than the root starts a category move; the right button opens the category menu.
class CategoryTree : public KeyedTree
{
    Q_OBJECT
public:
    explicit CategoryTree(DragState *dragState, QWidget *parent = nullptr);

    void showTreeView();
    // Adds the children of category iParentId below the node with index ilevel (0: top level),
    // depth first. iParentId is overwritten on the way down.
    void mLoadCategory(qint32 &iParentId, int &ilevel);
    // True when Target is Source or lies below it; false whenever Target is the root.
    bool mblnTvTreeView(const QTreeWidgetItem *Source, const QTreeWidgetItem *Target) const;

    // Index of the node whose items the list shows.
    int mintCategoryIndex = 1;
    QTreeWidgetItem *mnodCategoryDown = nullptr;

    QMenu *mnuCtvRightMenu;
    QAction *mnuTvAdd;
    QAction *mnuTvDelete;
    QAction *mnuTvRename;

Q_SIGNALS:
    // gstrListOwner and gstrListSql now describe the pressed node: fill the list.
    void listRequested();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void showNodeItems(QTreeWidgetItem *node);

    DragState *m_dragState;
    QPoint m_pressPos;
    bool m_dragStarted = false;
    // tblCategory read once per rebuild: each parent's children (id, name) in database order.
    QMultiHash<qint32, QPair<qint32, QString>> m_children;
};
