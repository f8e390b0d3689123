#include "RecordGrid.h"

#include "core/Recordset.h"
#include "print/Units.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVector>

namespace
{
constexpr int kHeaderHeightTwips = 300;
} // namespace

// Rows of text held whole: a snapshot of the query, so filling 20,000 rows costs one pass and no
// widget per cell.
class GridModel : public QAbstractTableModel
{
public:
    GridModel(const QStringList &headers, QObject *parent)
        : QAbstractTableModel(parent), m_headers(headers)
    {
    }

    void setRows(QVector<QStringList> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    void removeDataRow(int row)
    {
        beginRemoveRows(QModelIndex(), row, row);
        m_rows.removeAt(row);
        endRemoveRows();
    }
    QString cell(int row, int column) const
    {
        return row >= 0 && row < m_rows.size() ? m_rows[row].value(column) : QString();
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_rows.size();
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_headers.size();
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return QVariant();
        return cell(index.row(), index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return m_headers.value(section);
        if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        return QVariant();
    }

private:
    QStringList m_headers;
    QVector<QStringList> m_rows;
};

RecordGrid::RecordGrid(const QList<GridColumn> &columns, QWidget *parent)
    : QTableView(parent), m_columns(columns)
{
    setObjectName(QStringLiteral("hfgGrid"));
    QStringList headers;
    for (const GridColumn &c : columns)
        headers << c.header;
    m_model = new GridModel(headers, this);
    setModel(m_model);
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
    m_model->setRows({});
    for (int i = 0; i < m_columns.size(); ++i) {
        const int twips = m_columns[i].widthTwips;
        horizontalHeader()->resizeSection(i, twips > 0 ? Units::twipsToPixels(twips)
                                                       : horizontalHeader()->defaultSectionSize());
    }
    setCurrentRow(0);
}

void RecordGrid::clearToOneEmptyRow()
{
    m_model->setRows({QStringList()});
}

int RecordGrid::fill(const QString &sql, QSqlError *error)
{
    QVector<int> fieldColumns;
    bool fieldsKnown = false;
    QVector<QStringList> rows;
    const bool read = ReadRows(
        sql,
        [&](const QSqlQuery &row) {
            if (!fieldsKnown) {
                fieldsKnown = true;
                const QSqlRecord fields = row.record();
                for (const GridColumn &c : m_columns)
                    fieldColumns << fields.indexOf(c.field);
            }
            QStringList cells;
            cells.reserve(fieldColumns.size());
            for (int column : fieldColumns)
                cells << (column < 0 ? QString() : row.value(column).toString());
            rows << cells;
        },
        error);
    if (!read)
        return -1;
    const int count = rows.size();
    if (count == 0)
        clearToOneEmptyRow();
    else
        m_model->setRows(std::move(rows));
    setCurrentRow(1);
    return count;
}

void RecordGrid::removeGridRow(int row)
{
    if (isDataRow(row))
        m_model->removeDataRow(row - 1);
}

int RecordGrid::rows() const
{
    return m_model->rowCount() + 1;
}

int RecordGrid::currentRow() const
{
    const QModelIndex current = currentIndex();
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
