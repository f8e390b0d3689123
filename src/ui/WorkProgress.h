#pragma once

#include "core/Progress.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

// The progress of work that can take longer than a second or two: a dialog appears once the work
// has run for half a second, the windows stay painted while it goes on (each step lets the event
// loop run), and Cancel is offered where stopping leaves a whole state.
class WorkProgress
{
public:
    WorkProgress(QWidget *parent, const QString &label, bool cancellable);
    ~WorkProgress();
    WorkProgress(const WorkProgress &) = delete;
    WorkProgress &operator=(const WorkProgress &) = delete;

    // `done` of `total` steps; false once the user has cancelled.
    bool step(int done, int total);
    Progress callback()
    {
        return [this](int done, int total) { return step(done, total); };
    }
    bool cancelled() const { return m_cancelled; }

    // Tests answer in place of the user: called at each step, false cancels. nullptr: the dialog.
    static void setAnswer(const Progress &answer);
    // How long work runs before its dialog shows (milliseconds); tests may shorten it.
    static int showAfter();
    static void setShowAfter(int milliseconds);

private:
    QPointer<QWidget> m_parent;
    QString m_label;
    bool m_cancellable;
    bool m_cancelled = false;
    QElapsedTimer m_started;
    QElapsedTimer m_lastEvents;
    QProgressDialog *m_dialog = nullptr;
};
