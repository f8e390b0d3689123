#include "ListStatements.h"

#include "Database.h"
#include "SqlDialect.h"
#include "SqlText.h"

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
    return (fromCategory ? QStringLiteral("select item_id, item_name from (")
                         : QStringLiteral("select tpi_itemid from (")) +
           listSql + QStringLiteral(") l"); // a server wants the sub-select named
}

} // namespace ListStatements
