/*
 * Builds Recordset snapshots and two streaming readers on the catalogue connection. OpenQuery and
 * ReadRows both go through runSelect, which accepts either a statement or a bare table name, and
 * neither runs anything while failsWhileLost reports a failure. A failed run hands its query to
 * keepUntilTransactionEnds and its error to noteFailure before returning. ReadIds reads through
 * SQLite directly when the driver exposes a sqlite3 handle, and falls back to ReadRows otherwise.
 */
#include "Recordset.h"

#include "Command.h"
#include "Database.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <algorithm>

#include <sqlite3.h>

QVariant Recordset::value(int row, int column) const
{
    const int columns = m_fields.count();
    // Values are stored row after row: with 3 columns, row 2 column 1 is m_values[2*3+1], index 7.
    // Any row or column out of range, including the -1 that fieldIndex gives for an unknown name,
    // yields an invalid QVariant.
    if (row < 0 || row >= m_rowCount || column < 0 || column >= columns)
        return {};
    return m_values.at(row * columns + column);
}

// A snapshot carrying only an error: it has no fields and no rows, and isValid is false.
Recordset Recordset::fromError(const QSqlError &error)
{
    Recordset rs;
    rs.m_error = error;
    return rs;
}

namespace
{
// Prepares and runs a SELECT (or a bare table name) for reading front to back.
bool runSelect(QSqlQuery &query, const QString &sql, const QVariantList &bindings)
{
    // Checked by hand: a regular expression costs its compilation on the first read of every
    // start.
    const QString name = sql.trimmed();
    // A name is bare when every character is a letter, digit, underscore or combining mark, so
    // "tblCategory" becomes "select * from tblCategory". Any blank or symbol, as in a real
    // statement, leaves the text as given, and an empty text is never bare.
    const bool bareName = !name.isEmpty() && std::all_of(name.cbegin(), name.cend(), [](QChar c) {
        return c.isLetterOrNumber() || c == QLatin1Char('_') || c.isMark();
    });
    const QString statement = bareName ? QStringLiteral("select * from ") + name : sql;
    // Forward-only lets the driver drop each row once it has been read; every caller walks the
    // result once, from the front.
    query.setForwardOnly(true);
    if (bindings.isEmpty())
        return query.exec(statement); // one round trip to a server instead of three
    // With bindings the statement is prepared first, and each value is bound by position, in list
    // order, to the ? marks.
    if (!query.prepare(statement))
        return false;
    for (const QVariant &v : bindings)
        query.addBindValue(v);
    return query.exec();
}
} // namespace

Recordset OpenQuery(const QString &sql, const QVariantList &bindings)
{
    QSqlError failure;
    // When failsWhileLost reports a failure, its error comes back as an error snapshot and the
    // query is never run.
    if (failsWhileLost(&failure))
        return Recordset::fromError(failure);
    QSqlQuery query(Database::connection());
    // A closed connection fails with no error at all: never an empty snapshot read as no rows.
    if (!runSelect(query, sql, bindings)) {
        keepUntilTransactionEnds(query);
        return Recordset::fromError(noteFailure(query.lastError()));
    }

    Recordset rs;
    // The record is taken before stepping, so the field names are known even when the result has
    // no rows.
    rs.m_fields = query.record();
    const int columns = rs.m_fields.count();
    while (query.next()) {
        for (int c = 0; c < columns; ++c)
            rs.m_values.append(query.value(c));
        ++rs.m_rowCount;
    }
    // An error raised while stepping turns the whole result into an error snapshot; the rows
    // already appended are dropped rather than returned as a partial result.
    if (query.lastError().isValid()) {
        keepUntilTransactionEnds(query);
        return Recordset::fromError(noteFailure(query.lastError()));
    }
    return rs;
}

bool ReadRows(const QString &sql, const std::function<void(const QSqlQuery &row)> &row,
              QSqlError *error, const QVariantList &bindings)
{
    QSqlError failure;
    if (failsWhileLost(&failure)) {
        if (error)
            *error = failure;
        return false;
    }
    QSqlQuery query(Database::connection());
    const bool ran = runSelect(query, sql, bindings);
    // The step loop runs only when the statement ran. An error raised while stepping is seen after
    // the loop through lastError, and the path below reports it.
    if (ran) {
        while (query.next())
            row(query);
    }
    if (ran && !query.lastError().isValid())
        return true;
    keepUntilTransactionEnds(query);
    if (error)
        *error = noteFailure(query.lastError());
    return false;
}

namespace
{
QSqlError sqliteError(sqlite3 *handle, int code)
{
    // As the Qt driver words it, so that a busy catalogue is told apart the same way.
    return QSqlError(QStringLiteral("Unable to execute statement"),
                     QString::fromUtf8(sqlite3_errmsg(handle)), QSqlError::StatementError,
                     QString::number(code));
}
} // namespace

bool ReadIds(const QString &sql, QVector<qint32> *ids, QSqlError *error)
{
    ids->clear();
    const QVariant handle = Database::connection().driver()->handle();
    // Without a sqlite3 handle, because of another driver or no handle at all, the generic
    // ReadRows path collects column 0 as an int.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        return ReadRows(
            sql, [ids](const QSqlQuery &row) { ids->append(row.value(0).toInt()); }, error);
    }
    // The QVariant holds a sqlite3* value; dereferencing its data yields the connection handle
    // itself.
    sqlite3 *db = *static_cast<sqlite3 *const *>(handle.constData());
    sqlite3_stmt *statement = nullptr;
    const QByteArray text = sql.toUtf8();
    // The UTF-8 text is prepared with its exact byte length; only its first statement is compiled.
    int code = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement, nullptr);
    if (code == SQLITE_OK) {
        while ((code = sqlite3_step(statement)) == SQLITE_ROW)
            ids->append(sqlite3_column_int(statement, 0));
    }
    // Only SQLITE_DONE means every row was stepped. A failed prepare or step leaves another code,
    // which becomes a QSqlError worded like the Qt driver's.
    const QSqlError failure = code == SQLITE_DONE ? QSqlError() : sqliteError(db, code);
    // Finalize runs on both paths; after a failed prepare the statement is null and finalizing it
    // does nothing.
    sqlite3_finalize(statement);
    if (!failure.isValid())
        return true;
    // The ids read before the failure are discarded, so a failure never leaves a truncated list.
    ids->clear();
    if (error)
        *error = failure;
    return false;
}
