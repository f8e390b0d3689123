/*
 * Times jobs with QElapsedTimer and prints one aligned line per figure, optionally with ratios to
 * a bare run; peak memory is read from the kernel for this process, or from a child that reruns
 * this program. alternate interleaves the two sides, figures reduces a list of runs to its first
 * and median values, and both report functions build on figures.
 */
#include "BenchReport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace Bench
{

QVector<double> timeRuns(int runs, const std::function<void()> &job)
{
    QVector<double> ms;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer timer;
        timer.start();
        job();
        // Nanoseconds divided by 1e6 keep sub-millisecond precision.
        ms.append(timer.nsecsElapsed() / 1e6);
    }
    return ms;
}

void alternate(int runs, const std::function<void()> &program, const std::function<void()> &bare)
{
    for (int r = 0; r < runs; ++r) {
        // Even pairs run the program first: with 7 runs it leads 4 times and the bare side 3
        // times.
        if (r % 2 == 0) {
            program();
            bare();
        } else {
            bare();
            program();
        }
    }
}

Figures figures(const QVector<double> &ms)
{
    if (ms.isEmpty())
        return {};
    QVector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    // The median is the element at size/2 of the sorted copy, the upper middle for an even count:
    // {4,1,3,2} gives 3. cold stays the first run in time order, not the smallest.
    return {ms.first(), sorted.at(sorted.size() / 2)};
}

void report(const char *what, const QVector<double> &ms, int count)
{
    const Figures f = figures(ms);
    std::printf("%-60s", what);
    if (count >= 0)
        std::printf(" %7d", count);
    std::printf("   cold %9.1f ms   median %9.1f ms\n", f.cold, f.median);
}

void reportAgainst(const char *what, const QVector<double> &ms, const QVector<double> &bare,
                   int count)
{
    const Figures f = figures(ms);
    const Figures b = figures(bare);
    // Runs are taken in pairs, one right after the other; the median of the pairs' ratios is the
    // figure least moved by other work on a shared machine.
    QVector<double> paired;
    // Pairs are matched by index up to the shorter list, and a pair whose bare time is not
    // positive is dropped; runs {10,12} against bare {5,4} give ratios 2 and 3 and a median of 3.
    for (int i = 0; i < qMin(ms.size(), bare.size()); ++i)
        if (bare.at(i) > 0)
            paired.append(ms.at(i) / bare.at(i));
    std::printf("%-60s", what);
    if (count >= 0)
        std::printf(" %7d", count);
    std::printf("   cold %7.1f ms (%5.2fx bare)   median %7.1f ms (%5.2fx bare)   pairs %5.2fx\n",
                f.cold, b.cold > 0 ? f.cold / b.cold : 0.0, f.median,
                b.median > 0 ? f.median / b.median : 0.0, figures(paired).median);
}

long peakKiB()
{
#ifdef Q_OS_LINUX
    // The high-water mark of this process image: unlike getrusage's, it does not carry over the
    // parent's peak into a child started by fork and exec.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
#elif defined(Q_OS_UNIX)
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
#else
    return 0;
#endif
}

void reportPeakMemory(const char *what)
{
    std::printf("%-52s %7ld MiB\n", what, peakKiB() / 1024);
}

long childPeakKiB(const QStringList &arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0)
        return 0;
    const QList<QByteArray> lines = child.readAllStandardOutput().trimmed().split('\n');
    // A last line that is not a number yields 0 from toLong, the same as a failed child.
    return lines.last().trimmed().toLong();
}

void reportPeakAgainst(const char *what, long kiB, long bareKiB)
{
    std::printf("%-60s   %7.1f MiB, bare %7.1f MiB (%5.2fx bare)\n", what, kiB / 1024.0,
                bareKiB / 1024.0, bareKiB > 0 ? double(kiB) / bareKiB : 0.0);
}

} // namespace Bench
