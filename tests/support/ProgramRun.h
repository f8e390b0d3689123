#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>

// The program run as a script runs it: no display, its status and what it printed. The test
// target defines KELSAR_EXECUTABLE.
struct ProgramRun {
    int status = -1; // -1: it crashed, or was still running when the wait ended
    QByteArray out;
    QByteArray err;
};

inline ProgramRun runProgram(const QStringList &arguments, const QProcessEnvironment &extra = {},
                             int waitMs = 120000)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.insert(extra);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(KELSAR_EXECUTABLE), arguments);
    if (!process.waitForFinished(waitMs)) {
        process.kill(); // a window that opened instead of an answer
        process.waitForFinished();
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}
