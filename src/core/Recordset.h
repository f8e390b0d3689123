#pragma once

#include <QSqlError>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>

class QSqlQuery;

// A read-only snapshot of a query's result: every row is fetched when it is opened, so the
// record count is known at once and the rows cannot change under the reader.
class Recordset
{
public:
    Recordset() = default;

    bool isValid() const { return !m_error.isValid(); }
    const QSqlError &lastError() const { return m_error; }

    int recordCount() const { return m_rowCount; }
    bool eof() const { return m_pos >= m_rowCount; }
    int position() const { return m_pos; }
    void moveFirst() { m_pos = 0; }
    void moveNext() { ++m_pos; }
    void move(int row) { m_pos = row; }

    // Column position by name, compared without regard to case; -1 when absent.
    int fieldIndex(const QString &name) const { return m_fields.indexOf(name); }
    int fieldCount() const { return m_fields.count(); }
    QString fieldName(int column) const { return m_fields.fieldName(column); }

    // Value of the current row; an invalid QVariant past the end or for an unknown column.
    QVariant value(const QString &name) const { return value(m_pos, fieldIndex(name)); }
    QVariant value(int row, int column) const;
    QString text(const QString &name) const { return value(name).toString(); }

    static Recordset fromError(const QSqlError &error);

private:
    friend Recordset OpenQuery(const QString &, const QVariantList &);
    QSqlRecord m_fields;
    // Row after row in one block: a snapshot of thousands of rows costs one allocation, not one
    // per row.
    QVector<QVariant> m_values;
    int m_rowCount = 0;
    int m_pos = 0;
    QSqlError m_error;
};

// Opens a snapshot of a SELECT statement or of a bare table name ("tblCategory"). Values in
// `bindings` fill the statement's ? placeholders in order.
Recordset OpenQuery(const QString &sql, const QVariantList &bindings = {});

// Reads a SELECT front to back and hands `row` the query on each row in turn, keeping nothing:
// for a list that puts thousands of rows into its own form at once, a snapshot would be built
// only to be thrown away. False with the database's error in *error when the read failed (rows
// handed over before the failure stay with the reader).
bool ReadRows(const QString &sql, const std::function<void(const QSqlQuery &row)> &row,
              QSqlError *error, const QVariantList &bindings = {});

// Reads the first column of a SELECT, integer ids, front to back into *ids. A list's press waits
// on the ids of every listed item, hundreds of thousands of them: a catalogue file is read
// straight through SQLite, without a generic value per row. False with the database's error in
// *error when the read failed.
bool ReadIds(const QString &sql, QVector<qint32> *ids, QSqlError *error);
