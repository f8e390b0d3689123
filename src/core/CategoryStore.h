#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

// Changes to tblCategory made from the category tree: adding, renaming and moving categories,
// and the name rules they share. Names travel as bound values, so a quote in a name is a name.
namespace CategoryStore
{

inline constexpr int kMaxNameLength = 10; // characters, not bytes

struct CategoryRow {
    qint32 id = 0;
    qint32 parentId = 0; // 0 for the root category
    QString name;
};

// Every category, in stored order: what the trees and the category lists show. False with a
// sentence in *error when the categories cannot be read.
bool readCategories(QVector<CategoryRow> *rows, QString *error = nullptr);

enum class NameCheck {
    Accepted,
    Empty,   // nothing left after trimming: the command ends without a change
    TooLong, // more than kMaxNameLength characters
    Exists,  // a category with the same parent has this name (compared without case)
    Failed,  // the check could not be made; *error says why
};

// Checks a name as typed: it is trimmed first. Exists also covers the category's own row, so a
// rename to the current name is refused.
NameCheck checkName(const QString &typed, qint32 parentId, QString *error = nullptr);

// Appends a category; *newId receives the id the database gave this very row.
bool addCategory(qint32 parentId, const QString &name, qint32 *newId, QString *error = nullptr);

// Sets the name of a category. *found is false (and nothing changes) when its row is gone.
bool renameCategory(qint32 catId, const QString &name, bool *found, QString *error = nullptr);

// Look-ups. A query that fails is not "no": false comes back with the reason in *error, which a
// caller that must not go on by mistake checks.
bool exists(qint32 catId, QString *error = nullptr);
bool hasSubCategories(qint32 catId, QString *error = nullptr);
bool hasItems(qint32 catId, QString *error = nullptr);

// True when `catId` is `ancestorId` or lies anywhere below it.
bool isInSubtree(qint32 catId, qint32 ancestorId, QString *error = nullptr);

// Gives a category a new parent. A parent inside the category's own subtree would cut the
// subtree off from the root, so it is refused with a message; so is a move whose category or new
// parent is gone (another program deleted it), and a move whose check could not be made.
bool mEditCategoryParent(qint32 lngCategoryId, qint32 lngParentId, QString *error = nullptr);

} // namespace CategoryStore
