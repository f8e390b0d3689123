/*
 * Serves the rows of a query by position, either from a Recordset held whole or, through byKey(),
 * from a list of keys read once plus blocks of rows fetched by key only when asked for. byKey()
 * reads the keys with ReadIds, then reads block 0, which fixes the column names and finds the key
 * column. value() maps a row to the start of its block, reads that block when it is not the one in
 * hand, and indexes into a flat array of values. Copies of a PagedRows share one Paged through the
 * shared_ptr, so they share the block in hand and any error. Once an error is recorded, no further
 * block is read.
 */
#include "PagedRows.h"

#include <QHash>
#include <QSqlField>

struct PagedRows::Paged {
    QString rowSql;
    QVariantList rowBindings;
    QString keyName;
    // The keys in row order: row r of the result is the row whose key is keys[r], so recordCount()
    // is the number of keys.
    QVector<qint32> keys;
    QSqlRecord fields;
    // Set by the first block read that succeeds and kept after that; -1 means the columns are not
    // known yet.
    int keyColumn = -1;
    QSqlError error;
    // The block in hand: rows [first, first + kBlock) one after the other.
    int first = -1;
    // Holds count * columns values, with row i, column c at i * columns + c; a row whose key came
    // back from no query stays all null.
    QVector<QVariant> values;

    bool readBlock(int start);
};

bool PagedRows::Paged::readBlock(int start)
{
    // Clamped to the keys left: with 1200 keys, start 1024 gives min(512, 176) = 176, and a start
    // at or past the end gives 0.
    const int count = std::max(0, std::min<int>(kBlock, keys.size() - start));
    QString list;
    list.reserve(count * 8);
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            list += QLatin1Char(',');
        list += QString::number(keys.at(start + i));
    }
    if (count == 0)
        list = QStringLiteral("null"); // matches nothing, in either home
    // The keys go into the statement text as integers made by QString::number, so only digits,
    // minus signs and commas are added there; the bindings fill only the ? placeholders.
    const Recordset rs = OpenQuery(rowSql.arg(list), rowBindings);
    // Cleared before the result is checked, so a failed read leaves no block claimed as in hand
    // and value() cannot index stale values.
    first = -1;
    values.clear();
    if (!rs.isValid()) {
        error = rs.lastError();
        return false;
    }
    // Columns are named from the first block only; later blocks are read by column position, on
    // the assumption that they have the same columns.
    if (keyColumn < 0) {
        fields = QSqlRecord();
        for (int c = 0; c < rs.fieldCount(); ++c)
            fields.append(QSqlField(rs.fieldName(c)));
        keyColumn = fields.indexOf(keyName);
        if (keyColumn < 0) {
            error = QSqlError(QString(), QStringLiteral("no column %1").arg(keyName),
                              QSqlError::StatementError);
            return false;
        }
    }
    const int columns = fields.count();
    // The statement may return rows in any order, so each key is mapped to its result row; if a
    // key comes back twice, QHash::insert keeps the later row.
    QHash<qint32, int> rowOfKey;
    rowOfKey.reserve(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r)
        rowOfKey.insert(rs.value(r, keyColumn).toInt(), r);
    // Resizing after clear() leaves every value null, which is what a key with no returned row
    // keeps.
    values.resize(count * columns);
    for (int i = 0; i < count; ++i) {
        const auto found = rowOfKey.constFind(keys.at(start + i));
        if (found == rowOfKey.cend())
            continue; // deleted since the keys were read: an empty row
        for (int c = 0; c < columns; ++c)
            values[i * columns + c] = rs.value(*found, c);
    }
    // Set only on success, so a failed read never marks a block as loaded.
    first = start;
    return true;
}

PagedRows::PagedRows(Recordset snapshot) : m_snapshot(std::move(snapshot)) {}

PagedRows PagedRows::byKey(const QString &keySql, const QString &rowSql,
                           const QVariantList &rowBindings, const QString &keyColumn)
{
    PagedRows rows;
    auto paged = std::make_shared<Paged>();
    paged->rowSql = rowSql;
    paged->rowBindings = rowBindings;
    paged->keyName = keyColumn;
    QSqlError failure;
    // When the keys cannot be read, the result is a snapshot made from the error, and isValid()
    // and lastError() report it.
    if (!ReadIds(keySql, &paged->keys, &failure))
        return PagedRows(Recordset::fromError(failure));
    // The first block also names the columns and proves the row statement.
    if (!paged->readBlock(0))
        return PagedRows(Recordset::fromError(paged->error));
    // m_paged is set only after block 0 succeeded, so every failure above returns a snapshot
    // instead.
    rows.m_paged = std::move(paged);
    return rows;
}

bool PagedRows::isValid() const
{
    // A paged result stays valid until a block read records an error.
    return m_paged ? !m_paged->error.isValid() : m_snapshot.isValid();
}

QSqlError PagedRows::lastError() const
{
    return m_paged ? m_paged->error : m_snapshot.lastError();
}

int PagedRows::recordCount() const
{
    // Counts keys, so rows deleted after the keys were read are still counted and read back as
    // null.
    return m_paged ? m_paged->keys.size() : m_snapshot.recordCount();
}

int PagedRows::fieldIndex(const QString &name) const
{
    // The names come from block 0, so they are known for any paged result that byKey() returned.
    return m_paged ? m_paged->fields.indexOf(name) : m_snapshot.fieldIndex(name);
}

// Although const, this changes the shared Paged: reading a new block replaces the old one, so a
// caller that alternates between two blocks rereads each of them every time.
QVariant PagedRows::value(int row, int column) const
{
    if (!m_paged)
        return m_snapshot.value(row, column);
    Paged &p = *m_paged;
    const int columns = p.fields.count();
    if (row < 0 || row >= p.keys.size() || column < 0 || column >= columns)
        return {};
    // Rounds down to a multiple of kBlock: row 1300 gives 1300 / 512 = 2, so the block starts at
    // 1024, and the value sits at index (1300 - 1024) * columns + column.
    const int start = row / kBlock * kBlock;
    // After a failed read the run prints empty rows and says so at its end; it does not ask again
    // for every value.
    if (start != p.first && (p.error.isValid() || !p.readBlock(start)))
        return {};
    return p.values.at((row - start) * columns + column);
}
