#pragma once

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <utility>

// Told how far a long piece of work has got; answers false to stop it. Work that stops leaves a
// whole state: before its commit nothing has changed, after it the rest is done anyway.
using Progress = std::function<bool(int done, int total)>;

// True when the work goes on: no one asked, or the one asked did not say stop.
inline bool goOn(const Progress &progress, int done, int total)
{
    return !progress || progress(done, total);
}

// What work stopped before its commit says in *error: it changed nothing.
inline QString stoppedNothingChanged()
{
    return QCoreApplication::translate("Progress", "Cancelled: nothing was changed.");
}

// Counts the steps of one piece of work against its total for a Progress. Before the work's
// commit a step may stop it; the steps after the commit (picture files) are still told, so that
// the windows stay painted, but they go on whatever the answer: the change is made.
class ProgressSteps
{
public:
    ProgressSteps(Progress progress, int total) : m_progress(std::move(progress)), m_total(total) {}

    // One more step before the commit; false (with the sentence in *error) to stop.
    bool next(QString *error)
    {
        if (goOn(m_progress, m_done++, m_total))
            return true;
        if (error)
            *error = stoppedNothingChanged();
        return false;
    }
    // One more step after the commit.
    void nextAfterCommit()
    {
        if (m_progress)
            m_progress(m_done, m_total);
        ++m_done;
    }

private:
    Progress m_progress;
    int m_total;
    int m_done = 0;
};
