#include "GridRows.h"

#include "core/Recordset.h"

#include <QMetaObject>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace
{
// Names of the columns the grid reads besides the shown ones; no catalogue column starts so.
const QString kKey = QStringLiteral("kelsar_grid_key");
const QString kVersion = QStringLiteral("kelsar_grid_version");
const QString kCount = QStringLiteral("kelsar_grid_count");
const QString kKeySum = QStringLiteral("kelsar_grid_keysum");
const QString kVersionSum = QStringLiteral("kelsar_grid_versionsum");
} // namespace

GridRows::GridRows(const QStringList &headers, const QStringList &fields, QObject *parent)
    : QAbstractTableModel(parent), m_headers(headers), m_fields(fields)
{
}

void GridRows::setRows(int count, QVector<Block> blocks)
{
    beginResetModel();
    m_count = count;
    m_blocks = std::move(blocks);
    m_blocksRead = m_blocks.isEmpty() ? 0 : 1;
    m_stopped = false;
    endResetModel();
}

void GridRows::clear()
{
    m_oneEmptyRow = false;
    m_query = GridQuery();
    m_fingerprint = Fingerprint();
    setRows(0, {});
}

void GridRows::setOneEmptyRow()
{
    clear();
    beginResetModel();
    m_oneEmptyRow = true;
    endResetModel();
}

// The fingerprint is read in the block's own statement: one statement sees one state of the
// catalogue in either home, so a block and its fingerprint always agree. `reversed` reads the
// list from its end: the reverse of an order with a unique last term is exactly the list
// backwards in either home (nulls first one way, last the other).
QString GridRows::blockSql(int offset, int limit, bool reversed) const
{
    const QString version =
        m_query.version.isEmpty() ? QStringLiteral("0") : QStringLiteral("g.") + m_query.version;
    const QString versionSum = m_query.version.isEmpty()
                                   ? QStringLiteral("0")
                                   : QStringLiteral("sum(b.") + m_query.version + QLatin1Char(')');
    const QString direction =
        m_query.descending != reversed ? QStringLiteral(" desc") : QStringLiteral(" asc");
    // The key breaks ties, so that every block is cut from one and the same order. The unary
    // plus keeps SQLite from walking an index for it, row by row, instead of sorting.
    const QString order =
        QStringLiteral(" order by ") +
        (m_query.order.isEmpty() ? QString() : m_query.order + direction + QStringLiteral(", ")) +
        QStringLiteral("+g.") + m_query.key + direction;
    return QStringLiteral("select %1, g.%2 as %3, %4 as %5, f.%6, f.%7, f.%8 from (%9) g "
                          "cross join (select count(*) as %6, sum(b.%2) as %7, %10 as %8 "
                          "from (%9) b) f%11%12 limit %13 offset %14")
        .arg(m_query.columns, m_query.key, kKey, version, kVersion, kCount, kKeySum, kVersionSum,
             m_query.base, versionSum, m_query.joins, order, QString::number(limit),
             QString::number(offset));
}

GridRows::Read GridRows::readBlock(int index, Block *block, Fingerprint *seen,
                                   QSqlError *error) const
{
    QVector<int> columns;
    int keyColumn = -1, versionColumn = -1, countColumn = -1, keySumColumn = -1,
        versionSumColumn = -1;
    bool fieldsKnown = false;
    // A block in the second half is read from the end: a sorted list is then cut after fewer rows
    // than the block's own place, and the last block costs what the first does.
    const int offset = index * kBlock;
    const int limit = index == 0 ? kBlock : qMin(kBlock, m_count - offset);
    const bool reversed = index > 0 && offset + limit / 2 > m_count / 2;
    const bool read = ReadRows(
        blockSql(reversed ? m_count - offset - limit : offset, limit, reversed),
        [&](const QSqlQuery &row) {
            if (!fieldsKnown) {
                fieldsKnown = true;
                const QSqlRecord record = row.record();
                for (const QString &field : m_fields)
                    columns << record.indexOf(field);
                keyColumn = record.indexOf(kKey);
                versionColumn = record.indexOf(kVersion);
                countColumn = record.indexOf(kCount);
                keySumColumn = record.indexOf(kKeySum);
                versionSumColumn = record.indexOf(kVersionSum);
                seen->count = row.value(countColumn).toLongLong();
                seen->keySum = row.value(keySumColumn).toLongLong();
                seen->versionSum = row.value(versionSumColumn).toLongLong();
            }
            QStringList cells;
            cells.reserve(columns.size());
            for (int column : qAsConst(columns))
                cells << (column < 0 ? QString() : row.value(column).toString());
            block->cells << cells;
            block->keys << row.value(keyColumn).toLongLong();
            block->versions << row.value(versionColumn).toLongLong();
        },
        error);
    if (!read)
        return Read::Failed;
    if (reversed) {
        std::reverse(block->cells.begin(), block->cells.end());
        std::reverse(block->keys.begin(), block->keys.end());
        std::reverse(block->versions.begin(), block->versions.end());
    }
    block->read = true;
    return Read::Done;
}

bool GridRows::fill(const GridQuery &query, QSqlError *error)
{
    const GridQuery before = m_query;
    m_query = query;
    Block first;
    Fingerprint seen;
    if (readBlock(0, &first, &seen, error) != Read::Done) {
        m_query = before;
        return false;
    }
    m_oneEmptyRow = false;
    m_fingerprint = seen;
    const int count = int(first.cells.size() < kBlock ? first.cells.size() : seen.count);
    QVector<Block> blocks((count + kBlock - 1) / kBlock);
    if (!blocks.isEmpty())
        blocks[0] = std::move(first);
    setRows(count, std::move(blocks));
    return true;
}

bool GridRows::ensureRead(int row) const
{
    if (row < 0 || row >= m_count)
        return false;
    const int index = row / kBlock;
    if (m_blocks[index].read)
        return true;
    if (m_stopped)
        return false;
    Block block;
    Fingerprint seen;
    QSqlError failure;
    auto *self = const_cast<GridRows *>(this);
    if (readBlock(index, &block, &seen, &failure) != Read::Done) {
        m_stopped = true;
        QMetaObject::invokeMethod(
            self, [self, failure] { Q_EMIT self->readFailed(failure); }, Qt::QueuedConnection);
        return false;
    }
    const int expected = qMin(kBlock, m_count - index * kBlock);
    if (!(seen == m_fingerprint) || block.cells.size() != expected) {
        m_stopped = true;
        QMetaObject::invokeMethod(
            self, [self] { Q_EMIT self->changedSinceFilled(); }, Qt::QueuedConnection);
        return false;
    }
    m_blocks[index] = std::move(block);
    ++m_blocksRead;
    return true;
}

bool GridRows::isRead(int row) const
{
    return row >= 0 && row < m_count && m_blocks[row / kBlock].read;
}

QString GridRows::cell(int row, int column) const
{
    if (!ensureRead(row))
        return QString();
    return m_blocks[row / kBlock].cells[row % kBlock].value(column);
}

qint64 GridRows::key(int row) const
{
    return ensureRead(row) ? m_blocks[row / kBlock].keys[row % kBlock] : 0;
}

void GridRows::removeDataRow(int row)
{
    if (m_oneEmptyRow || !ensureRead(row))
        return;
    const int index = row / kBlock;
    const Block &block = m_blocks[index];
    m_fingerprint.count -= 1;
    m_fingerprint.keySum -= block.keys[row % kBlock];
    m_fingerprint.versionSum -= block.versions[row % kBlock];
    beginRemoveRows(QModelIndex(), row, row);
    // The rows after it move up one place: their blocks are read again where they now start.
    --m_count;
    m_blocks.resize((m_count + kBlock - 1) / kBlock);
    for (int i = index; i < m_blocks.size(); ++i)
        m_blocks[i] = Block();
    endRemoveRows();
}

int GridRows::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_oneEmptyRow ? 1 : m_count;
}

int GridRows::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_headers.size();
}

QVariant GridRows::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || m_oneEmptyRow)
        return QVariant();
    return cell(index.row(), index.column());
}

QVariant GridRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_headers.value(section);
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return QVariant();
}
