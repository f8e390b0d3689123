#include "ClientStore.h"

#include "RowWriter.h"

namespace
{

const QString kTable = QStringLiteral("tblClient");

QVariantList bound(const ClientStore::Values &values)
{
    QVariantList out;
    for (const QString &column : ClientStore::columns())
        out << RowWriter::fromText(column, values.value(column));
    return out;
}

} // namespace

namespace ClientStore
{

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

bool updateClient(qint32 clientId, const Values &values, QString *error)
{
    return RowWriter::update(kTable, QStringLiteral("clt_id"), clientId, columns(), bound(values),
                             QStringLiteral("client"), error);
}

} // namespace ClientStore
