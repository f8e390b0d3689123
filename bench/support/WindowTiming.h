#pragma once

#include "BareJobs.h"
#include "BenchReport.h"

#include <QSize>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace Bench
{

// The item table's columns read the most direct way: the bare side of opening the item table.
inline const QString kItemTableColumns = QStringLiteral(
    "select i.item_id, c.cat_name, i.item_code, i.item_name, i.item_UnitAmount, i.item_weight, "
    "i.item_price from tblitem i left join tblCategory c on c.cat_id = i.item_catid");

inline constexpr int kWindowRuns = 7;

// Opens a table window (one with the grid hfgGrid) `kWindowRuns` times and a bare table of the
// grid's size as often, in alternating order (Bench::alternate), and reports both figures; `then`
// runs on the open window and is timed too.
template <class Window>
void timeWindow(const char *openName, const QString &bareSql, const char *thenName = nullptr,
                void (*then)(Window *) = nullptr, const QString &bareThenSql = QString())
{
    QVector<double> open, openBare, after, afterBare;
    int rows = 0;
    QSize gridSize;
    auto program = [&] {
        std::unique_ptr<Window> w;
        open << timeRuns(1, [&] {
                    w = std::make_unique<Window>();
                    w->showMaximized();
                    settle(w->hfgGrid);
                }).first();
        rows = w->hfgGrid->rows() - 1;
        gridSize = w->hfgGrid->size();
        if (then)
            after << timeRuns(1, [&] {
                         then(w.get());
                         settle(w->hfgGrid);
                     }).first();
    };
    // The program goes first in the first pair, so the grid's size is known to the bare table.
    auto bareTable = [&] {
        std::unique_ptr<Bare::Table> bare;
        openBare << timeRuns(1, [&] {
                        bare = std::make_unique<Bare::Table>();
                        bare->resize(gridSize);
                        bare->show();
                        bare->showQuery(bareSql);
                        settle(bare.get());
                    }).first();
        if (bare->count() != rows) {
            std::fprintf(stderr, "%s: %d rows, bare %d\n", openName, rows, bare->count());
            std::exit(1);
        }
        if (then)
            afterBare << timeRuns(1, [&] {
                             bare->showQuery(bareThenSql);
                             settle(bare.get());
                         }).first();
    };
    alternate(kWindowRuns, program, bareTable);
    reportAgainst(openName, open, openBare, rows);
    if (then)
        reportAgainst(thenName, after, afterBare, rows);
}

} // namespace Bench
