#pragma once

#include "ui/KeyedTree.h"

#include <QPoint>
#include <QVector>

class QAction;
class QMenu;
class cTooltip;
struct DragState;

// tvTemplateView: every print template under the root "Template", grouped by print style or by
// client company. A press on a template lists its items; a template can be dragged onto another
// group, and list entries onto a template; the right button opens the template menu; resting
// the pointer on a template shows its summary.
class TemplateTree : public KeyedTree
{
    Q_OBJECT
public:
    explicit TemplateTree(DragState *dragState, QWidget *parent = nullptr);

    // Rebuilds every node for the order in gintTemplateSort; the list is not touched.
    void showTemplateView();
    // Redraws the tree, keeping the selected node, when a template or group it shows is gone.
    void refreshIfChangedElsewhere();
    // Redraws the tree as the catalogue now is (another desk changed templates or clients),
    // keeping the selection, the open groups, the scroll position and the listed template.
    void refreshFromCatalogue();
    void mLoadTemplate();

    // Index of the node whose contents the list shows; 1 (the root) after a rebuild.
    int mintTemplateIndex = 1;
    // The node pressed last.
    QTreeWidgetItem *mnodTemplateDown = nullptr;
    QTreeWidgetItem *mnodTemplateDropTarget = nullptr;
    cTooltip *mobjTooltip = nullptr;
    QTreeWidgetItem *mnodTooltip = nullptr;

    QMenu *mnuTtvRightMenu;
    QMenu *mnuTvtSort;
    QAction *mnuTvtSortTemplate;
    QAction *mnuTvtSortCompany;
    QAction *mnuTvtAdd;
    QAction *mnuTvtEdit;
    QAction *mnuTvtDelete;

    QMenu *mnuTtvDragMenu;
    QAction *mnuTtvMoveHere;
    QAction *mnuTtvCopyHere;
    QAction *mnuTtvCancel;

    // The drag events' work, for the node under the pointer (nullptr: none). dragOver marks a
    // valid target and says whether it is one; drop acts on the marked node.
    bool dragOver(QTreeWidgetItem *node);
    void drop();

    void mnuTtvMoveHere_Click();
    void mnuTtvCopyHere_Click();
    void mnuTvtDelete_Click();

Q_SIGNALS:
    // gstrListOwner and gstrListSql say what the list should show now: fill it.
    void listRequested();
    // glngTemplateId names the template to edit (0: a new one).
    void editorRequested();
    // An order was chosen in the tree's menu.
    void sortRequested(bool byStyle);
    // A sentence for the status bar (a change cancelled).
    void statusMessage(const QString &text);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void updateTooltip(const QPoint &viewportPos);
    void placeListEntries(qint32 targetId, bool move);
    // The dragged entries onto the template, with progress; false when the user cancelled.
    bool placeItems(qint32 targetId, bool move);
    void forgetNode(const QTreeWidgetItem *node);
    void reportError(const QString &description);
    // Says why a drop changed nothing and redraws the tree when another program has deleted one
    // of its templates meanwhile.
    void reportFailedChange(const QString &description);

    DragState *m_dragState;
    QPoint m_pressPos;
    bool m_dragStarted = false;
};
