#include "Recordset.h"

#include "Database.h"

#include <QRegularExpression>
#include <QSqlQuery>

QVariant Recordset::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_fields.count())
        return {};
    return m_rows.at(row).at(column);
}

Recordset Recordset::fromError(const QSqlError &error)
{
    Recordset rs;
    rs.m_error = error;
    return rs;
}

Recordset OpenQuery(const QString &sql, const QVariantList &bindings)
{
    static const QRegularExpression bareName(QStringLiteral("^\\s*(\\w+)\\s*$"));
    QString statement = sql;
    const auto match = bareName.match(sql);
    if (match.hasMatch())
        statement = QStringLiteral("select * from ") + match.captured(1);

    QSqlQuery query(Database::connection());
    query.setForwardOnly(true);
    if (!query.prepare(statement))
        return Recordset::fromError(query.lastError());
    for (const QVariant &v : bindings)
        query.addBindValue(v);
    if (!query.exec())
        return Recordset::fromError(query.lastError());

    Recordset rs;
    rs.m_fields = query.record();
    const int columns = rs.m_fields.count();
    while (query.next()) {
        QVector<QVariant> row(columns);
        for (int c = 0; c < columns; ++c)
            row[c] = query.value(c);
        rs.m_rows.append(std::move(row));
    }
    if (query.lastError().isValid())
        return Recordset::fromError(query.lastError());
    return rs;
}
