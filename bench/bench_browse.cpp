// Listing a big category on a generated catalogue (2,000 categories, 20,000 items with small
// pictures, clients and templates), through the real main window opened as the program opens it,
// against a bare list doing the same job in the same run. Peak memory is measured in two fresh
// processes (the program's job and the bare job) once the catalogue exists, so the generator's
// own peak is not in it.
//
// Run: ./kelsar_bench [categories] [items]
// (internal: ./kelsar_bench --peak program|bare <folder> <categoryId> <width> <height>
//  <grid width> <grid height>)

#include "browser/CategoryTree.h"
#include "browser/ItemList.h"
#include "core/DataFolder.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "mainwindow/frmMain.h"
#include "support/BareJobs.h"
#include "support/BenchReport.h"
#include "support/BenchSetup.h"
#include "support/CatalogueGenerator.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace
{

QString bigCategorySql(qint32 categoryId)
{
    return QStringLiteral("select item_id, item_name from tblitem where item_catid=") +
           QString::number(categoryId);
}

// Presses a node of the category tree as the user does.
void press(CategoryTree *tree, qint32 categoryId)
{
    QTreeWidgetItem *node = tree->node(categoryId);
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
}

// The child process of the memory figure: one job on the existing catalogue, then its peak.
int peakChild(char *argv[])
{
    const bool program = qstrcmp(argv[2], "program") == 0;
    QString error;
    if (!DataFolder::use(QString::fromLocal8Bit(argv[3]), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const qint32 categoryId = QByteArray(argv[4]).toInt();
    const QSize size(QByteArray(argv[5]).toInt(), QByteArray(argv[6]).toInt());
    mMain::resetGlobals();
    if (program) {
        frmMain w;
        Bench::showMainWindow(w);
        press(w.tvCategroyView, categoryId);
        Bench::settle(w.lvListView);
        std::printf("%ld\n", Bench::peakKiB());
    } else {
        Bare::List list;
        list.resize(size);
        list.setGridSize(QSize(QByteArray(argv[7]).toInt(), QByteArray(argv[8]).toInt()));
        list.show();
        list.showQuery(bigCategorySql(categoryId));
        Bench::settle(&list);
        std::printf("%ld\n", Bench::peakKiB());
    }
    Database::close();
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    Bench::preferOffscreen();
    QApplication app(argc, argv);
    if (argc == 9 && qstrcmp(argv[1], "--peak") == 0)
        return peakChild(argv);
    const int categories = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int items = argc > 2 ? std::atoi(argv[2]) : 20000;

    CatalogueOptions options;
    options.categories = categories;
    options.items = items;
    options.clients = 200;
    options.templates = 400;
    options.itemsPerTemplate = 10;
    const Bench::TemporaryCatalogue catalogue(options);
    const GeneratedCatalogue &generated = catalogue.generated();
    std::printf("catalogue: %d categories, %d items with small pictures in the big category, "
                "%d clients, %d templates\n",
                generated.categories, generated.items, generated.clients, generated.templates);

    // The main window as the program opens it (maximised); the bare list gets the size of the
    // program's list pane, so both paint the same page of thumbnails.
    frmMain w;
    Bench::showMainWindow(w);
    ItemList *list = w.lvListView;
    Bare::List bare;
    bare.resize(list->size());
    bare.setGridSize(list->gridSize());
    bare.show();
    QApplication::processEvents();
    std::printf("main window %dx%d, list pane %dx%d\n", w.width(), w.height(), list->width(),
                list->height());

    // Each run starts from another category's (empty) list, as a user going back and forth.
    const int runs = 7;
    QVector<double> program, counted, floor;
    bool emptied = true;
    Bench::alternate(
        runs,
        [&] {
            press(w.tvCategroyView, generated.bigCategoryId + 1);
            emptied = emptied && list->entryCount() == 0;
            program << Bench::timeRuns(1, [&] {
                           press(w.tvCategroyView, generated.bigCategoryId);
                           Bench::settle(list);
                       }).first();
            // A long list is counted after its first page is painted.
            counted << program.last() + Bench::timeRuns(1, [&] { list->entryCount(); }).first();
        },
        [&] {
            bare.showQuery(QStringLiteral("select item_id, item_name from tblitem where 0"));
            floor << Bench::timeRuns(1, [&] {
                         bare.showQuery(bigCategorySql(generated.bigCategoryId));
                         Bench::settle(&bare);
                     }).first();
        });
    if (!emptied) {
        std::fprintf(stderr, "the list was not emptied between runs\n");
        return 1;
    }
    if (list->entryCount() != items || bare.count() != items) {
        std::fprintf(stderr, "listed %d and %d entries, expected %d\n", list->entryCount(),
                     bare.count(), items);
        return 1;
    }
    Bench::reportAgainst("press the big category: first page painted", program, floor, items);
    Bench::reportAgainst("press the big category: first page painted, then counted", counted, floor,
                         items);

    const QStringList common = {catalogue.path(),
                                QString::number(generated.bigCategoryId),
                                QString::number(list->width()),
                                QString::number(list->height()),
                                QString::number(list->gridSize().width()),
                                QString::number(list->gridSize().height())};
    const long programKiB = Bench::childPeakKiB(
        QStringList{QStringLiteral("--peak"), QStringLiteral("program")} + common);
    const long bareKiB =
        Bench::childPeakKiB(QStringList{QStringLiteral("--peak"), QStringLiteral("bare")} + common);
    Bench::reportPeakAgainst("peak memory: start, list the big category (own process)", programKiB,
                             bareKiB);
    w.hide();
    Database::close();
    return 0;
}
