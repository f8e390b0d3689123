// The item table and the client table on a generated catalogue of as many items as clients
// (20,000 unless given; run at 2,000, 20,000 and 200,000): opening each window (maximised, as the
// program opens it) until the grid shows its count and has painted its first screen, and sorting
// the item table by name; against a bare QTableView of the grid's size filled from one plain
// query of the same columns, in the same run. The grids read only the rows they show, the bare
// table every row.

#include "clients/frmClient.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "items/frmItem.h"
#include "records/RecordGrid.h"
#include "support/BareJobs.h"
#include "support/BenchReport.h"
#include "support/BenchSetup.h"
#include "support/CatalogueGenerator.h"
#include "support/WindowTiming.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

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

    Bench::timeWindow<frmItem>(
        "open the item table: grid filled and painted",
        Bench::kItemTableColumns + QStringLiteral(" order by i.item_id asc"),
        "sort the item table by name",
        [](frmItem *w) { w->sortCommands[3]->trigger(); }, // "按名称.."
        Bench::kItemTableColumns + QStringLiteral(" order by i.item_name asc"));
    Bench::timeWindow<frmClient>("open the client table: grid filled and painted",
                                 QStringLiteral("select clt_id, clt_companyname, clt_address, "
                                                "clt_linkman, clt_phone, clt_email from tblClient "
                                                "order by clt_id asc"));
    Database::close();
    return 0;
}
