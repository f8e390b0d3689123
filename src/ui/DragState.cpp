#include "DragState.h"

#include "Icons.h"

#include <QDrag>
#include <QMimeData>
#include <QWidget>

DragState::DragState()
{
    beginDrag = [this](QWidget *source, const QPixmap &dragIcon) {
        auto *drag = new QDrag(source);
        auto *data = new QMimeData;
        // The drag carries no data of its own: targets read the list's selection at drop time.
        data->setData(QString::fromLatin1(mimeType()), mstrDragSource.toUtf8());
        drag->setMimeData(data);
        // The pointer itself tells whether the place under it takes the drop: the may-drop
        // picture where a target accepts, the may-not-drop picture elsewhere.
        drag->setDragCursor(dragIcon, Qt::MoveAction);
        drag->setDragCursor(dragIcon, Qt::CopyAction);
        drag->setDragCursor(Icons::dragImage(2), Qt::IgnoreAction);
        drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    };
}

const char *DragState::mimeType()
{
    return "application/x-kelsar-drag";
}
