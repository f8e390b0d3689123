// Start-up and listing a big category on a generated catalogue of 2,000 categories and 20,000
// items. Prints wall-clock figures; compare them within one run, the machines are shared.
#include "CatalogueGenerator.h"
#include "browser/CategoryTree.h"
#include "browser/ItemList.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "mainwindow/frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace
{

long peakKiB()
{
#ifdef Q_OS_UNIX
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
#else
    return 0; // not measured on this platform
#endif
}

void report(const char *what, qint64 ms, const char *target)
{
    std::printf("%-48s %7lld ms   (target %s)\n", what, static_cast<long long>(ms), target);
}

// Lets the batched layout finish: every entry has its place.
void waitUntilLaidOut(ItemList *list)
{
    const int last = list->entryCount() - 1;
    while (last >= 0 && list->visualRect(list->entries()->index(last)).isEmpty())
        QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int categories = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int items = argc > 2 ? std::atoi(argv[2]) : 20000;

    QTemporaryDir dir;
    QString error;
    QElapsedTimer timer;
    timer.start();
    const GeneratedCatalogue generated = generateCatalogue(dir.path(), categories, items, &error);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "generation failed: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("generated %d categories, %d items with pictures in %lld ms\n",
                generated.categories, generated.items, static_cast<long long>(timer.elapsed()));
    Database::close();

    // Start-up: open the catalogue, load the main window, show it.
    timer.restart();
    if (!Database::open(dir.path(), &error))
        return 1;
    mMain::resetGlobals();
    frmMain w;
    w.Load();
    w.resize(1280, 900);
    w.show();
    QCoreApplication::processEvents();
    report("start-up until the main window is loaded", timer.elapsed(), "< 1000");

    // Press the big category (the root's first child).
    ItemList *list = w.lvListView;
    CategoryTree *tree = w.tvCategroyView;
    QTreeWidgetItem *big = tree->node(2);
    const QPoint at = tree->visualItemRect(big).center();
    timer.restart();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    waitUntilLaidOut(list);
    const qint64 listed = timer.elapsed();
    if (list->entryCount() != items) {
        std::fprintf(stderr, "listed %d entries, expected %d\n", list->entryCount(), items);
        return 1;
    }
    report("press the big category until all entries listed", listed, "< 500");

    // Painting the visible page reads only the visible thumbnails.
    timer.restart();
    const QPixmap shot = list->grab();
    report("first paint of the list (visible thumbnails)", timer.elapsed(), "-");
    std::printf("%-48s %7ld MiB\n", "peak memory (resident) after listing", peakKiB() / 1024);

    // For comparison: what reading every thumbnail up front would cost.
    timer.restart();
    for (int row = 0; row < list->entryCount(); ++row)
        list->entries()->icon(row);
    report("reading all thumbnails (done lazily in the program)", timer.elapsed(), "-");

    std::printf("%-48s %7ld MiB\n", "peak memory with every thumbnail read", peakKiB() / 1024);
    return 0;
}
