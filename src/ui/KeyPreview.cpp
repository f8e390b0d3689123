#include "KeyPreview.h"

#include <QKeyEvent>
#include <QWidget>

KeyPreview::KeyPreview(QWidget *window, Handler handler)
    : QObject(window), m_window(window), m_handler(std::move(handler))
{
    window->installEventFilter(this);
    const QList<QWidget *> children = window->findChildren<QWidget *>();
    for (QWidget *child : children)
        child->installEventFilter(this);
}

bool KeyPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // A key the control ignores travels on to its parents; only the first receiver, the
    // focused control, may act on it, or one press would count twice.
    QWidget *first = m_window->focusWidget() ? m_window->focusWidget() : m_window;
    if (watched != first)
        return false;
    return m_handler(static_cast<QKeyEvent *>(event));
}
