#pragma once

#include <QPointer>
#include <QWidget>

// Disables a window and shows the busy pointer for as long as it lives; both come back on
// every path out of the scope, also an early return, and so does the keyboard focus, which
// disabling the window would otherwise hand to whatever control takes it next.
class BusyGuard
{
public:
    explicit BusyGuard(QWidget *window);
    ~BusyGuard();
    BusyGuard(const BusyGuard &) = delete;
    BusyGuard &operator=(const BusyGuard &) = delete;

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
    bool m_wasEnabled = true;
};
