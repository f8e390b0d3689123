#pragma once

#include <QList>
#include <QString>
#include <QTableView>

class GridModel;
class Recordset;

// One column of a record grid: its header text, its width in twips (0: the grid's default)
// and the recordset field it shows.
struct GridColumn {
    QString header;
    int widthTwips;
    QString field;
};

// The grid of the table windows, counted as its users count it: row 0 is the header row,
// data rows are 1 to rows() - 1. An empty grid still has one empty data row. Cells are read-only
// text, a null shown as "".
class RecordGrid : public QTableView
{
    Q_OBJECT
public:
    explicit RecordGrid(const QList<GridColumn> &columns, QWidget *parent = nullptr);

    // Clears the grid back to its columns, header texts and widths; the header row is current.
    void mInitGrid();
    // The header and one empty data row.
    void clearToOneEmptyRow();
    // One data row per record, in query order; row 1 becomes current.
    void fill(const Recordset &rs);
    void removeGridRow(int row);

    int rows() const;       // including the header row
    int currentRow() const; // 0 when no data row is current
    void setCurrentRow(int row);
    bool isDataRow(int row) const { return row >= 1 && row < rows(); }
    QString cell(int row, int column) const;

private:
    QList<GridColumn> m_columns;
    GridModel *m_model;
};
