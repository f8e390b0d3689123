/*
 * Centres dialogs by moving the top left corner of their frame, either on the centre of the
 * owner's window or on the centre of a screen's free area.
 */
#include "Placement.h"

#include <QRect>
#include <QScreen>
#include <QWidget>

namespace
{

// Moves the dialog's frame so that its centre is `centre`, kept inside the screen's free area.
void centreAt(QWidget *dialog, const QPoint &centre, const QScreen *screen)
{
    QRect frame(QPoint(), dialog->size());
    frame.moveCenter(centre);
    if (screen) {
        const QRect available = screen->availableGeometry();
        // Right and bottom are clamped first, then left and top. A dialog larger than the free
        // area therefore keeps its top left on screen: a 900-wide frame on an area spanning x 0 to
        // 799 is moved to end at 799, then its left edge is pushed back to 0.
        frame.moveRight(qMin(frame.right(), available.right()));
        frame.moveBottom(qMin(frame.bottom(), available.bottom()));
        frame.moveLeft(qMax(frame.left(), available.left()));
        frame.moveTop(qMax(frame.top(), available.top()));
    }
    dialog->move(frame.topLeft());
}

} // namespace

void centreOnOwner(QWidget *dialog, QWidget *owner)
{
    // A null owner leaves the dialog where it is.
    if (!owner)
        return;
    QWidget *window = owner->window();
    centreAt(dialog, window->frameGeometry().center(), window->screen());
}

void centreOnScreen(QWidget *dialog, QWidget *owner)
{
    const QScreen *screen = owner ? owner->window()->screen() : dialog->screen();
    if (screen)
        centreAt(dialog, screen->availableGeometry().center(), screen);
}
