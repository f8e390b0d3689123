#pragma once

#include "Recordset.h"

#include <memory>

// The rows of a SELECT, read by position. Held either whole (a snapshot) or as the keys of the
// rows, read once in order, with the rows themselves read by key a block at a time as they are
// asked for: a print run over a hundred thousand items holds their keys and one block of rows,
// not every row, and no statement stays open between blocks.
class PagedRows
{
public:
    static constexpr int kBlock = 512;

    PagedRows() = default;
    PagedRows(Recordset snapshot); // NOLINT(google-explicit-constructor): the rows held whole

    // keySql lists the keys (ids, in the rows' order) in its first column. rowSql reads the rows
    // of some keys: "%1" stands for the keys, comma separated; keyColumn names the key among its
    // columns; rowBindings fill its ? placeholders.
    static PagedRows byKey(const QString &keySql, const QString &rowSql,
                           const QVariantList &rowBindings, const QString &keyColumn);

    // False once a read failed, also a block read after opening.
    bool isValid() const;
    QSqlError lastError() const;

    int recordCount() const;
    int fieldIndex(const QString &name) const;
    // A null value past the end, for an unknown column, or for a row deleted since the keys were
    // read.
    QVariant value(int row, int column) const;

private:
    struct Paged;
    Recordset m_snapshot;
    std::shared_ptr<Paged> m_paged;
};
