#pragma once

#include <QListView>
#include <QString>
#include <QTableView>

// The benchmarks' floor: each job done the most direct way Qt allows, one plain query into a
// minimal model shown by a bare view, so that the program's figures can be given as a ratio to it.
namespace Bare
{

// A thumbnail list laid out like the program's: id and name rows of one query, the small picture
// of each visible entry read when it is painted.
class List : public QListView
{
public:
    explicit List(QWidget *parent = nullptr);
    // Runs `sql` (item_id, item_name) and shows its rows.
    void showQuery(const QString &sql);
    int count() const;
};

// A text grid: every column of one query as text.
class Table : public QTableView
{
public:
    explicit Table(QWidget *parent = nullptr);
    void showQuery(const QString &sql);
    int count() const;
};

} // namespace Bare

namespace Bench
{

// Waits until every entry of the list has its place, then paints the visible page: what the user
// sees is the whole list, scrollable, with the first thumbnails drawn.
void settle(QListView *list);
// Paints the visible page of a grid.
void settle(QTableView *table);

// Shows and paints a throwaway window with a menu, a tool bar and a grid of a few rows, so that
// Qt's own first-use costs (style, fonts, window system) are paid before either the program or
// the bare run is timed, and the cold figures are the jobs' own.
void warmUpWidgets();

} // namespace Bench
