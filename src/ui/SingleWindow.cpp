/*
 * Implements the bring-to-front check that openMaximised relies on.
 */
#include "SingleWindow.h"

#include <QWidget>

namespace SingleWindow
{

bool bringToFront(QWidget *window)
{
    if (!window || !window->isVisible())
        return false;
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
    return true;
}

} // namespace SingleWindow
