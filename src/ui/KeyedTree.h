#pragma once

#include <QHash>
#include <QIcon>
#include <QTreeWidget>
#include <QVector>

#include <functional>

// A tree whose nodes carry a text key ("C12", "" for the root) and a 1-based index that stays
// with the node: the first node added after clearNodes() has index 1. Each node has an image
// and a selected image from the tree's image list (also 1-based).
class KeyedTree : public QTreeWidget
{
    Q_OBJECT
public:
    explicit KeyedTree(QWidget *parent = nullptr);

    void setImageList(const QVector<QIcon> &images) { m_images = images; }
    void clearNodes();

    // parentIndex 0 adds at the top level.
    QTreeWidgetItem *addNode(int parentIndex, const QString &key, const QString &text, int image,
                             int selectedImage);
    void removeNode(int index); // with its subtree

    // A top-level node that is not shown yet: nodes added under it cost the view nothing, and
    // showRoot() puts it in, expanded, with everything under it at once.
    QTreeWidgetItem *addHiddenRoot(const QString &text, int image, int selectedImage);
    void showRoot(QTreeWidgetItem *root);

    QTreeWidgetItem *node(int index) const { return m_nodes.value(index); }
    QTreeWidgetItem *nodeByKey(const QString &key) const;
    static int nodeIndex(const QTreeWidgetItem *node);
    static QString nodeKey(const QTreeWidgetItem *node);
    // The record id in a key: the number after its one-letter prefix ("C12" is 12); 0 when there
    // is none, as for the root's empty key.
    static qint32 keyId(const QString &key);
    static qint32 nodeId(const QTreeWidgetItem *node) { return keyId(nodeKey(node)); }
    int nodeCount() const { return m_nodes.size(); }

    // The node under a point of the viewport, or nullptr on empty space.
    QTreeWidgetItem *hitTest(const QPoint &viewportPos) const { return itemAt(viewportPos); }
    // The current node while it is selected; nullptr once the selection has been cleared.
    QTreeWidgetItem *selectedNode() const
    {
        QTreeWidgetItem *current = currentItem();
        return current && current->isSelected() ? current : nullptr;
    }
    void selectNode(QTreeWidgetItem *node);

    // The node marked as the target of the drag in progress; nullptr when there is none.
    QTreeWidgetItem *dropHighlight() const { return m_dropHighlight; }

    // True when part of the node's text lies outside the view (too long for it, or scrolled).
    bool isCutOff(const QTreeWidgetItem *node) const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    // At least the view's width: a press beside a short name still hits its node.
    int sizeHintForColumn(int column) const override;

    // Marks `node` (nullptr: none) in the highlight colours, putting the previous mark back.
    void setDropHighlight(QTreeWidgetItem *node);
    void dragLeaveEvent(QDragLeaveEvent *event) override;

    QTreeWidgetItem *m_dropHighlight = nullptr;

    // Rebuilds the tree when `gone` holds for any node (its record was deleted elsewhere), then
    // selects again the node of the key that was selected. A tree that is still right is left as
    // it is, so that its selection and its open nodes stay.
    void rebuildIfAnyGone(const std::function<bool(const QTreeWidgetItem *)> &gone,
                          const std::function<void()> &rebuild);
    // Rebuilds the tree keeping what the user sees of it: the selected node, the open and closed
    // nodes and the scroll position, each found again by its key (a node gone is not found).
    void rebuildKeepingView(const std::function<void()> &rebuild);

private:
    void showImages(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    QTreeWidgetItem *newNode(const QString &key, const QString &text, int image, int selectedImage);

    QVector<QIcon> m_images;
    QHash<int, QTreeWidgetItem *> m_nodes;
    int m_nextIndex = 1;
};
