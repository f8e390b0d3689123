#include "IconList.h"

#include "CaptionDelegate.h"
#include "WorkProgress.h"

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

void IconListModel::setEntries(QVector<ListEntry> entries, TextFetcher fetcher)
{
    beginResetModel();
    m_entries = std::move(entries);
    m_fetcher = std::move(fetcher);
    m_shown = 0;
    ++m_generation;
    m_icons.clear();
    // Without a fetcher every text is already there and nothing is gained by holding back.
    const int first = m_fetcher ? std::min<int>(kBatch, m_entries.size()) : m_entries.size();
    if (m_fetcher && first > 0)
        m_fetcher(m_entries.data(), first);
    m_shown = first;
    endResetModel();
}

void IconListModel::fetchUpTo(int row)
{
    if (row < m_shown || m_shown >= m_entries.size())
        return;
    const int end = std::min<int>(m_entries.size(), (row / kBatch + 1) * kBatch);
    if (m_fetcher)
        m_fetcher(m_entries.data() + m_shown, end - m_shown);
    beginInsertRows(QModelIndex(), m_shown, end - 1);
    m_shown = end;
    endInsertRows();
}

void IconListModel::fetchAll()
{
    fetchUpTo(m_entries.size() - 1);
}

bool IconListModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_shown < m_entries.size();
}

void IconListModel::fetchMore(const QModelIndex &parent)
{
    if (!parent.isValid())
        fetchUpTo(m_shown);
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
    return parent.isValid() ? 0 : m_shown;
}

QVariant IconListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown)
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

QStyleOptionViewItem IconList::currentCaptionOption(QModelIndex *index) const
{
    QStyleOptionViewItem option;
    *index = currentIndex();
    if (!index->isValid() || !selectionModel()->isSelected(*index)) {
        *index = QModelIndex();
        return option;
    }
    initViewItemOption(&option);
    option.rect = visualRect(*index);
    option.state |= QStyle::State_Selected;
    if (hasFocus())
        option.state |= QStyle::State_HasFocus;
    return option;
}

void IconList::paintEvent(QPaintEvent *event)
{
    QListView::paintEvent(event);
    // The selected current entry shows its whole caption over whatever lies below it. The
    // entries after it are painted later and would cover that caption, so it is drawn once
    // more, on top.
    QModelIndex index;
    const QStyleOptionViewItem option = currentCaptionOption(&index);
    const auto *delegate = qobject_cast<CaptionDelegate *>(itemDelegate());
    if (!index.isValid() || !delegate)
        return;
    const QRect drawn = option.rect.united(delegate->captionRect(option, index));
    if (!drawn.intersects(viewport()->rect()))
        return;
    QPainter painter(viewport());
    delegate->paint(&painter, option, index);
}

QModelIndex IconList::indexAt(const QPoint &point) const
{
    // The whole caption of the current entry lies on top: a press on it is a press on that
    // entry, also where it reaches below its place.
    QModelIndex current;
    const QStyleOptionViewItem option = currentCaptionOption(&current);
    const auto *delegate = qobject_cast<CaptionDelegate *>(itemDelegate());
    if (current.isValid() && delegate && !option.rect.contains(point) &&
        delegate->captionRect(option, current).adjusted(-1, 0, 1, 1).contains(point))
        return current;
    return QListView::indexAt(point);
}

void IconList::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QListView::selectionChanged(selected, deselected);
    // A whole caption reaches beyond its entry: it comes and goes with the whole view.
    viewport()->update();
}

void IconList::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QListView::currentChanged(current, previous);
    viewport()->update();
}

QString IconList::entryText(int row) const
{
    m_model->fetchUpTo(row);
    return m_model->entry(row).text;
}

bool IconList::isEntrySelected(int row) const
{
    return selectionModel()->isSelected(m_model->index(row));
}

void IconList::setEntrySelected(int row, bool selected)
{
    m_model->fetchUpTo(row);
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

bool IconList::fetchAllEntries()
{
    const int total = m_model->listedCount();
    if (total - m_model->rowCount() <= 4 * IconListModel::kBatch) {
        m_model->fetchAll();
        return true;
    }
    const int generation = m_model->generation();
    WorkProgress progress(this, tr("Reading the list..."), false);
    constexpr int kStep = 20 * IconListModel::kBatch;
    while (m_model->generation() == generation && m_model->rowCount() < total) {
        m_model->fetchUpTo(std::min(total, m_model->rowCount() + kStep) - 1);
        progress.step(m_model->rowCount(), total);
    }
    return m_model->generation() == generation;
}

void IconList::selectAll()
{
    if (fetchAllEntries())
        QListView::selectAll();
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
