#include "ItemStore.h"

#include "Database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace
{

const QString kCategoryColumn = QStringLiteral("item_catid");

void fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// The category id arrives as the text of its box; anything but a whole number is refused, as
// the column would refuse it.
bool bindValues(QSqlQuery &query, const ItemStore::Values &values, QString *error)
{
    for (const QString &column : ItemStore::columns()) {
        const QString text = values.value(column);
        if (column == kCategoryColumn) {
            bool ok = false;
            const int id = text.trimmed().toInt(&ok);
            if (!ok) {
                fail(error, QStringLiteral("The category id \"%1\" is not a number.").arg(text));
                return false;
            }
            query.addBindValue(id);
        } else if (column.endsWith(QStringLiteral("date")) && text.isEmpty()) {
            query.addBindValue(QVariant()); // no date is a null, not an empty text
        } else {
            query.addBindValue(text);
        }
    }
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

namespace ItemStore
{

const QStringList &columns()
{
    static const QStringList names = {
        QStringLiteral("item_code"),           QStringLiteral("item_catid"),
        QStringLiteral("item_name"),           QStringLiteral("item_createdate"),
        QStringLiteral("item_lastmodifydate"), QStringLiteral("item_price"),
        QStringLiteral("item_UnitAmount"),     QStringLiteral("item_spec"),
        QStringLiteral("item_weight"),         QStringLiteral("item_stuff"),
        QStringLiteral("item_outlook"),        QStringLiteral("item_color"),
        QStringLiteral("item_annotate"),
    };
    return names;
}

bool insertItem(const Values &values, qint32 *newId, QString *error)
{
    QStringList marks;
    for (int i = 0; i < columns().size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery query(Database::connection());
    if (!query.prepare(
            QStringLiteral("insert into tblItem (%1) values (%2)")
                .arg(columns().join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))))) {
        fail(error, query.lastError().text());
        return false;
    }
    if (!bindValues(query, values, error) || !run(query, error))
        return false;
    if (newId)
        *newId = query.lastInsertId().toInt();
    return true;
}

bool updateItem(qint32 itemId, const Values &values, QString *error)
{
    QStringList sets;
    for (const QString &column : columns())
        sets << column + QStringLiteral("=?");
    QSqlQuery query(Database::connection());
    if (!query.prepare(QStringLiteral("update tblItem set %1 where item_id=?")
                           .arg(sets.join(QStringLiteral(", "))))) {
        fail(error, query.lastError().text());
        return false;
    }
    if (!bindValues(query, values, error))
        return false;
    query.addBindValue(itemId);
    if (!run(query, error))
        return false;
    if (query.numRowsAffected() < 1) {
        fail(error,
             QStringLiteral("The item %1 no longer exists in the catalogue; nothing was saved.")
                 .arg(itemId));
        return false;
    }
    return true;
}

} // namespace ItemStore
