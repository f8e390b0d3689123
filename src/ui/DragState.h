#pragma once

#include <QPixmap>
#include <QString>
#include <QVector>

#include <functional>

class QWidget;

// The controls a drag can begin in, as mstrDragSource names them.
namespace DragSource
{
inline const QString kList = QStringLiteral("ListView");
inline const QString kCategoryTree = QStringLiteral("CategroyView");
inline const QString kTemplateTree = QStringLiteral("TemplateView");
} // namespace DragSource

// Where the current mouse press or drag began, shared by the list and the two trees:
// mstrDragSource is one of the DragSource names; mintDragButton 1 left, 2 right.
struct DragState {
    QString mstrDragSource;
    int mintDragButton = 0;

    // Begins the drag of a control with its drag picture. Real runs start a QDrag (which returns
    // when the drag ends); tests replace it so that no drag loop ever blocks them.
    std::function<void(QWidget *source, const QPixmap &dragIcon)> beginDrag;

    // The item ids of the list's selected entries, in list order, read by a drop target at the
    // moment of the drop. Set by the list.
    std::function<QVector<qint32>()> draggedItemIds = [] { return QVector<qint32>(); };

    DragState();
    static const char *mimeType();
};
