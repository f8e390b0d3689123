/*
 * Shows a GridRows model as a single-selection, read-only table whose rows are counted from 1:
 * grid row r is model row r − 1, and 0 means no current record. A fill reads the listing; an empty
 * listing becomes one empty row. A refill can put the current record and the scroll positions
 * back, finding the record again by key after rows moved.
 */
#include "RecordGrid.h"

#include "print/Units.h"

#include <QHeaderView>
#include <QScrollBar>

namespace
{
// 300 twips is 20 pixels at 15 twips a pixel; a taller font wins.
constexpr int kHeaderHeightTwips = 300;
} // namespace

RecordGrid::RecordGrid(const QList<GridColumn> &columns, QWidget *parent)
    : QTableView(parent), m_columns(columns)
{
    setObjectName(QStringLiteral("hfgGrid"));
    QStringList headers, fields;
    for (const GridColumn &c : columns) {
        headers << c.header;
        fields << c.field;
    }
    m_model = new GridRows(headers, fields, this);
    setModel(m_model);
    connect(m_model, &GridRows::changedSinceFilled, this, &RecordGrid::changedSinceFilled);
    connect(m_model, &GridRows::readFailed, this, &RecordGrid::readFailed);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setFixedHeight(
        qMax(Units::twipsToPixels(kHeaderHeightTwips), fontMetrics().height() + 4));
    mInitGrid();
}

void RecordGrid::mInitGrid()
{
    m_model->clear();
    for (int i = 0; i < m_columns.size(); ++i) {
        const int twips = m_columns[i].widthTwips;
        horizontalHeader()->resizeSection(i, twips > 0 ? Units::twipsToPixels(twips)
                                                       : horizontalHeader()->defaultSectionSize());
    }
    // Row 0 maps to no model row, so this leaves nothing selected.
    setCurrentRow(0);
}

void RecordGrid::clearToOneEmptyRow()
{
    m_model->setOneEmptyRow();
}

int RecordGrid::fill(const GridQuery &query, QSqlError *error)
{
    if (!m_model->fill(query, error))
        return -1;
    const int count = m_model->listedCount();
    if (count == 0)
        clearToOneEmptyRow();
    // Selects the first row, the empty one when the listing had none.
    setCurrentRow(1);
    return count;
}

int RecordGrid::refillKeepingView(const GridQuery &query, QSqlError *error)
{
    const int row = currentRow();
    // Key 0 means no search afterwards; an unread row's key is skipped so that remembering it
    // reads no block.
    const qint64 key = isDataRow(row) && m_model->isRead(row - 1) ? m_model->key(row - 1) : 0;
    const int top = verticalScrollBar()->value();
    const int left = horizontalScrollBar()->value();
    const int count = fill(query, error);
    if (count <= 0)
        return count;
    // Example: with row 7 current and 5 rows now listed, rows() is 6, so the row becomes 5.
    int again = qBound(1, row, rows() - 1);
    if (key != 0 && m_model->key(again - 1) != key) {
        // Rows added or removed above it moved the record: look for it near where it was.
        const int from = qMax(0, again - 1 - GridRows::kBlock);
        const int to = qMin(count, again - 1 + GridRows::kBlock);
        for (int r = from; r < to; ++r) {
            if (m_model->key(r) == key) {
                again = r + 1;
                break;
            }
        }
    }
    setCurrentRow(again);
    // Restored after the selection moved, since moving the selection may have scrolled.
    verticalScrollBar()->setValue(top);
    horizontalScrollBar()->setValue(left);
    return count;
}

void RecordGrid::removeGridRow(int row)
{
    if (isDataRow(row))
        m_model->removeDataRow(row - 1);
}

int RecordGrid::rows() const
{
    // One more than the model's rows, because grid rows start at 1.
    return m_model->rowCount() + 1;
}

int RecordGrid::currentRow() const
{
    const QModelIndex current = currentIndex();
    // Model row 3 is grid row 4.
    return current.isValid() ? current.row() + 1 : 0;
}

void RecordGrid::setCurrentRow(int row)
{
    if (!isDataRow(row)) {
        selectionModel()->clearSelection();
        setCurrentIndex(QModelIndex());
        return;
    }
    const QModelIndex index = m_model->index(row - 1, 0);
    setCurrentIndex(index);
    selectRow(row - 1);
}

QString RecordGrid::cell(int row, int column) const
{
    return m_model->cell(row - 1, column);
}
