#pragma once

class QWidget;

// The modeless windows exist once: opening one that is already open brings it to the front.
namespace SingleWindow
{

// True when `window` is open; it is then restored if minimised, raised and activated. A window
// that was closed but not yet deleted does not count as open.
bool bringToFront(QWidget *window);

} // namespace SingleWindow
