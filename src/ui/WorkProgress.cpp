#include "WorkProgress.h"

#include "Placement.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace
{
Progress g_answer;
int g_showAfter = 500;
constexpr int kEventsEvery = 30; // milliseconds between two turns of the event loop
} // namespace

WorkProgress::WorkProgress(QWidget *parent, const QString &label, bool cancellable)
    : m_parent(parent), m_label(label), m_cancellable(cancellable)
{
    m_started.start();
    m_lastEvents.start();
}

WorkProgress::~WorkProgress()
{
    delete m_dialog;
}

bool WorkProgress::step(int done, int total)
{
    // Work past the point where it can stop goes on stepping after a late Cancel: it is still
    // served below, but its dialog, which the Cancel hid, stays as it is.
    if (g_answer && !g_answer(done, total))
        m_cancelled = m_cancelled || m_cancellable;
    if (!m_cancelled && !m_dialog && m_started.elapsed() >= g_showAfter && done < total) {
        // A window of its own: the window doing the work is disabled while it works, and a child
        // of it would be too, Cancel included.
        m_dialog = new QProgressDialog(
            m_label,
            m_cancellable ? QCoreApplication::translate("WorkProgress", "取消") : QString(), 0,
            total);
        m_dialog->setObjectName(QStringLiteral("workProgress"));
        m_dialog->setWindowTitle(QStringLiteral("KELSAR"));
        m_dialog->setWindowModality(Qt::ApplicationModal);
        if (m_parent)
            centreOnOwner(m_dialog, m_parent->window());
        m_dialog->setMinimumDuration(0);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->show();
    }
    if (m_dialog && !m_cancelled) {
        m_dialog->setMaximum(total);
        m_dialog->setValue(done);
        if (m_cancellable && m_dialog->wasCanceled())
            m_cancelled = true;
    }
    // The windows are painted and the pointer answers while the work goes on.
    if (m_lastEvents.elapsed() >= kEventsEvery) {
        QCoreApplication::processEvents();
        m_lastEvents.restart();
    }
    return !m_cancelled;
}

void WorkProgress::setAnswer(const Progress &answer)
{
    g_answer = answer;
}

int WorkProgress::showAfter()
{
    return g_showAfter;
}

void WorkProgress::setShowAfter(int milliseconds)
{
    g_showAfter = milliseconds;
}
