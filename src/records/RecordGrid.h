#pragma once

#include "GridRows.h"

#include <QList>
#include <QString>
#include <QTableView>

class QSqlError;

// One column of a record grid: its header text, its width in twips (0: the grid's default)
// and the recordset field it shows.
struct GridColumn {
    QString header;
    int widthTwips;
    QString field;
};

// The grid of the table windows, counted as its users count it: row 0 is the header row,
// data rows are 1 to rows() - 1. An empty grid still has one empty data row. Cells are read-only
// text, a null shown as "". Every listed row counts from the fill on, but a row is read only when
// it is shown or asked for (GridRows).
class RecordGrid : public QTableView
{
    Q_OBJECT
public:
    explicit RecordGrid(const QList<GridColumn> &columns, QWidget *parent = nullptr);

    // Clears the grid back to its columns, header texts and widths; the header row is current.
    void mInitGrid();
    // The header and one empty data row.
    void clearToOneEmptyRow();
    // One data row per row of `query`, in its order, each column read by its field name (no
    // rows: the one empty row); row 1 becomes current. The number of rows, or -1 with the
    // database's error in *error (the grid is then unchanged).
    int fill(const GridQuery &query, QSqlError *error);
    // The same, keeping the current record (or, when it moved away, the current row number) and
    // the scroll position: for a reload that the user did not ask to start over.
    int refillKeepingView(const GridQuery &query, QSqlError *error);
    void removeGridRow(int row);

    int rows() const;       // including the header row
    int currentRow() const; // 0 when no data row is current
    void setCurrentRow(int row);
    bool isDataRow(int row) const { return row >= 1 && row < rows(); }
    QString cell(int row, int column) const;
    const GridRows *listing() const { return m_model; }

Q_SIGNALS:
    // The rows changed in the catalogue since the fill; nothing more is read until a fill.
    void changedSinceFilled();
    void readFailed(const QSqlError &error);

private:
    QList<GridColumn> m_columns;
    GridRows *m_model;
};
