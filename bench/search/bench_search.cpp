// The keyword search ("All fields", three keywords) and Show All on a generated catalogue of
// 20,000 items with small pictures, through the real main window opened as the program opens it,
// each from the command until its first page is painted, and until its entries are counted as well
// (a long list counts them after that paint); against a bare list running the same condition in
// one plain query, in the same run.

#include "browser/ItemList.h"
#include "browser/SearchBar.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/ListStatements.h"
#include "core/Recordset.h"
#include "core/SearchCondition.h"
#include "core/SearchIndex.h"
#include "mainwindow/frmMain.h"
#include "support/BareJobs.h"
#include "support/BenchReport.h"
#include "support/BenchSetup.h"
#include "support/CatalogueGenerator.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace
{

struct Job {
    const char *name;
    std::function<void()> command; // the program's command
    QString bareSql;               // the same rows, read the most direct way
};

} // namespace

int main(int argc, char *argv[])
{
    Bench::preferOffscreen();
    QApplication app(argc, argv);
    const int items = argc > 1 ? QByteArray(argv[1]).toInt() : 20000;

    CatalogueOptions options;
    options.categories = 50;
    options.items = items;
    options.itemCategories = 50;
    options.clients = 200;
    options.templates = 400;
    options.itemsPerTemplate = 10;
    const Bench::TemporaryCatalogue catalogue(options);

    frmMain main;
    Bench::showMainWindow(main);
    ItemList *list = main.lvListView;
    Bare::List bare;
    bare.resize(list->size());
    bare.setGridSize(list->gridSize());
    bare.show();
    QApplication::processEvents();
    std::printf("%d items with small pictures; main window %dx%d, list pane %dx%d\n", items,
                main.width(), main.height(), list->width(), list->height());

    SearchBar *bar = main.fraSearch;
    const auto search = [&](const QString &keywords) {
        return [bar, keywords] {
            bar->txtKeyWords->setText(keywords);
            bar->cboFields->setCurrentIndex(0); // All fields
            bar->CboSubcat->setCurrentIndex(0); // All category
            bar->cmdSearch->click();
        };
    };
    const auto bareSearch = [](const QString &keywords) {
        return QStringLiteral("select item_id, item_name from tblitem where ") +
               SearchCondition::build(keywords, QStringLiteral("All fields"), 0);
    };
    const QString all = QStringLiteral("red steel 2026"), some = QStringLiteral("red steel glass"),
                  none = QStringLiteral("zzz qqq xxx");
    const Job jobs[] = {
        {"search All fields \"red steel 2026\" (every item)", search(all), bareSearch(all)},
        {"search All fields \"red steel glass\"", search(some), bareSearch(some)},
        {"search All fields \"zzz qqq xxx\" (no item)", search(none), bareSearch(none)},
        {"Show All", [&] { main.mShowAll(); },
         QStringLiteral("select item_id, item_name from tblitem")},
    };
    const int runs = 7;
    for (const Job &job : jobs) {
        QVector<double> program, counted, floor;
        Bench::alternate(
            runs,
            [&] {
                program << Bench::timeRuns(1, [&] {
                               job.command();
                               Bench::settle(list);
                           }).first();
                // A long list is counted after its first page is painted.
                counted << program.last() + Bench::timeRuns(1, [&] { list->entryCount(); }).first();
            },
            [&] {
                floor << Bench::timeRuns(1, [&] {
                             bare.showQuery(job.bareSql);
                             Bench::settle(&bare);
                         }).first();
            });
        if (list->entryCount() != bare.count()) {
            std::fprintf(stderr, "%s: %d entries, bare %d\n", job.name, list->entryCount(),
                         bare.count());
            return 1;
        }
        const QByteArray first = QByteArray(job.name) + ": first page painted";
        const QByteArray all = QByteArray(job.name) + ": first page painted, then counted";
        Bench::reportAgainst(first.constData(), program, floor, list->entryCount());
        Bench::reportAgainst(all.constData(), counted, floor, list->entryCount());
    }
    // The search's own query, without the window: answered from the index where it can be,
    // against the plain condition that reads every item.
    for (const QString &keywords : {all, some, none}) {
        const QString plain = SearchCondition::build(keywords, QStringLiteral("All fields"), 0);
        const QString indexed =
            SearchIndex::searchItems(plain, keywords, QStringLiteral("All fields"));
        int rows = 0;
        QVector<double> fromIndex, scan;
        Bench::alternate(
            runs,
            [&] {
                fromIndex << Bench::timeRuns(1, [&] {
                                 rows = OpenQuery(ListStatements::shownColumns(indexed, true))
                                            .recordCount();
                             }).first();
            },
            [&] {
                scan << Bench::timeRuns(1, [&] {
                            OpenQuery(ListStatements::shownColumns(
                                          ListStatements::searchItems(plain), true))
                                .recordCount();
                        }).first();
            });
        const QByteArray what =
            (QStringLiteral("search query \"") + keywords + QStringLiteral("\" from the index"))
                .toUtf8();
        Bench::reportAgainst(what.constData(), fromIndex, scan, rows);
    }
    main.hide();
    Database::close();
    return 0;
}
