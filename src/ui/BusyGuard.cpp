#include "BusyGuard.h"

#include <QApplication>

BusyGuard::BusyGuard(QWidget *window) : m_window(window)
{
    if (m_window) {
        m_focus = m_window->focusWidget();
        m_wasEnabled = m_window->isEnabled();
        m_window->setEnabled(false);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyGuard::~BusyGuard()
{
    QApplication::restoreOverrideCursor();
    if (!m_window)
        return;
    m_window->setEnabled(m_wasEnabled);
    // Only within this window: a window that the handler opened keeps the focus it took.
    QWidget *now = QApplication::focusWidget();
    if (m_focus && m_focus != now && (!now || now->window() == m_window->window()) &&
        m_focus->isEnabled() && m_focus->isVisible())
        m_focus->setFocus(Qt::OtherFocusReason);
}
