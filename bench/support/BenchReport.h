#pragma once

#include <QStringList>
#include <QVector>

#include <functional>

// Timing and reporting shared by the benchmark programs. The machines are shared and noisy, so
// every figure is printed with its cold (first) run and the median of all runs.
namespace Bench
{

// Milliseconds of each of `runs` runs of `job`, in the order they ran (the first is the cold one).
QVector<double> timeRuns(int runs, const std::function<void()> &job);

// Runs `program` and `bare` `runs` times each, in pairs. The program goes first in the first
// pair, so that its cold run pays the first reads of the catalogue; after that the side that goes
// first alternates, so that neither side always finds the other's data just read into the
// processor's caches. Each side times and records its own runs.
void alternate(int runs, const std::function<void()> &program, const std::function<void()> &bare);

struct Figures {
    double cold = 0;
    double median = 0;
};
Figures figures(const QVector<double> &ms);

// One line: what was timed, how many rows or entries, cold and median.
void report(const char *what, const QVector<double> &ms, int count = -1);

// The same with each figure as a ratio to a bare run of the same job, and the median of the
// ratios of run i to bare run i.
void reportAgainst(const char *what, const QVector<double> &ms, const QVector<double> &bare,
                   int count = -1);

// The process's peak resident memory in KiB (0 where it is not measured).
long peakKiB();
void reportPeakMemory(const char *what);

// Runs this benchmark program again with `arguments` and reads the peak (KiB) that the child
// prints as its last line: a fresh process, so nothing done before (generating the catalogue)
// counts. 0 when the child failed.
long childPeakKiB(const QStringList &arguments);
void reportPeakAgainst(const char *what, long kiB, long bareKiB);

} // namespace Bench
