/*
 * Runs a callback once after a window's first paint: a filter object owned by the window sees the
 * first Paint event, removes itself and queues the callback.
 */
#include "FirstPaint.h"

#include <QEvent>
#include <QWidget>

namespace
{

class FirstPaint : public QObject
{
public:
    FirstPaint(QWidget *window, std::function<void()> then)
        : QObject(window), m_then(std::move(then))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued, so that the paint and its flush to the screen come first.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // Moved out before deleteLater, so the callback runs from a local copy
                    // whatever happens to the filter.
                    const std::function<void()> then = std::move(m_then);
                    deleteLater();
                    then();
                },
                Qt::QueuedConnection);
        }
        // The paint itself always goes on as usual.
        return false;
    }

private:
    std::function<void()> m_then;
};

} // namespace

void afterFirstPaint(QWidget *window, std::function<void()> then)
{
    // Parented to the window, the filter and its callback go with it if the window is destroyed
    // before it paints.
    window->installEventFilter(new FirstPaint(window, std::move(then)));
}
