#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The columns of the item and client sheets: the program's own captions as the header row, and
// every name a header may give a column by on the way in.
namespace SheetColumns
{

struct Column {
    QString name;    // the catalogue column ("item_code"); "category" for the category path
    QString caption; // the header written on the way out
    QStringList alsoKnownAs;
    int maxLength = 0; // characters a form accepts; 0: no limit checked
};

inline const QString kCategory = QStringLiteral("category");

const QVector<Column> &items();
const QVector<Column> &clients();
QStringList captions(const QVector<Column> &columns);

// The column a header names: its caption or another name of it, in Chinese or English, with or
// without the closing colon, case and surrounding blanks aside; -1 when it names none.
int find(const QVector<Column> &columns, const QString &header);

} // namespace SheetColumns
