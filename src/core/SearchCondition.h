#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The WHERE condition of the keyword search. An item matches when any keyword occurs anywhere in
// any column of the chosen field; a category id other than 0 restricts the result to the items
// filed directly in that category.
namespace SearchCondition
{

// The choices of the field combo, in order; the first is preselected.
const QStringList &fieldChoices();
// "All category": no restriction.
const QString &allCategories();

// The text without leading and trailing blanks; other white space is kept, as keywords are
// split at blanks only.
QString trimBlanks(const QString &text);

// The columns searched for a field choice, in order; empty for any other text.
QStringList columnsFor(const QString &field);

// The condition for the keyword text (already trimmed, split at each single blank, so two blanks
// give an empty keyword that matches every row with a value). Keywords match literally: quotes
// are doubled, and a keyword with % or _ gets an escape clause.
QString build(const QString &keywords, const QString &field, qint32 categoryId);

} // namespace SearchCondition

// As SearchCondition::build with the category given by name: "All category", or the first
// category of that name; a name no category has any more searches every category. When the
// category cannot be looked up, *error says why and the condition must not be used.
QString mBuildSearchCondition(const QString &keywords, const QString &field,
                              const QString &category, QString *error = nullptr);
