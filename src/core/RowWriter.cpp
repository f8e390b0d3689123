/*
 * Turns a table name, a column list and their values into parameterised insert and update
 * statements run through Execute. update adds an increment of the row's version column and, when
 * the form's version is known, a version check in the same where clause. When no row is touched,
 * update asks storedVersion whether the row can still be read, to tell a change made elsewhere
 * from a deleted row.
 */
#include "RowWriter.h"

#include "Command.h"
#include "Database.h"
#include "Recordset.h"

#include <QCoreApplication>

namespace RowWriter
{

QVariant fromText(const QString &column, const QString &text)
{
    // Only columns whose name ends in "date", in any case, turn an empty text into a null; every
    // other empty text is stored as an empty string.
    if (text.isEmpty() && column.endsWith(QLatin1String("date"), Qt::CaseInsensitive))
        return QVariant();
    return text;
}

bool insert(const QString &table, const QStringList &columns, const QVariantList &values,
            qint32 *newId, QString *error)
{
    // One ? per column, so the values bind in the order of columns: two columns a and b give
    // "insert into t (a, b) values (?, ?)".
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString sql =
        QStringLiteral("insert into %1 (%2) values (%3)")
            .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    return Execute(sql, values, error, nullptr, newId);
}

bool update(const QString &table, const QString &keyColumn, qint32 id, const QStringList &columns,
            const QVariantList &values, Version *version, const QString &what, QString *error)
{
    const QString versionColumn = Database::rowVersionColumn(table);
    QStringList sets;
    for (const QString &column : columns)
        sets << column + QStringLiteral("=?");
    // With version column v this gives "set a=?, b=?, v=v+1 where key=?"; the key's value is bound
    // after the column values.
    sets << QStringLiteral("%1=%1+1").arg(versionColumn);
    QString sql = QStringLiteral("update %1 set %2 where %3=?")
                      .arg(table, sets.join(QStringLiteral(", ")), keyColumn);
    QVariantList bound = values + QVariantList{id};
    // The check and the write are one statement: two saves at once cannot both pass.
    const bool checked = version && version->loaded >= 0;
    if (checked) {
        sql += QStringLiteral(" and %1=?").arg(versionColumn);
        bound << version->loaded;
    }
    int rows = 0;
    if (!Execute(sql, bound, error, &rows))
        return false;
    if (rows > 0) {
        // The form's version follows the stored one up by one, so the next save from the same form
        // passes its check.
        if (checked)
            ++version->loaded;
        return true;
    }
    // Zero rows under a check: if the row can still be read, its version differed. If the row is
    // gone, cannot be read, or no check was made, the row counts as no longer existing.
    if (checked && storedVersion(table, keyColumn, id) >= 0) {
        version->changedElsewhere = true;
        if (error)
            *error = QCoreApplication::translate(
                         "RowWriter", "The %1 %2 was changed in another window or at another desk "
                                      "since you opened it, so your changes were not saved.")
                         .arg(what)
                         .arg(id);
        return false;
    }
    if (error)
        *error = QCoreApplication::translate(
                     "RowWriter", "The %1 %2 no longer exists in the catalogue; nothing was saved.")
                     .arg(what)
                     .arg(id);
    return false;
}

qint32 storedVersion(const QString &table, const QString &keyColumn, qint32 id)
{
    const Recordset rs = OpenQuery(QStringLiteral("select %1 from %2 where %3=?")
                                       .arg(Database::rowVersionColumn(table), table, keyColumn),
                                   {id});
    // A failed read and a missing row both give -1.
    if (!rs.isValid() || rs.recordCount() == 0)
        return -1;
    return rs.value(0, 0).toInt();
}

} // namespace RowWriter
