#pragma once

#include "RowWriter.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

// Writing one tblClient row from the client editor. Values are the texts of the editor's boxes
// and date labels as they stand, keyed by column.
namespace ClientStore
{

using Values = QHash<QString, QString>;

struct ClientName {
    qint32 id = 0;
    QString name; // clt_companyname
};

// Every client's id and company name, in stored order: what the template editor offers. False
// with a sentence in *error when the clients cannot be read.
bool readClientNames(QVector<ClientName> *rows, QString *error = nullptr);

// The columns the editor writes, in the order they are set.
const QStringList &columns();

bool insertClient(const Values &values, qint32 *newId, QString *error = nullptr);
// A client id without a row, or a row changed since the editor read `version`, is a failure that
// says so.
bool updateClient(qint32 clientId, const Values &values, RowWriter::Version *version,
                  QString *error = nullptr);

} // namespace ClientStore
