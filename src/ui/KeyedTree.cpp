/*
 * Keeps a hash from a running 1-based index to each node beside Qt's own item tree, so a node is
 * found by index in one lookup and by key by scanning the hash. Nodes are created by newNode,
 * which hands out the next index. They are either attached at once by addNode or built under a
 * hidden root that showRoot adds later. The current-item signal swaps each node's picture between
 * its normal and selected image. The two rebuild helpers let a caller refill the tree and carry
 * the selection, open nodes and scroll position over by key.
 */
#include "KeyedTree.h"

#include <QDragLeaveEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSet>
#include <QToolTip>

namespace
{
// The custom roles start above Qt::UserRole so they never collide with Qt's own roles; KeyedNode
// answers both from its members.
enum Role { KeyRole = Qt::UserRole + 1, IndexRole };

// A node keeps its name, key, index and images as plain members and takes its picture from the
// tree's image list when asked: thousands of nodes then hold no item data at all, which keeps
// filling a large tree cheap in time and memory.
class KeyedNode : public QTreeWidgetItem
{
public:
    // images refers to the tree's own list rather than holding a copy, so a node reads whatever
    // list the tree holds at the moment its picture is asked for.
    KeyedNode(const QVector<QIcon> &images, const QString &key, const QString &text, int index,
              int image, int selectedImage)
        : QTreeWidgetItem(UserType), m_images(images), m_text(text), m_key(key), m_index(index),
          m_image(image), m_selectedImage(selectedImage)
    {
    }

    // Column 0 answers text, key, index and picture from members. Any other column or role falls
    // through to the base item, which is where the drop highlight's background and foreground are
    // stored.
    QVariant data(int column, int role) const override
    {
        if (column == 0) {
            switch (role) {
            case Qt::DisplayRole:
            case Qt::EditRole:
                return m_text;
            case KeyRole:
                return m_key;
            case IndexRole:
                return m_index;
            case Qt::DecorationRole:
                // Image numbers are 1-based, so image 3 is list entry 2. Through QVector::value, a
                // 0 or a number past the end of the list yields an empty icon.
                return m_images.value((m_showSelected ? m_selectedImage : m_image) - 1);
            default:
                break;
            }
        }
        return QTreeWidgetItem::data(column, role);
    }

    // Only the column 0 text is held in m_text. An unchanged text returns early, so the view is
    // not told of a change that did not happen.
    void setData(int column, int role, const QVariant &value) override
    {
        if (column != 0 || (role != Qt::DisplayRole && role != Qt::EditRole)) {
            QTreeWidgetItem::setData(column, role, value);
            return;
        }
        const QString text = value.toString();
        if (text == m_text)
            return;
        m_text = text;
        emitDataChanged();
    }

    // Called from showImages; a repaint is requested only when the flag actually flips.
    void showSelected(bool selected)
    {
        if (selected == m_showSelected)
            return;
        m_showSelected = selected;
        emitDataChanged();
    }

private:
    const QVector<QIcon> &m_images;
    QString m_text;
    const QString m_key;
    const int m_index;
    const int m_image;
    const int m_selectedImage;
    bool m_showSelected = false;
};

// The header is hidden, so its caption takes no room when the column is sized to its contents.
// Measuring it would load a bold face that nothing shows, one of the larger costs of the first
// window.
class HiddenHeader : public QHeaderView
{
public:
    explicit HiddenHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    QSize sectionSizeFromContents(int) const override { return {}; }
};
} // namespace

KeyedTree::KeyedTree(QWidget *parent) : QTreeWidget(parent)
{
    // The custom header is set before the calls below hide and size it; setHeader replaces the
    // header those calls act on.
    setHeader(new HiddenHeader(this));
    setHeaderHidden(true);
    setColumnCount(1);
    setIconSize(QSize(16, 16));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setRootIsDecorated(true);
    // Names are shown whole: the column is as wide as the longest name shown, and the view
    // scrolls sideways to it.
    setTextElideMode(Qt::ElideNone);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Connected in the constructor, so the very first current node also switches to its selected
    // picture.
    connect(this, &QTreeWidget::currentItemChanged, this, &KeyedTree::showImages);
}

int KeyedTree::sizeHintForColumn(int column) const
{
    // The column is never narrower than the viewport, so a press to the right of a short name
    // still lands in its row. A longer name makes the column wider and brings in the horizontal
    // scroll bar.
    return qMax(QTreeWidget::sizeHintForColumn(column), viewport()->width());
}

void KeyedTree::resizeEvent(QResizeEvent *event)
{
    QTreeWidget::resizeEvent(event);
    // A wider or narrower view (a scroll bar came or went) changes the least width.
    resizeColumnToContents(0);
}

void KeyedTree::mousePressEvent(QMouseEvent *event)
{
    // A press on empty space keeps the selected node: the tree's commands act on it.
    if (!hitTest(event->position().toPoint())) {
        // Focus is still taken so the tree's keys work, but the base handler is skipped, which
        // leaves the selection untouched.
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

// The text's extent is the delegate's preferred width measured from the row's left edge, not the
// column width, which sizeHintForColumn stretches to the viewport. The text is cut off when it
// starts left of the viewport (scrolled sideways) or ends past its last pixel column. Example: in
// a viewport 200 wide, a row at x 40 with a 180-wide name ends at 219, past 199, so it counts as
// cut off.
bool KeyedTree::isCutOff(const QTreeWidgetItem *node) const
{
    if (!node)
        return false;
    const QModelIndex index = indexFromItem(node);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    const QRect text(
        option.rect.topLeft(),
        QSize(itemDelegateForIndex(index)->sizeHint(option, index).width(), option.rect.height()));
    return text.left() < 0 || text.right() > viewport()->width() - 1;
}

bool KeyedTree::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QTreeWidget::viewportEvent(event);
    // A name that the view cuts off shows whole in the tip.
    const auto *help = static_cast<QHelpEvent *>(event);
    // The name is HTML-escaped so it shows literally, and white-space:pre keeps its spaces and
    // stops the tip wrapping it. Passing the item's rectangle makes the tip go away once the
    // pointer leaves the node.
    const QTreeWidgetItem *node = hitTest(help->pos());
    if (isCutOff(node))
        QToolTip::showText(help->globalPos(),
                           QStringLiteral("<p style=\"white-space:pre\">") +
                               node->text(0).toHtmlEscaped() + QStringLiteral("</p>"),
                           viewport(), visualItemRect(node));
    else
        QToolTip::hideText();
    // Every tooltip event is taken here, so the base view never shows a tip of its own for the
    // rows.
    return true;
}

void KeyedTree::clearNodes()
{
    // clear() deletes the items, so the hash is emptied with it. Restarting the counter makes the
    // next node added get index 1 again.
    clear();
    m_nodes.clear();
    m_nextIndex = 1;
}

QTreeWidgetItem *KeyedTree::newNode(const QString &key, const QString &text, int image,
                                    int selectedImage)
{
    // Each node takes the next index and keeps it; the indices of removed nodes are not handed out
    // again until clearNodes.
    auto *item = new KeyedNode(m_images, key, text, m_nextIndex, image, selectedImage);
    m_nodes.insert(m_nextIndex++, item);
    return item;
}

QTreeWidgetItem *KeyedTree::addNode(int parentIndex, const QString &key, const QString &text,
                                    int image, int selectedImage)
{
    QTreeWidgetItem *item = newNode(key, text, image, selectedImage);
    // A parent index that is not in the hash also puts the node at the top level, because node()
    // returns nullptr for it.
    QTreeWidgetItem *parentNode = parentIndex == 0 ? nullptr : node(parentIndex);
    if (parentNode)
        parentNode->addChild(item);
    else
        addTopLevelItem(item);
    return item;
}

QTreeWidgetItem *KeyedTree::addHiddenRoot(const QString &text, int image, int selectedImage)
{
    // The hidden root has an empty key, so keyId gives 0 for it. It does get an index and a hash
    // entry, but no place in the view until showRoot.
    return newNode(QString(), text, image, selectedImage);
}

void KeyedTree::showRoot(QTreeWidgetItem *root)
{
    addTopLevelItem(root);
    root->setExpanded(true);
}

void KeyedTree::removeNode(int index)
{
    QTreeWidgetItem *item = node(index);
    if (!item)
        return;
    // The subtree is walked with an explicit stack so that each descendant's index leaves the
    // hash; deleting the top item then deletes its children. Example: removing a node with two
    // leaf children drops three hash entries.
    QVector<QTreeWidgetItem *> pending{item};
    while (!pending.isEmpty()) {
        QTreeWidgetItem *n = pending.takeLast();
        m_nodes.remove(nodeIndex(n));
        for (int i = 0; i < n->childCount(); ++i)
            pending.append(n->child(i));
    }
    delete item;
}

QTreeWidgetItem *KeyedTree::nodeByKey(const QString &key) const
{
    // A linear scan in hash order; when keys repeat, which node comes back is not fixed.
    for (QTreeWidgetItem *n : m_nodes)
        if (nodeKey(n) == key)
            return n;
    return nullptr;
}

int KeyedTree::nodeIndex(const QTreeWidgetItem *node)
{
    // 0 is never handed out as an index, so it stands for no node, matching addNode's top-level
    // parent.
    return node ? node->data(0, IndexRole).toInt() : 0;
}

QString KeyedTree::nodeKey(const QTreeWidgetItem *node)
{
    return node ? node->data(0, KeyRole).toString() : QString();
}

qint32 KeyedTree::keyId(const QString &key)
{
    // Example: "C12" gives 12. "C" is too short and "Cx" is not a number, so both give 0, as does
    // the root's empty key.
    bool numeric = false;
    const qint32 id = key.mid(1).toInt(&numeric);
    return key.size() > 1 && numeric ? id : 0;
}

void KeyedTree::selectNode(QTreeWidgetItem *node)
{
    setCurrentItem(node);
}

void KeyedTree::showImages(QTreeWidgetItem *current, QTreeWidgetItem *previous)
{
    // dynamic_cast skips items that are not KeyedNode; previous is nullptr when the first node
    // becomes current.
    if (auto *node = dynamic_cast<KeyedNode *>(previous))
        node->showSelected(false);
    if (auto *node = dynamic_cast<KeyedNode *>(current))
        node->showSelected(true);
}

void KeyedTree::setDropHighlight(QTreeWidgetItem *node)
{
    // The previous mark is removed before the new one is set, so at most one node carries the
    // highlight colours. Setting a role to an empty variant makes the node fall back to the view's
    // palette.
    if (node == m_dropHighlight)
        return;
    if (m_dropHighlight) {
        m_dropHighlight->setData(0, Qt::BackgroundRole, QVariant());
        m_dropHighlight->setData(0, Qt::ForegroundRole, QVariant());
    }
    m_dropHighlight = node;
    if (node) {
        node->setData(0, Qt::BackgroundRole, palette().brush(QPalette::Highlight));
        node->setData(0, Qt::ForegroundRole, palette().brush(QPalette::HighlightedText));
    }
}

void KeyedTree::dragLeaveEvent(QDragLeaveEvent *event)
{
    // Leaving the tree during a drag removes the mark, so no node stays highlighted as a target.
    setDropHighlight(nullptr);
    event->accept();
}

void KeyedTree::rebuildIfAnyGone(const std::function<bool(const QTreeWidgetItem *)> &gone,
                                 const std::function<void()> &rebuild)
{
    bool any = false;
    // The scan stops at the first node for which gone holds.
    for (int index = 1; index <= nodeCount() && !any; ++index)
        if (const QTreeWidgetItem *n = node(index))
            any = gone(n);
    if (!any)
        return;
    // The key is kept rather than the pointer because rebuild may replace every item. A selected
    // key with no node after the rebuild finds nothing, and the rebuilt tree's own selection
    // stays.
    const QString selected = nodeKey(selectedNode());
    rebuild();
    if (QTreeWidgetItem *again = nodeByKey(selected))
        selectNode(again);
}

void KeyedTree::rebuildKeepingView(const std::function<void()> &rebuild)
{
    const QTreeWidgetItem *selected = selectedNode();
    const QString selectedKey = nodeKey(selected);
    // Only nodes with children are recorded, since a leaf has no open state. A key in neither set
    // keeps whatever state rebuild gave it.
    QSet<QString> open;
    QSet<QString> closed;
    for (const QTreeWidgetItem *n : qAsConst(m_nodes))
        if (n->childCount() > 0)
            (n->isExpanded() ? open : closed).insert(nodeKey(n));
    const int top = verticalScrollBar()->value();
    const int left = horizontalScrollBar()->value();

    rebuild();

    for (QTreeWidgetItem *n : qAsConst(m_nodes)) {
        const QString key = nodeKey(n);
        if (open.contains(key))
            n->setExpanded(true);
        else if (closed.contains(key))
            n->setExpanded(false);
    }
    // When nothing was selected before, the selection is cleared rather than left to whatever
    // rebuild made current.
    QTreeWidgetItem *again = selected ? nodeByKey(selectedKey) : nullptr;
    if (again)
        selectNode(again);
    else
        clearSelection();
    // The scroll positions are put back last, after nodes are opened and closed, because that
    // changes the ranges the values must fit into.
    verticalScrollBar()->setValue(top);
    horizontalScrollBar()->setValue(left);
}
