/*
 * Writes one tblClient row through RowWriter, binding the editor's texts in the fixed order
 * columns() gives, and reads every client's id and company name for the lists that offer clients.
 */
#include "ClientStore.h"

#include "DbMessage.h"
#include "Recordset.h"
#include "RowWriter.h"

#include <QSqlQuery>

namespace
{

const QString kTable = QStringLiteral("tblClient");

QVariantList bound(const ClientStore::Values &values)
{
    // Bound in columns() order, the same list handed to RowWriter, so each value lines up with its
    // column; a column missing from values gives fromText an empty text.
    QVariantList out;
    for (const QString &column : ClientStore::columns())
        out << RowWriter::fromText(column, values.value(column));
    return out;
}

} // namespace

namespace ClientStore
{

bool readClientNames(QVector<ClientName> *rows, QString *error)
{
    rows->clear();
    QSqlError failure;
    // No order by: the rows come back in whatever order the database returns them.
    const bool read = ReadRows(
        QStringLiteral("select clt_id, clt_companyname from tblClient"),
        [rows](const QSqlQuery &row) {
            rows->append({row.value(0).toInt(), row.value(1).toString()});
        },
        &failure);
    if (!read && error)
        *error = DbMessage::forRead(failure);
    return read;
}

const QStringList &columns()
{
    static const QStringList names = {
        QStringLiteral("clt_companyname"),  QStringLiteral("clt_address"),
        QStringLiteral("clt_postalcode"),   QStringLiteral("clt_linkman"),
        QStringLiteral("clt_linkmantitle"), QStringLiteral("clt_phone"),
        QStringLiteral("clt_fax"),          QStringLiteral("clt_email"),
        QStringLiteral("clt_remark"),       QStringLiteral("clt_createdate"),
        QStringLiteral("clt_modifydate"),
    };
    return names;
}

bool insertClient(const Values &values, qint32 *newId, QString *error)
{
    return RowWriter::insert(kTable, columns(), bound(values), newId, error);
}

bool updateClient(qint32 clientId, const Values &values, RowWriter::Version *version,
                  QString *error)
{
    // The row is matched on clt_id; the version pointer and the "client" label go to
    // RowWriter::update with the bound values.
    return RowWriter::update(kTable, QStringLiteral("clt_id"), clientId, columns(), bound(values),
                             version, QStringLiteral("client"), error);
}

} // namespace ClientStore
