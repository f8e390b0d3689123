#include "mainwindow/StartupHeap.h"

#include <QtTest>

#include <cstdlib>
#include <vector>

#if defined(__GLIBC__) && defined(__linux__)
#include <unistd.h>
#endif

// Without a window: the heap of this process is then the allocator's alone.
class tst_StartupHeap : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void launchTakesFromTheReserveAndGivesBackTheRest();
};

void tst_StartupHeap::launchTakesFromTheReserveAndGivesBackTheRest()
{
#if !defined(__GLIBC__) || !defined(__linux__)
    QSKIP("the heap is reserved ahead only with the GNU allocator on Linux");
#else
    // Where the heap ends.
    const auto top = [] { return static_cast<char *>(sbrk(0)); };
    std::vector<void *> blocks;
    blocks.reserve(2001); // below the reserve, so that it does not hold the heap's end
    char *const before = top();
    {
        StartupHeap heap(4 << 20);
        char *const reserved = top();
        QVERIFY(reserved - before >= (4 << 20));
        // A launch's small blocks and a window's pixels come out of the reserve: the heap does
        // not grow, and nothing of it went back to the system before the release.
        for (int i = 0; i < 2000; ++i)
            blocks.push_back(std::malloc(1000));
        blocks.push_back(std::malloc(1 << 20));
        QCOMPARE(quintptr(top()), quintptr(reserved));
        for (void *block : blocks)
            QVERIFY(block && block < static_cast<void *>(reserved));
        heap.release();
    }
    for (void *block : blocks)
        std::free(block);
    // What the launch did not use is given back.
    QVERIFY(top() - before < (1 << 20));
#endif
}

QTEST_APPLESS_MAIN(tst_StartupHeap)
#include "tst_startupheap.moc"
