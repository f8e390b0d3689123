#include "DragState.h"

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
        drag->setPixmap(dragIcon);
        drag->setHotSpot(QPoint(dragIcon.width() / 2, dragIcon.height() / 2));
        drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    };
}

const char *DragState::mimeType()
{
    return "application/x-kelsar-drag";
}
