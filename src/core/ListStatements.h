#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

// The statements that fill the item list and the item record form. Built in one place so that
// every caller lists the same rows the same way; ids are numbers, texts go through SqlText.
namespace ListStatements
{

// Every item of one category.
QString categoryItems(qint32 categoryId);

// Every item of the catalogue.
QString allItems();

// The items that match a search condition (built by the search condition builder).
QString searchItems(const QString &condition);

// One item by its id.
QString item(qint32 itemId);

// The items whose name contains the keyword, matched literally.
QString itemsNamed(const QString &keyword);

// The placements of a template, in the order they were made.
QString templateItems(qint32 templateId);

// A list statement (any of the above, or whatever the list was given) narrowed to the columns the
// list shows: the item id and name of category lists, the item id of template lists. The rows
// and their order stay the statement's; only fewer values are read and copied.
QString shownColumns(const QString &listSql, bool fromCategory);

// A list statement read for the ids of its items, in its order: item_id of category lists,
// tpi_itemid of template lists, in the first column.
QString shownIds(const QString &listSql, bool fromCategory);

// The first `count` ids of shownIds.
QString firstShownIds(const QString &listSql, bool fromCategory, int count);

// How many entries a list statement lists (a template's items each once), in one row and column.
QString shownCount(const QString &listSql, bool fromCategory);

// The id and name of each of the given items, in no particular order.
QString itemNames(const QVector<qint32> &itemIds);

} // namespace ListStatements
