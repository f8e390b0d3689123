#include "Placement.h"

#include <QRect>
#include <QScreen>
#include <QWidget>

void centreOnOwner(QWidget *dialog, QWidget *owner)
{
    if (!owner)
        return;
    QWidget *window = owner->window();
    QRect frame(QPoint(), dialog->size());
    frame.moveCenter(window->frameGeometry().center());
    if (const QScreen *screen = window->screen()) {
        const QRect available = screen->availableGeometry();
        frame.moveRight(qMin(frame.right(), available.right()));
        frame.moveBottom(qMin(frame.bottom(), available.bottom()));
        frame.moveLeft(qMax(frame.left(), available.left()));
        frame.moveTop(qMax(frame.top(), available.top()));
    }
    dialog->move(frame.topLeft());
}
