#pragma once

#include <QPointer>
#include <QWidget>

// The modeless windows exist once: opening one that is already open brings it to the front.
namespace SingleWindow
{

// True when `window` is open; it is then restored if minimised, raised and activated. A window
// that was closed but not yet deleted does not count as open.
bool bringToFront(QWidget *window);

// The open window of `slot` brought to the front, or a new one made, kept in `slot` and shown
// maximised; it is deleted when it closes.
template <class Window> Window *openMaximised(QPointer<Window> &slot, QWidget *owner)
{
    if (bringToFront(slot))
        return slot;
    slot = new Window(owner);
    slot->setAttribute(Qt::WA_DeleteOnClose);
    slot->showMaximized();
    return slot;
}

} // namespace SingleWindow
