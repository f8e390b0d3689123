// The item table and the client table on a generated catalogue of 20,000 items and 20,000
// clients: opening each window (maximised, as the program opens it) until the grid holds and has
// painted its rows, and sorting the item table by name; against a bare QTableView of the grid's
// size filled from one plain query of the same columns, in the same run.

#include "clients/frmClient.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "items/frmItem.h"
#include "records/RecordGrid.h"
#include "support/BareJobs.h"
#include "support/BenchReport.h"
#include "support/BenchSetup.h"
#include "support/CatalogueGenerator.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace
{

const int kRuns = 7;

const QString kItemColumns = QStringLiteral(
    "select i.item_id, c.cat_name, i.item_code, i.item_name, i.item_UnitAmount, i.item_weight, "
    "i.item_price from tblitem i left join tblCategory c on c.cat_id = i.item_catid");

// Opens a table window `kRuns` times and a bare table of the grid's size as often, in
// alternating order (Bench::alternate), and reports both figures; `then` runs on the open window
// and is timed too.
template <class Window>
void timeWindow(const char *openName, const QString &bareSql, const char *thenName = nullptr,
                void (*then)(Window *) = nullptr, const QString &bareThenSql = QString())
{
    QVector<double> open, openBare, after, afterBare;
    int rows = 0;
    QSize gridSize;
    auto program = [&] {
        std::unique_ptr<Window> w;
        open << Bench::timeRuns(1, [&] {
                    w = std::make_unique<Window>();
                    w->showMaximized();
                    Bench::settle(w->hfgGrid);
                }).first();
        rows = w->hfgGrid->rows() - 1;
        gridSize = w->hfgGrid->size();
        if (then)
            after << Bench::timeRuns(1, [&] {
                         then(w.get());
                         Bench::settle(w->hfgGrid);
                     }).first();
    };
    // The program goes first in the first pair, so the grid's size is known to the bare table.
    auto bareTable = [&] {
        std::unique_ptr<Bare::Table> bare;
        openBare << Bench::timeRuns(1, [&] {
                        bare = std::make_unique<Bare::Table>();
                        bare->resize(gridSize);
                        bare->show();
                        bare->showQuery(bareSql);
                        Bench::settle(bare.get());
                    }).first();
        if (bare->count() != rows) {
            std::fprintf(stderr, "%s: %d rows, bare %d\n", openName, rows, bare->count());
            std::exit(1);
        }
        if (then)
            afterBare << Bench::timeRuns(1, [&] {
                             bare->showQuery(bareThenSql);
                             Bench::settle(bare.get());
                         }).first();
    };
    Bench::alternate(kRuns, program, bareTable);
    Bench::reportAgainst(openName, open, openBare, rows);
    if (then)
        Bench::reportAgainst(thenName, after, afterBare, rows);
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
    options.itemCategories = 200;
    options.smallPictures = false; // the tables show no pictures
    options.clients = items;
    const Bench::TemporaryCatalogue catalogue(options);
    const GeneratedCatalogue &generated = catalogue.generated();
    std::printf("%d items in %d categories, %d clients\n", generated.items, generated.categories,
                generated.clients);
    Bench::warmUpWidgets();

    timeWindow<frmItem>(
        "open the item table: grid filled and painted",
        kItemColumns + QStringLiteral(" order by i.item_id asc"), "sort the item table by name",
        [](frmItem *w) { w->sortCommands[3]->trigger(); }, // "按名称.."
        kItemColumns + QStringLiteral(" order by i.item_name asc"));
    timeWindow<frmClient>("open the client table: grid filled and painted",
                          QStringLiteral("select clt_id, clt_companyname, clt_address, "
                                         "clt_linkman, clt_phone, clt_email from tblClient "
                                         "order by clt_id asc"));
    Database::close();
    return 0;
}
