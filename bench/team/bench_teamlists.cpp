// The lists on a team catalogue: pressing the big category, a keyword search, Show All and
// opening the item table, through the real windows, on a generated catalogue in a PostgreSQL
// database reached through its local socket; each against the same rows read by one bare QPSQL
// query into a minimal model, in the same run.
//
// Run: KELSAR_BENCH_POSTGRES=postgresql://... ./bench_teamlists [items]
// (a throwaway server: eval "$(bash scripts/postgres.sh start)", then use its
// KELSAR_TEST_POSTGRES; stop it with scripts/postgres.sh stop)

#include "browser/CategoryTree.h"
#include "browser/ItemList.h"
#include "browser/SearchBar.h"
#include "core/Database.h"
#include "core/SearchCondition.h"
#include "items/frmItem.h"
#include "mainwindow/frmMain.h"
#include "records/RecordGrid.h"
#include "support/BareJobs.h"
#include "support/BenchReport.h"
#include "support/BenchSetup.h"
#include "support/CatalogueGenerator.h"
#include "support/WindowTiming.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <functional>

namespace
{

struct Job {
    const char *name;
    std::function<void()> before;  // puts the list back where each run starts
    std::function<void()> command; // the program's command
    QString bareSql;               // the same rows, read the most direct way
};

void press(CategoryTree *tree, qint32 categoryId)
{
    QTreeWidgetItem *node = tree->node(categoryId);
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
}

} // namespace

int main(int argc, char *argv[])
{
    Bench::preferOffscreen();
    QApplication app(argc, argv);
    const int items = argc > 1 ? QByteArray(argv[1]).toInt() : 20000;

    CatalogueOptions options;
    options.categories = 200;
    options.items = items;
    options.itemCategories = 1; // the big category holds them all
    options.clients = 200;
    options.templates = 400;
    options.itemsPerTemplate = 10;
    const Bench::TemporaryServerCatalogue catalogue(options);
    const GeneratedCatalogue &generated = catalogue.generated();
    Bench::warmUpWidgets();

    frmMain main;
    Bench::showMainWindow(main);
    ItemList *list = main.lvListView;
    Bare::List bare;
    bare.resize(list->size());
    bare.setGridSize(list->gridSize());
    bare.show();
    QApplication::processEvents();
    std::printf("team catalogue %s: %d items with small pictures, %d categories; list pane "
                "%dx%d\n",
                qPrintable(Database::shownName()), generated.items, generated.categories,
                list->width(), list->height());

    SearchBar *bar = main.fraSearch;
    const QString keywords = QStringLiteral("red steel");
    const QString emptyList = QStringLiteral("select item_id, item_name from tblitem where 1=0");
    const auto empty = [&] { press(main.tvCategroyView, generated.bigCategoryId + 1); };
    const Job jobs[] = {
        {"press the big category", empty,
         [&] { press(main.tvCategroyView, generated.bigCategoryId); },
         QStringLiteral("select item_id, item_name from tblitem where item_catid=") +
             QString::number(generated.bigCategoryId)},
        {"search All fields \"red steel\"", empty,
         [&] {
             bar->txtKeyWords->setText(keywords);
             bar->cboFields->setCurrentIndex(0); // All fields
             bar->CboSubcat->setCurrentIndex(0); // All category
             bar->cmdSearch->click();
         },
         QStringLiteral("select item_id, item_name from tblitem where ") +
             SearchCondition::build(keywords, QStringLiteral("All fields"), 0)},
        {"Show All", empty, [&] { main.mShowAll(); },
         QStringLiteral("select item_id, item_name from tblitem")},
    };
    const int runs = 7;
    for (const Job &job : jobs) {
        QVector<double> program, counted, floor;
        Bench::alternate(
            runs,
            [&] {
                job.before();
                program << Bench::timeRuns(1, [&] {
                               job.command();
                               Bench::settle(list);
                           }).first();
                // A long list is counted after its first page is painted.
                counted << program.last() + Bench::timeRuns(1, [&] { list->entryCount(); }).first();
            },
            [&] {
                bare.showQuery(emptyList);
                floor << Bench::timeRuns(1, [&] {
                             bare.showQuery(job.bareSql);
                             Bench::settle(&bare);
                         }).first();
            });
        if (list->entryCount() != bare.count() || bare.count() == 0) {
            std::fprintf(stderr, "%s: %d entries, bare %d\n", job.name, list->entryCount(),
                         bare.count());
            return 1;
        }
        const QByteArray first = QByteArray(job.name) + ": first page painted";
        const QByteArray all = QByteArray(job.name) + ": first page painted, then counted";
        Bench::reportAgainst(first.constData(), program, floor, list->entryCount());
        Bench::reportAgainst(all.constData(), counted, floor, list->entryCount());
    }
    main.hide();
    Bench::timeWindow<frmItem>("open the item table: grid filled and painted",
                               Bench::kItemTableColumns +
                                   QStringLiteral(" order by i.item_id asc"));
    return 0;
}
