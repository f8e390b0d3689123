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
#include <QMenu>
#include <QMouseEvent>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

ItemList::ItemList(DragState *dragState, QWidget *parent) : IconList(parent), m_dragState(dragState)
{
    setObjectName(QStringLiteral("lvListView"));
    entries()->setIconLoader(&ItemList::loadIcon);
    dragState->draggedItemIds = [this] { return selectedItemIds(); };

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

bool ItemList::mShowListView(QString *error)
{
    entries()->setEntries({});
    if (mMain::gstrListSql.isEmpty()) {
        Q_EMIT statusMessage(tr("Root category!"));
        return true;
    }
    const bool fromCategory = mMain::gstrListOwner == mMain::kOwnerCategory;
    // The rows go straight into the entries as they are read.
    QVector<ListEntry> list;
    QSet<qint32> seen;
    int rows = 0;
    int idColumn = -1;
    int nameColumn = -1;
    QSqlError failure;
    const bool read = ReadRows(
        ListStatements::shownColumns(mMain::gstrListSql, fromCategory),
        [&](const QSqlQuery &row) {
            if (rows++ == 0) {
                const QSqlRecord fields = row.record();
                idColumn = fields.indexOf(fromCategory ? QStringLiteral("item_id")
                                                       : QStringLiteral("tpi_itemid"));
                nameColumn = fields.indexOf(QStringLiteral("item_name"));
            }
            const qint32 id = row.value(idColumn).toInt();
            if (seen.contains(id)) // keys are unique: one entry per item
                return;
            seen.insert(id);
            list.append({id, fromCategory ? row.value(nameColumn).toString() : QString()});
        },
        &failure);
    if (!read) {
        if (error)
            *error = DbMessage::forRead(failure);
        return false;
    }
    if (rows == 0) {
        Q_EMIT statusMessage(tr("Record not found!"));
        return true;
    }
    Q_EMIT statusMessage(tr("Current record count:") + QString::number(rows));
    // A template's placements name their items by id only.
    if (!fromCategory) {
        for (ListEntry &entry : list)
            entry.text = mMain::GetItemName(entry.id);
    }
    entries()->setEntries(std::move(list));
    return true;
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
