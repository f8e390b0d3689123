#pragma once

#include <QAbstractTableModel>
#include <QSqlError>
#include <QStringList>
#include <QVector>

// What a record grid lists, in pieces, so that the rows can be read a block at a time and each
// block checked against the list the grid was filled from.
struct GridQuery {
    QString columns; // the select list, each shown column named by its field
    QString base;    // the listed rows: a SELECT without order clause, read as g
    QString joins;   // tables joined to g for looked-up columns (" left join ..."), or ""
    QString order;   // the column sorted on ("": the key alone); the key breaks its ties
    bool descending = false;
    QString key;     // g's key column: one integer per row
    QString version; // g's row version column, raised by every change of a row; "" if none
};

// The rows of a record grid, read as the view needs them. A fill reads the first block and, in
// the same statement, the list's count and a fingerprint (the count, the sum of the keys and the
// sum of the row versions); later blocks are read by position, each with the fingerprint again.
// A block whose fingerprint differs comes from a list that changed since the fill (another desk
// added, removed or changed rows): it is thrown away, nothing more is read, and
// changedSinceFilled() asks for a fill again, so that the grid never shows rows of two lists.
class GridRows : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int kBlock = 500;

    GridRows(const QStringList &headers, const QStringList &fields, QObject *parent);

    // No rows at all, or the one empty row of an empty listing.
    void clear();
    void setOneEmptyRow();
    // Reads the count and the first block; false with the database's error (rows unchanged).
    bool fill(const GridQuery &query, QSqlError *error);
    // The listing's count: also the rows not read yet.
    int listedCount() const { return m_count; }
    // The text of a cell, reading its block when it is not read yet; "" when it cannot be read.
    QString cell(int row, int column) const;
    qint64 key(int row) const;
    // A row deleted here: out of the grid and out of the fingerprint, so that the blocks read
    // after it do not take the deletion for a change made elsewhere.
    void removeDataRow(int row);
    // Whether the block holding `row` is read (for tests and the benchmark).
    bool isRead(int row) const;
    // Blocks read since the fill, the first included.
    int blocksRead() const { return m_blocksRead; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

Q_SIGNALS:
    // Sent once after the event that found it, never in the middle of a paint.
    void changedSinceFilled();
    void readFailed(const QSqlError &error);

private:
    struct Fingerprint {
        qint64 count = 0;
        qint64 keySum = 0;
        qint64 versionSum = 0;
        bool operator==(const Fingerprint &o) const
        {
            return count == o.count && keySum == o.keySum && versionSum == o.versionSum;
        }
    };
    struct Block {
        bool read = false;
        QVector<QStringList> cells;
        QVector<qint64> keys;
        QVector<qint64> versions;
    };
    enum class Read { Done, Failed, Changed };

    QString blockSql(int offset, int limit, bool reversed) const;
    Read readBlock(int index, Block *block, Fingerprint *seen, QSqlError *error) const;
    // Reads the block of `row` when needed; false when it cannot be had.
    bool ensureRead(int row) const;
    void setRows(int count, QVector<Block> blocks);

    QStringList m_headers;
    QStringList m_fields;
    GridQuery m_query;
    Fingerprint m_fingerprint;
    int m_count = 0;
    bool m_oneEmptyRow = false;
    mutable QVector<Block> m_blocks;
    mutable int m_blocksRead = 0;
    // Set once a block showed a change or failed: nothing more is read until the next fill.
    mutable bool m_stopped = false;
};
