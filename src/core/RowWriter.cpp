#include "RowWriter.h"

#include "Database.h"

#include <QSqlError>
#include <QSqlQuery>

namespace
{

void fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

bool prepare(QSqlQuery &query, const QString &sql, const QVariantList &values, QString *error)
{
    if (!query.prepare(sql)) {
        fail(error, query.lastError().text());
        return false;
    }
    for (const QVariant &v : values)
        query.addBindValue(v);
    return true;
}

bool run(QSqlQuery &query, QString *error)
{
    if (query.exec())
        return true;
    fail(error, query.lastError().text());
    return false;
}

} // namespace

namespace RowWriter
{

QVariant fromText(const QString &column, const QString &text)
{
    if (text.isEmpty() && column.endsWith(QLatin1String("date"), Qt::CaseInsensitive))
        return QVariant();
    return text;
}

bool insert(const QString &table, const QStringList &columns, const QVariantList &values,
            qint32 *newId, QString *error)
{
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery query(Database::connection());
    const QString sql =
        QStringLiteral("insert into %1 (%2) values (%3)")
            .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    if (!prepare(query, sql, values, error) || !run(query, error))
        return false;
    if (newId)
        *newId = query.lastInsertId().toInt();
    return true;
}

bool update(const QString &table, const QString &keyColumn, qint32 id, const QStringList &columns,
            const QVariantList &values, const QString &what, QString *error)
{
    QStringList sets;
    for (const QString &column : columns)
        sets << column + QStringLiteral("=?");
    QSqlQuery query(Database::connection());
    const QString sql = QStringLiteral("update %1 set %2 where %3=?")
                            .arg(table, sets.join(QStringLiteral(", ")), keyColumn);
    if (!prepare(query, sql, values + QVariantList{id}, error) || !run(query, error))
        return false;
    if (query.numRowsAffected() < 1) {
        fail(error,
             QStringLiteral("The %1 %2 no longer exists in the catalogue; nothing was saved.")
                 .arg(what)
                 .arg(id));
        return false;
    }
    return true;
}

} // namespace RowWriter
