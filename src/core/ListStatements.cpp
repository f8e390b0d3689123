#include "ListStatements.h"

#include "Database.h"
#include "SqlDialect.h"
#include "SqlText.h"

#include <QRegularExpression>

namespace ListStatements
{

QString categoryItems(qint32 categoryId)
{
    return allItems() + QStringLiteral(" where item_catid=") + QString::number(categoryId);
}

QString allItems()
{
    return QStringLiteral("select * from tblitem");
}

QString searchItems(const QString &condition)
{
    return allItems() + QStringLiteral(" where ") + condition;
}

QString item(qint32 itemId)
{
    return allItems() + QStringLiteral(" where item_id=") + QString::number(itemId);
}

QString itemsNamed(const QString &keyword)
{
    return searchItems(SqlText::containsCondition(QStringLiteral("item_name"), keyword));
}

QString templateItems(qint32 templateId)
{
    return QStringLiteral("select * from tblTemplateImage where tpi_tplid=") +
           QString::number(templateId) + QStringLiteral(" order by ") +
           Database::dialect().placementOrder();
}

QString shownColumns(const QString &listSql, bool fromCategory)
{
    // SQLite flattens the sub-select into the statement itself, so its filter and order and the
    // indexes they use are unchanged.
    // A server hands back a row that was changed in an order of its own: the items are listed
    // in the order they were made, as a file lists them, so that a list refreshed after another
    // desk's change keeps its order.
    static const QRegularExpression ordered(QStringLiteral("\\border\\s+by\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    const bool byId = fromCategory && Database::dialect().isServer() && !listSql.contains(ordered);
    return (fromCategory ? QStringLiteral("select item_id, item_name from (")
                         : QStringLiteral("select tpi_itemid from (")) +
           listSql + QStringLiteral(") l") + // a server wants the sub-select named
           (byId ? QStringLiteral(" order by item_id") : QString());
}

QString shownIds(const QString &listSql, bool fromCategory)
{
    // Only the ids of a category's items can come from the category index alone: the statement
    // itself goes through that index, so the order is the same. Any other statement keeps the
    // name among its columns, which keeps the table's own order (an id-only read of every item
    // would run down the category index instead). A server keeps no order without "order by",
    // so there both read alike.
    static const QRegularExpression category(
        QStringLiteral("^select \\* from tblitem where item_catid=-?\\d+$"));
    if (fromCategory && !Database::isServer() && category.match(listSql).hasMatch())
        return QStringLiteral("select item_id from (") + listSql + QStringLiteral(") l");
    return shownColumns(listSql, fromCategory);
}

QString firstShownIds(const QString &listSql, bool fromCategory, int count)
{
    return shownIds(listSql, fromCategory) + QStringLiteral(" limit ") + QString::number(count);
}

QString shownCount(const QString &listSql, bool fromCategory)
{
    // Counted without handing over a row each: a category of 200,000 items is counted from its
    // index in a fraction of the time its ids take to read.
    return (fromCategory ? QStringLiteral("select count(*) from (")
                         : QStringLiteral("select count(distinct tpi_itemid) from (")) +
           listSql + QStringLiteral(") l");
}

QString itemNames(const QVector<qint32> &itemIds)
{
    QString sql = QStringLiteral("select item_id, item_name from tblitem where item_id in (");
    sql.reserve(sql.size() + itemIds.size() * 8 + 1);
    for (int i = 0; i < itemIds.size(); ++i) {
        if (i > 0)
            sql += QLatin1Char(',');
        sql += QString::number(itemIds.at(i));
    }
    return sql + QLatin1Char(')');
}

} // namespace ListStatements
