// Times the item table on a generated catalogue: opening the window until the grid holds and
// has painted every row, and sorting by name. For scale it also times looking up the category
// name once per row, the way a grid fill without the join would.

#include "core/Catalogue.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/Recordset.h"
#include "items/frmItem.h"
#include "records/RecordGrid.h"
#include "support/BenchReport.h"
#include "support/CatalogueGenerator.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int items = argc > 1 ? QByteArray(argv[1]).toInt() : 20000;

    QTemporaryDir dir;
    QString error;
    CatalogueOptions options;
    options.categories = 200;
    options.items = items;
    const GeneratedCatalogue generated = generateCatalogue(dir.path(), options, &error);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "generation failed: %s\n", qPrintable(error));
        return 1;
    }
    mMain::resetGlobals();
    const int runs = 5;

    QVector<double> open, sort;
    int rows = 0;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer timer;
        timer.start();
        auto w = std::make_unique<frmItem>();
        w->resize(1280, 860);
        w->show();
        QApplication::processEvents();
        w->hfgGrid->viewport()->grab();
        open.append(timer.nsecsElapsed() / 1e6);
        rows = w->hfgGrid->rows() - 1;

        timer.restart();
        w->sortCommands[3]->trigger(); // "按名称.."
        QApplication::processEvents();
        w->hfgGrid->viewport()->grab();
        sort.append(timer.nsecsElapsed() / 1e6);
    }
    Bench::report("open the item table", open, rows);
    Bench::report("sort by name", sort, rows);

    const Recordset rs = OpenQuery(QStringLiteral("select item_catid from tblitem"));
    const QVector<double> lookups = Bench::timeRuns(runs, [&] {
        for (int i = 0; i < rs.recordCount(); ++i)
            mMain::GetCategoryName(rs.value(i, 0).toInt());
    });
    Bench::report("category name looked up per row (for scale)", lookups, rs.recordCount());
    std::printf("(%d categories in the catalogue)\n", generated.categories);
    Database::close();
    return 0;
}
