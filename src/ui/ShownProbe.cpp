#include "ShownProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>

namespace
{

class Probe : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued, so that the paint and its flush to the screen come first.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    std::fputs("shown\n", stdout);
                    std::fflush(stdout);
                    deleteLater();
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

namespace ShownProbe
{

void quitWhenShown(QWidget *window)
{
    window->installEventFilter(new Probe(window));
}

} // namespace ShownProbe
