#include "IconList.h"

#include "CaptionDelegate.h"
#include "WorkProgress.h"

#include <QItemSelectionModel>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <charconv>
#include <utility>

IconListModel::IconListModel(QObject *parent) : QAbstractListModel(parent) {}

QString IconListModel::keyOf(qint32 id)
{
    // One allocation: made for every entry that is asked for its key.
    char text[16] = {'V'};
    const auto end = std::to_chars(text + 1, text + sizeof text, id).ptr;
    return QString::fromLatin1(text, end - text);
}

void IconListModel::setEntries(QVector<qint32> ids, TextFetcher fetcher, int count,
                               IdReader readIds, Counter counter)
{
    beginResetModel();
    m_ids = std::move(ids);
    const bool uncounted = readIds && counter && count < 0;
    m_count = uncounted ? -1 : readIds ? std::max<int>(count, m_ids.size()) : m_ids.size();
    m_fetcher = std::move(fetcher);
    m_readIds = std::move(readIds);
    m_counter = uncounted ? std::move(counter) : Counter();
    m_texts.clear();
    m_shown = 0;
    ++m_generation;
    m_icons.clear();
    const int first = std::min<int>(kBatch, m_ids.size());
    m_texts.resize(first);
    if (m_fetcher && first > 0)
        m_fetcher(m_ids.constData(), m_texts.data(), first);
    m_shown = first;
    endResetModel();
}

void IconListModel::countEntries()
{
    if (m_count >= 0)
        return;
    int count = 0;
    const Counter counter = std::exchange(m_counter, Counter());
    const bool read = counter(&count);
    if (read && count >= m_ids.size()) {
        m_count = count;
        Q_EMIT counted(m_count);
        return;
    }
    // What is listed stays as it was read (the counter has told why it could not count); fewer
    // than were read: the list changed since, and whoever filled it is told to fill it again.
    m_count = m_ids.size();
    if (read)
        Q_EMIT changedSinceFilled();
}

int IconListModel::listedCount()
{
    countEntries();
    return m_count;
}

bool IconListModel::readAllIds()
{
    countEntries();
    if (m_ids.size() >= m_count)
        return true;
    QVector<qint32> all;
    const IdReader read = std::exchange(m_readIds, IdReader());
    const bool agrees = read && read(&all) && all.size() == m_count &&
                        std::equal(m_ids.cbegin(), m_ids.cend(), all.cbegin());
    if (agrees) {
        m_ids = std::move(all);
        return true;
    }
    // What is listed stays as it was read; whoever filled the list is told to fill it again.
    m_count = m_ids.size();
    Q_EMIT changedSinceFilled();
    return false;
}

qint32 IconListModel::entryId(int row)
{
    if (row >= m_ids.size())
        readAllIds();
    // 0 for a row that the list lost while it was read: it no longer lists what it counted.
    return row >= 0 && row < m_ids.size() ? m_ids.at(row) : 0;
}

QVector<qint32> IconListModel::entryIds()
{
    readAllIds();
    return m_ids;
}

void IconListModel::fetchUpTo(int row)
{
    if (row < m_shown)
        return;
    countEntries();
    if (m_shown >= m_count)
        return;
    int end = std::min<int>(m_count, (row / kBatch + 1) * kBatch);
    if (end > m_ids.size() && !readAllIds())
        end = std::min<int>(end, m_ids.size());
    if (end <= m_shown)
        return;
    m_texts.resize(end);
    if (m_fetcher)
        m_fetcher(m_ids.constData() + m_shown, m_texts.data() + m_shown, end - m_shown);
    beginInsertRows(QModelIndex(), m_shown, end - 1);
    m_shown = end;
    endInsertRows();
}

void IconListModel::fetchAll()
{
    fetchUpTo(listedCount() - 1);
}

bool IconListModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && (m_count < 0 || m_shown < m_count);
}

void IconListModel::fetchMore(const QModelIndex &parent)
{
    if (!parent.isValid())
        fetchUpTo(m_shown);
}

QPixmap IconListModel::icon(int row) const
{
    if (row < 0 || row >= m_ids.size())
        return {};
    const qint32 id = m_ids.at(row);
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
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return m_texts.at(index.row());
    case Qt::DecorationRole:
        return icon(index.row());
    case KeyRole:
        return keyOf(m_ids.at(index.row()));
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
    // A list not on screen is not painted: it is counted as soon as the filling is done.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        if (!isVisible())
            countSoon();
    });
}

void IconList::countSoon()
{
    if (m_model->isCounted())
        return;
    QTimer::singleShot(0, this, [this, generation = m_model->generation()] {
        if (m_model->generation() == generation)
            m_model->listedCount();
    });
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
    // The first screen of a long list is shown before its entries are counted.
    countSoon();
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
    return m_model->entryText(row);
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
    // The count is asked again each time: a list found changed while it is read ends early.
    while (m_model->generation() == generation && m_model->rowCount() < m_model->listedCount()) {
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
