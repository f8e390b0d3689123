/*
 * Sends a ToolTip help event to a view's viewport and, if a tip then shows, returns its HTML as
 * plain text.
 */
#include "TreeTip.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>

QString tipAt(QAbstractItemView *view, const QPoint &viewportPos)
{
    QWidget *vp = view->viewport();
    QHelpEvent ask(QEvent::ToolTip, viewportPos, vp->mapToGlobal(viewportPos));
    QApplication::sendEvent(vp, &ask);
    if (!QToolTip::isVisible())
        return QString();
    QTextDocument shown;
    shown.setHtml(QToolTip::text());
    return shown.toPlainText();
}
