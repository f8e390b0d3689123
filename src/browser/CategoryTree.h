#pragma once

#include "core/CategoryStore.h"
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
    // The same from categories already read (the search bar's combo takes them too).
    void showTreeView(const QVector<CategoryStore::CategoryRow> &rows);
    // Redraws the tree, keeping the selected node, when a category it shows is gone.
    void refreshIfChangedElsewhere();
    // Redraws the tree as the catalogue now is (another desk changed categories), keeping the
    // selection, the open nodes, the scroll position and the node whose items are listed.
    void refreshFromCatalogue();
    // Adds the children of category iParentId below the node with index ilevel (0: top level),
    // depth first. iParentId is overwritten on the way down.
    void mLoadCategory(qint32 &iParentId, int &ilevel);
    // True when Target is Source or lies below it; false whenever Target is the root.
    bool mblnTvTreeView(const QTreeWidgetItem *Source, const QTreeWidgetItem *Target) const;
    // The category a node stands for: its key without the "C", the root category 1 for the
    // keyless root node.
    static qint32 categoryId(const QTreeWidgetItem *node);

    // The node that took the last drop (nullptr once it is gone), and the node the pointer is
    // over in a drag that may drop there.
    QTreeWidgetItem *mnodCategoryDropTarget() const { return node(m_dropTargetIndex); }
    // Removes a category's node with its subtree, forgetting any press or drop on it.
    void removeCategoryNode(QTreeWidgetItem *node);

    // The drop of list entries: file the list's selected items under the drop target, or copy
    // them there; then the list is refilled where the design says so.
    void mnuCtvMoveHere_Click();
    void mnuCtvCopyHere_Click();

    // Index of the node whose items the list shows.
    int mintCategoryIndex = 1;
    QTreeWidgetItem *mnodCategoryDown = nullptr;

    QMenu *mnuCtvRightMenu;
    QAction *mnuTvAdd;
    QAction *mnuTvDelete;
    QAction *mnuTvRename;

    QMenu *mnuCtvDragMenu;
    QAction *mnuCtvMoveHere;
    QAction *mnuCtvCopyHere;
    QAction *mnuCtvCancel;

Q_SIGNALS:
    // gstrListOwner and gstrListSql now describe the pressed node: fill the list.
    void listRequested();
    // Items were moved or copied by a drop: refill the list as it stands.
    void listRefillRequested();
    // A sentence for the status bar (a change cancelled).
    void statusMessage(const QString &text);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void showNodeItems(QTreeWidgetItem *node);
    void moveCategory(QTreeWidgetItem *moved, QTreeWidgetItem *newParent);
    void moveItems(QTreeWidgetItem *target);
    void copyItems(QTreeWidgetItem *target, bool refill);
    // Says why a move or copy changed nothing and redraws the tree when another program has
    // deleted one of its categories meanwhile.
    void reportFailedChange(const QString &error);

    int m_dropTargetIndex = 0; // by index: a node deleted since is simply not found

    DragState *m_dragState;
    QPoint m_pressPos;
    bool m_dragStarted = false;
    // tblCategory read once per rebuild: each parent's children (id, name) in database order.
    QMultiHash<qint32, QPair<qint32, QString>> m_children;
};
