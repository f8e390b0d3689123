#include "RowWriter.h"

#include "Command.h"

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
    const QString sql =
        QStringLiteral("insert into %1 (%2) values (%3)")
            .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    return Execute(sql, values, error, nullptr, newId);
}

bool update(const QString &table, const QString &keyColumn, qint32 id, const QStringList &columns,
            const QVariantList &values, const QString &what, QString *error)
{
    QStringList sets;
    for (const QString &column : columns)
        sets << column + QStringLiteral("=?");
    const QString sql = QStringLiteral("update %1 set %2 where %3=?")
                            .arg(table, sets.join(QStringLiteral(", ")), keyColumn);
    int rows = 0;
    if (!Execute(sql, values + QVariantList{id}, error, &rows))
        return false;
    if (rows < 1) {
        if (error)
            *error =
                QStringLiteral("The %1 %2 no longer exists in the catalogue; nothing was saved.")
                    .arg(what)
                    .arg(id);
        return false;
    }
    return true;
}

} // namespace RowWriter
