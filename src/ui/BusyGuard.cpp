#include "BusyGuard.h"

#include <QApplication>

BusyGuard::BusyGuard(QWidget *window) : m_window(window)
{
    if (m_window) {
        m_wasEnabled = m_window->isEnabled();
        m_window->setEnabled(false);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyGuard::~BusyGuard()
{
    QApplication::restoreOverrideCursor();
    if (m_window)
        m_window->setEnabled(m_wasEnabled);
}
