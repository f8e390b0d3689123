// Start-up and listing a big category on a generated catalogue of 2,000 categories and 20,000
// items. Prints wall-clock figures; compare them within one run, the machines are shared.
#include "browser/CategoryTree.h"
#include "browser/ItemList.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "mainwindow/frmMain.h"
#include "support/BenchReport.h"
#include "support/CatalogueGenerator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

namespace
{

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
    CatalogueOptions options;
    options.categories = categories;
    options.items = items;
    const GeneratedCatalogue generated = generateCatalogue(dir.path(), options, &error);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "generation failed: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("generated %d categories, %d items with pictures in %lld ms\n",
                generated.categories, generated.items, static_cast<long long>(timer.elapsed()));
    Database::close();

    // Start-up: open the catalogue, load the main window, show it.
    timer.restart();
    if (!Database::open(&error))
        return 1;
    mMain::resetGlobals();
    frmMain w;
    w.Load();
    w.resize(1280, 900);
    w.show();
    QCoreApplication::processEvents();
    Bench::report("start-up until the main window is loaded", {double(timer.elapsed())});

    // Press the big category (the root's first child).
    ItemList *list = w.lvListView;
    CategoryTree *tree = w.tvCategroyView;
    QTreeWidgetItem *big = tree->node(generated.bigCategoryId);
    const QPoint at = tree->visualItemRect(big).center();
    timer.restart();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    waitUntilLaidOut(list);
    const qint64 listed = timer.elapsed();
    if (list->entryCount() != items) {
        std::fprintf(stderr, "listed %d entries, expected %d\n", list->entryCount(), items);
        return 1;
    }
    Bench::report("press the big category until all entries listed", {double(listed)}, items);

    // Painting the visible page reads only the visible thumbnails.
    timer.restart();
    const QPixmap shot = list->grab();
    Bench::report("first paint of the list (visible thumbnails)", {double(timer.elapsed())});
    Bench::reportPeakMemory("peak memory (resident) after listing");

    // For comparison: what reading every thumbnail up front would cost.
    timer.restart();
    for (int row = 0; row < list->entryCount(); ++row)
        list->entries()->icon(row);
    Bench::report("reading all thumbnails (done lazily in the program)", {double(timer.elapsed())});
    Bench::reportPeakMemory("peak memory with every thumbnail read");
    return 0;
}
