/*
 * Backs the category tree's edits on tblCategory: reading every row, checking a typed name,
 * adding, renaming and re-parenting, plus yes-or-no look-ups. The look-ups share hasRow, which
 * turns a failed query into false with a reason rather than a silent no. Renames and moves both
 * raise cat_rowversion by one. mEditCategoryParent runs its existence and cycle checks and its
 * update inside one inTransaction body, using isInSubtree's walk up the parent chain.
 */
#include "CategoryStore.h"

#include "Command.h"
#include "DbMessage.h"
#include "Recordset.h"
#include "Targets.h"

#include <QCoreApplication>
#include <QSet>
#include <QSqlQuery>

namespace
{

// A failed query is not "no row": *error then says why, and false comes back.
bool hasRow(const QString &sql, qint32 id, QString *error)
{
    const Recordset rs = OpenQuery(sql, {id});
    if (!rs.isValid()) {
        if (error)
            *error = DbMessage::forRead(rs.lastError());
        return false;
    }
    return rs.recordCount() > 0;
}

} // namespace

namespace CategoryStore
{

bool readCategories(QVector<CategoryRow> *rows, QString *error)
{
    // Cleared first, so rows holds only what this read appends.
    rows->clear();
    QSqlError failure;
    // In the order the categories were made: a file reads them so anyway, a server only when
    // asked (it may hand back a renamed row last, which would move it in every desk's tree).
    const bool read = ReadRows(
        QStringLiteral("select cat_id, cat_parentid, cat_name from tblCategory order by cat_id"),
        [rows](const QSqlQuery &row) {
            // Read by position, matching the select's order: id, parent, name.
            rows->append({row.value(0).toInt(), row.value(1).toInt(), row.value(2).toString()});
        },
        &failure);
    if (!read && error)
        *error = DbMessage::forRead(failure);
    return read;
}

NameCheck checkName(const QString &typed, qint32 parentId, QString *error)
{
    const QString name = typed.trimmed();
    // Counted in characters, so a Chinese name of ten characters fits.
    if (name.toUcs4().size() > kMaxNameLength)
        return NameCheck::TooLong;
    if (name.isEmpty())
        return NameCheck::Empty;
    // Duplicates are sought under the same parent only, so one name may stand under two different
    // parents.
    const Recordset rs = OpenQuery(
        QStringLiteral("select cat_id from tblCategory where cat_name=? and cat_parentid=?"),
        {name, parentId});
    if (!rs.isValid()) {
        if (error)
            *error = DbMessage::forRead(rs.lastError());
        return NameCheck::Failed;
    }
    return rs.recordCount() > 0 ? NameCheck::Exists : NameCheck::Accepted;
}

bool addCategory(qint32 parentId, const QString &name, qint32 *newId, QString *error)
{
    // No affected-row count is asked for; newId is passed on to Execute.
    return Execute(QStringLiteral("insert into tblCategory (cat_parentid, cat_name) values (?, ?)"),
                   {parentId, name}, error, nullptr, newId);
}

bool renameCategory(qint32 catId, const QString &name, bool *found, QString *error)
{
    int rows = 0;
    const bool ok = Execute(QStringLiteral("update tblCategory set cat_name=?, "
                                           "cat_rowversion=cat_rowversion+1 where cat_id=?"),
                            {name, catId}, error, &rows);
    // A statement that ran but touched no row means the category's row is gone.
    if (found)
        *found = ok && rows > 0;
    return ok;
}

bool exists(qint32 catId, QString *error)
{
    return hasRow(QStringLiteral("select cat_id from tblCategory where cat_id=?"), catId, error);
}

bool hasSubCategories(qint32 catId, QString *error)
{
    return hasRow(QStringLiteral("select cat_id from tblCategory where cat_parentid=? limit 1"),
                  catId, error);
}

bool hasItems(qint32 catId, QString *error)
{
    return hasRow(QStringLiteral("select item_id from tblitem where item_catid=? limit 1"), catId,
                  error);
}

bool isInSubtree(qint32 catId, qint32 ancestorId, QString *error)
{
    QSet<qint32> seen; // a damaged parent chain must not loop for ever
    // Walks upward from catId: with the chain 5, 3, 1, 0 and ancestorId 3 it returns true on the
    // second pass; reaching 0, a missing row or an id already seen ends with false.
    for (qint32 id = catId; id != 0 && !seen.contains(id);) {
        if (id == ancestorId)
            return true;
        seen.insert(id);
        const Recordset rs =
            OpenQuery(QStringLiteral("select cat_parentid from tblCategory where cat_id=?"), {id});
        if (!rs.isValid()) {
            if (error)
                *error = DbMessage::forRead(rs.lastError());
            return false;
        }
        if (rs.recordCount() == 0)
            return false;
        id = rs.value(0, 0).toInt();
    }
    return false;
}

bool mEditCategoryParent(qint32 lngCategoryId, qint32 lngParentId, QString *error)
{
    // Checked inside the change: the tree on screen may be older than the catalogue.
    return inTransaction(
        [&](QString *error) {
            if (!Targets::requireCategory(lngParentId, error) ||
                !Targets::requireCategory(lngCategoryId, error))
                return false;
            QString failure;
            // Tests whether the new parent lies in the moved category's subtree; a move under
            // itself is caught too, as isInSubtree(x, x) is true.
            if (isInSubtree(lngParentId, lngCategoryId, &failure)) {
                if (error)
                    *error = QCoreApplication::translate(
                        "CategoryStore", "A category cannot be moved into itself or below itself.");
                return false;
            }
            // isInSubtree also answers false on a failed read, so a filled failure text is what
            // tells a failed check from a clear one.
            if (!failure.isEmpty()) {
                if (error)
                    *error = failure;
                return false;
            }
            return Execute(QStringLiteral("update tblCategory set cat_parentid=?, "
                                          "cat_rowversion=cat_rowversion+1 where cat_id=?"),
                           {lngParentId, lngCategoryId}, error);
        },
        error);
}

} // namespace CategoryStore
