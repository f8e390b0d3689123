#include "KeyedTree.h"

#include <QDragLeaveEvent>

namespace
{
enum Role { KeyRole = Qt::UserRole + 1, IndexRole, ImageRole, SelectedImageRole };
}

KeyedTree::KeyedTree(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setIconSize(QSize(16, 16));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setRootIsDecorated(true);
    connect(this, &QTreeWidget::currentItemChanged, this, &KeyedTree::showImages);
}

void KeyedTree::clearNodes()
{
    clear();
    m_nodes.clear();
    m_nextIndex = 1;
}

QTreeWidgetItem *KeyedTree::addNode(int parentIndex, const QString &key, const QString &text,
                                    int image, int selectedImage)
{
    auto *item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, KeyRole, key);
    item->setData(0, IndexRole, m_nextIndex);
    item->setData(0, ImageRole, image);
    item->setData(0, SelectedImageRole, selectedImage);
    item->setIcon(0, this->image(image));
    QTreeWidgetItem *parentNode = parentIndex == 0 ? nullptr : node(parentIndex);
    if (parentNode)
        parentNode->addChild(item);
    else
        addTopLevelItem(item);
    m_nodes.insert(m_nextIndex++, item);
    return item;
}

void KeyedTree::removeNode(int index)
{
    QTreeWidgetItem *item = node(index);
    if (!item)
        return;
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
    for (QTreeWidgetItem *n : m_nodes)
        if (nodeKey(n) == key)
            return n;
    return nullptr;
}

int KeyedTree::nodeIndex(const QTreeWidgetItem *node)
{
    return node ? node->data(0, IndexRole).toInt() : 0;
}

QString KeyedTree::nodeKey(const QTreeWidgetItem *node)
{
    return node ? node->data(0, KeyRole).toString() : QString();
}

void KeyedTree::selectNode(QTreeWidgetItem *node)
{
    setCurrentItem(node);
}

QIcon KeyedTree::image(int index) const
{
    return m_images.value(index - 1);
}

void KeyedTree::showImages(QTreeWidgetItem *current, QTreeWidgetItem *previous)
{
    if (previous)
        previous->setIcon(0, image(previous->data(0, ImageRole).toInt()));
    if (current)
        current->setIcon(0, image(current->data(0, SelectedImageRole).toInt()));
}

void KeyedTree::setDropHighlight(QTreeWidgetItem *node)
{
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
    setDropHighlight(nullptr);
    event->accept();
}
