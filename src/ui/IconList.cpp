#include "IconList.h"

#include "CaptionDelegate.h"

#include <QItemSelectionModel>
#include <QPainter>
#include <algorithm>
#include <charconv>

IconListModel::IconListModel(QObject *parent) : QAbstractListModel(parent) {}

QString IconListModel::keyOf(qint32 id)
{
    // One allocation: made for every entry that is asked for its key.
    char text[16] = {'V'};
    const auto end = std::to_chars(text + 1, text + sizeof text, id).ptr;
    return QString::fromLatin1(text, end - text);
}

void IconListModel::setEntries(QVector<ListEntry> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    m_icons.clear();
    endResetModel();
}

QPixmap IconListModel::icon(int row) const
{
    if (row < 0 || row >= m_entries.size())
        return {};
    const qint32 id = m_entries.at(row).id;
    if (const QPixmap *cached = m_icons.object(id))
        return *cached;
    const QPixmap loaded = m_loader ? m_loader(id) : QPixmap();
    m_icons.insert(id, new QPixmap(loaded));
    return loaded;
}

int IconListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_entries.size();
}

QVariant IconListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const ListEntry &e = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return e.text;
    case Qt::DecorationRole:
        return icon(index.row());
    case KeyRole:
        return keyOf(e.id);
    default:
        return {};
    }
}

IconList::IconList(QWidget *parent) : QListView(parent), m_model(new IconListModel(this))
{
    setModel(m_model);
    setViewMode(QListView::IconMode);
    setIconSize(QSize(64, 64));
    // Wide enough for a name of 25 Latin characters on the two caption lines.
    setGridSize(QSize(124, 64 + 4 * 2 + 2 * fontMetrics().height() + 4));
    setItemDelegate(new CaptionDelegate(this));
    setUniformItemSizes(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setWordWrap(true);
    setTextElideMode(Qt::ElideRight);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
}

void IconList::paintEvent(QPaintEvent *event)
{
    QListView::paintEvent(event);
    // A selected entry shows its whole caption over whatever lies below it. The entries after it
    // are painted later and would cover that caption, so the selected entries in view (or just
    // above it, whose captions may reach into it) are drawn once more, on top.
    const QItemSelection selection = selectionModel()->selection();
    if (selection.isEmpty())
        return;
    const QRect reach = viewport()->rect().adjusted(0, -gridSize().height(), 0, 0);
    const auto rectOf = [this](int row) { return visualRect(m_model->index(row)); };
    QPainter painter(viewport());
    for (const QItemSelectionRange &range : selection) {
        // Entries fill the grid row by row, so their tops only grow with the row: the first one
        // in reach is found by halving, not by looking at every selected entry (select all).
        int first = range.top();
        for (int last = range.bottom(); first < last;) {
            const int middle = first + (last - first) / 2;
            if (rectOf(middle).bottom() < reach.top())
                first = middle + 1;
            else
                last = middle;
        }
        for (int row = first; row <= range.bottom(); ++row) {
            const QModelIndex index = m_model->index(row);
            QStyleOptionViewItem option;
            initViewItemOption(&option);
            option.rect = visualRect(index);
            if (option.rect.top() > reach.bottom())
                break;
            if (!option.rect.intersects(reach))
                continue;
            option.state |= QStyle::State_Selected;
            if (index == currentIndex() && hasFocus())
                option.state |= QStyle::State_HasFocus;
            itemDelegate()->paint(&painter, option, index);
        }
    }
}

bool IconList::isEntrySelected(int row) const
{
    return selectionModel()->isSelected(m_model->index(row));
}

void IconList::setEntrySelected(int row, bool selected)
{
    selectionModel()->select(m_model->index(row), selected ? QItemSelectionModel::Select
                                                           : QItemSelectionModel::Deselect);
}

QVector<int> IconList::selectedRows() const
{
    QVector<int> rows;
    for (const QModelIndex &i : selectionModel()->selectedIndexes())
        rows.append(i.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

int IconList::hitTest(const QPoint &viewportPos) const
{
    const QModelIndex i = indexAt(viewportPos);
    return i.isValid() ? i.row() : -1;
}

int IconList::selectedEntry() const
{
    const QModelIndex current = currentIndex();
    if (current.isValid() && selectionModel()->isSelected(current))
        return current.row();
    const QVector<int> rows = selectedRows();
    return rows.isEmpty() ? -1 : rows.first();
}
