#include "ItemList.h"

#include "core/Catalogue.h"
#include "core/DbMessage.h"
#include "core/Globals.h"
#include "core/ListStatements.h"
#include "core/PictureStore.h"
#include "core/Recordset.h"
#include "ui/DragState.h"
#include "ui/Icons.h"

#include <QApplication>
#include <QHash>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSet>
#include <QSqlQuery>
#include <QTimer>

#include <algorithm>

ItemList::ItemList(DragState *dragState, QWidget *parent) : IconList(parent), m_dragState(dragState)
{
    setObjectName(QStringLiteral("lvListView"));
    entries()->setIconLoader(&ItemList::loadIcon);
    dragState->draggedItemIds = [this] { return selectedItemIds(); };
    connect(entries(), &IconListModel::counted, this, [this](int count) {
        Q_EMIT statusMessage(tr("Current record count:") + QString::number(count));
    });
    // Filled again with every id read at once, so that a list that keeps changing while it is
    // read is not refilled again and again.
    connect(entries(), &IconListModel::changedSinceFilled, this, [this] {
        QTimer::singleShot(0, this, [this] {
            QString error;
            if (!refillKeepingView(&error, true))
                Q_EMIT statusMessage(tr("The list could not be filled. ") + error);
        });
    });

    mnuLvRightMenu = new QMenu(this);
    mnuLvRightMenu->setObjectName(QStringLiteral("mnuLvRightMenu"));
    mnuLvCut = mnuLvRightMenu->addAction(tr("剪接"));
    mnuLvCopy = mnuLvRightMenu->addAction(tr("拷贝"));
    mnulvPaste = mnuLvRightMenu->addAction(tr("粘贴"));
    mnuLvRightMenu->addSeparator();
    mnuLvDelete = mnuLvRightMenu->addAction(tr("删除"));
    mnuLvSelectAll = mnuLvRightMenu->addAction(tr("全选"));
    // Enabled by the main window's edit-menu rules once a list has been filled.
    for (QAction *a : mnuLvRightMenu->actions())
        a->setEnabled(false);
    // Always offered: an empty list is said to be empty when the export is chosen.
    mnuLvRightMenu->addSeparator();
    mnuLvExport = mnuLvRightMenu->addAction(tr("导出.."));
    mnuLvExport->setObjectName(QStringLiteral("mnuLvExport"));
}

QVector<qint32> ItemList::selectedItemIds() const
{
    QVector<qint32> ids;
    for (const int row : selectedRows())
        ids.append(entryId(row));
    return ids;
}

// The small picture of an item, or the stock picture when it has none or it cannot be read.
QPixmap ItemList::loadIcon(qint32 itemId)
{
    QImage image = PictureStore::readSmall(itemId);
    if (image.isNull())
        return Icons::fixSmallPicture(2);
    if (image.width() > 64 || image.height() > 64)
        image = image.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return QPixmap::fromImage(image);
}

namespace
{
// A list's ids with each item once, as list keys are unique, in their first places.
void keepFirstOfEach(QVector<qint32> *ids)
{
    QSet<qint32> seen;
    seen.reserve(ids->size());
    ids->erase(std::remove_if(ids->begin(), ids->end(),
                              [&seen](qint32 id) {
                                  const bool again = seen.contains(id);
                                  seen.insert(id);
                                  return again;
                              }),
               ids->end());
}
} // namespace

bool ItemList::mShowListView(QString *error)
{
    return fill(false, error);
}

bool ItemList::fill(bool wholeAtOnce, QString *error)
{
    entries()->setEntries({});
    if (mMain::gstrListSql.isEmpty()) {
        Q_EMIT statusMessage(tr("Root category!"));
        return true;
    }
    const QString sql = mMain::gstrListSql;
    const bool fromCategory = mMain::gstrListOwner == mMain::kOwnerCategory;
    // A template's placements name each item once; a statement over the item table lists each
    // item once.
    const auto readIds = [fromCategory](const QString &statement, QVector<qint32> *ids,
                                        QSqlError *failure) {
        if (!ReadIds(statement, ids, failure))
            return false;
        if (!fromCategory)
            keepFirstOfEach(ids);
        return true;
    };
    // The press reads the ids of the first batch only: the first screen waits on nothing more.
    // When there are more, they are counted once that screen is painted (a search that matches
    // most of 200,000 items reads them all to count them), and the other ids are read, in list
    // order, when the list is scrolled beyond the first batch (or an entry there is asked for);
    // the names are read by id a batch at a time as the list scrolls to them. No statement stays
    // open in between.
    QVector<qint32> ids;
    QSqlError failure;
    const bool read =
        wholeAtOnce
            ? readIds(ListStatements::shownIds(sql, fromCategory), &ids, &failure)
            : ReadIds(ListStatements::firstShownIds(sql, fromCategory, IconListModel::kBatch), &ids,
                      &failure);
    if (!read) {
        if (error)
            *error = DbMessage::forRead(failure);
        return false;
    }
    // Counted before its repeats are dropped: a full batch may have more behind it.
    const bool whole = wholeAtOnce || ids.size() < IconListModel::kBatch;
    if (!wholeAtOnce && !fromCategory)
        keepFirstOfEach(&ids);
    if (whole && ids.isEmpty()) {
        Q_EMIT statusMessage(tr("Record not found!"));
        return true;
    }
    // Until it is counted, the count of the list before is not shown.
    Q_EMIT statusMessage(whole ? tr("Current record count:") + QString::number(ids.size())
                               : QString());
    const auto readFailed = [this](const QSqlError &failure) {
        Q_EMIT statusMessage(tr("The list could not be filled. ") + DbMessage::forRead(failure));
        return false;
    };
    const auto readAll = [readFailed, readIds, sql, fromCategory](QVector<qint32> *all) {
        QSqlError failure;
        return readIds(ListStatements::shownIds(sql, fromCategory), all, &failure) ||
               readFailed(failure);
    };
    const auto count = [readFailed, sql, fromCategory](int *rows) {
        QVector<qint32> counted;
        QSqlError failure;
        if (!ReadIds(ListStatements::shownCount(sql, fromCategory), &counted, &failure) ||
            counted.size() != 1)
            return readFailed(failure);
        *rows = counted.first();
        return true;
    };
    const int rows = whole ? int(ids.size()) : -1;
    entries()->setEntries(
        std::move(ids),
        [this](const qint32 *batch, QString *names, int count) { readNames(batch, names, count); },
        rows, whole ? IconListModel::IdReader() : readAll,
        whole ? IconListModel::Counter() : count);
    return true;
}

// The names of a batch of entries, read by id. An item deleted since the press keeps its place
// with no name, as a template's placement of a deleted item does.
void ItemList::readNames(const qint32 *batch, QString *names, int count)
{
    constexpr int kIdsPerStatement = 1000;
    for (int first = 0; first < count; first += kIdsPerStatement) {
        const int n = std::min(kIdsPerStatement, count - first);
        const QVector<qint32> ids(batch + first, batch + first + n);
        QHash<qint32, QString> found;
        found.reserve(n);
        QSqlError failure;
        if (!ReadRows(
                ListStatements::itemNames(ids),
                [&](const QSqlQuery &row) {
                    found.insert(row.value(0).toInt(), row.value(1).toString());
                },
                &failure)) {
            Q_EMIT statusMessage(tr("The list could not be filled. ") +
                                 DbMessage::forRead(failure));
            return;
        }
        for (int i = 0; i < n; ++i)
            names[first + i] = found.value(ids.at(i));
    }
}

void ItemList::mousePressEvent(QMouseEvent *event)
{
    // A press on empty space deselects; the double click that it may begin still opens the
    // entry that was selected before it.
    m_entryBeforePress = selectedEntry();
    IconList::mousePressEvent(event);
    m_pressPos = event->position().toPoint();
    m_dragStarted = false;
    mitmListDown = hitTest(m_pressPos);
    m_dragState->mstrDragSource = DragSource::kList;
}

void ItemList::mouseMoveEvent(QMouseEvent *event)
{
    const Qt::MouseButtons b = event->buttons();
    if ((b != Qt::LeftButton && b != Qt::RightButton) || mitmListDown < 0) {
        // Lets a press on empty space draw the rubber band.
        IconList::mouseMoveEvent(event);
        return;
    }
    if (m_dragStarted || (event->position().toPoint() - m_pressPos).manhattanLength() <
                             QApplication::startDragDistance())
        return;
    m_dragStarted = true;
    m_dragState->mintDragButton = b == Qt::LeftButton ? 1 : 2;
    m_dragState->beginDrag(this, Icons::dragImage(1));
}

void ItemList::mouseReleaseEvent(QMouseEvent *event)
{
    IconList::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton)
        mnuLvRightMenu->popup(viewport()->mapToGlobal(event->position().toPoint()));
}

void ItemList::mouseDoubleClickEvent(QMouseEvent *event)
{
    int row = selectedEntry();
    if (row < 0 && hitTest(event->position().toPoint()) < 0 && m_entryBeforePress < entryCount())
        row = m_entryBeforePress;
    if (row >= 0 && row < entryCount()) {
        mMain::glngItemId = entryId(row);
        Q_EMIT itemOpenRequested();
    }
}

bool ItemList::refillKeepingView(QString *error, bool wholeAtOnce)
{
    const QVector<qint32> selected = selectedItemIds();
    const QSet<qint32> wasSelected(selected.cbegin(), selected.cend());
    const qint32 current = currentIndex().isValid() ? entryId(currentIndex().row()) : 0;
    const int top = verticalScrollBar()->value();
    const int left = horizontalScrollBar()->value();
    const bool filled = fill(wholeAtOnce, error);
    for (int row = 0; row < entryCount(); ++row) {
        const qint32 id = entryId(row);
        if (id == current)
            selectionModel()->setCurrentIndex(entries()->index(row, 0),
                                              QItemSelectionModel::NoUpdate);
        if (wasSelected.contains(id))
            setEntrySelected(row, true);
    }
    verticalScrollBar()->setValue(top);
    horizontalScrollBar()->setValue(left);
    return filled;
}
