/*
 * Wraps the catalogue's single-row look-ups and small changes, each built on OpenQuery or Execute
 * with bound values. The look-ups share firstValue, which reads one named column of the first row,
 * and firstId or firstText, which turn a miss or a failed read into 0 or an empty string.
 * DeleteCategoryTree gathers the whole subtree with collectTree, deletes its rows in one
 * transaction, and only after the commit removes each gathered item's pictures.
 */
#include "Catalogue.h"

#include "Clock.h"
#include "Command.h"
#include "Database.h"
#include "DbMessage.h"
#include "ItemTransfer.h"
#include "PictureStore.h"

#include <QCoreApplication>
#include <QVector>

#include <memory>

namespace
{

// A failed query is not "nothing found": *error then tells why and the empty value comes back.
QVariant firstValue(const QString &sql, const QVariantList &bindings, const QString &column,
                    QString *error)
{
    const Recordset rs = OpenQuery(sql, bindings);
    if (!rs.isValid()) {
        if (error)
            *error = DbMessage::forRead(rs.lastError());
        return {};
    }
    // Only the first row is read; any further matches are ignored.
    if (rs.recordCount() == 0)
        return {};
    // The column is found by name, so a select may return more columns than the one read, as the
    // "select *" callers do.
    return rs.value(0, rs.fieldIndex(column));
}

qint32 firstId(const QString &sql, const QVariantList &bindings, const QString &column,
               QString *error)
{
    // An empty value becomes 0, so 0 means both "not found" and "failed", and only *error tells
    // them apart: an unknown category name gives 0 with *error untouched.
    return firstValue(sql, bindings, column, error).toInt();
}

QString firstText(const QString &sql, const QVariantList &bindings, const QString &column,
                  QString *error)
{
    return firstValue(sql, bindings, column, error).toString();
}

// Gathers the category and everything below it, depth first, so that the delete can run as
// plain statements inside one transaction.
bool collectTree(qint32 catId, QVector<qint32> &categories, QVector<qint32> &items, QString *error)
{
    // Recorded before its children are visited, so every parent precedes its sub-categories in the
    // list and the cycle check below already sees this id.
    categories.append(catId);
    const Recordset rsItems =
        OpenQuery(QStringLiteral("select item_id from tblitem where item_catid=?"), {catId});
    const Recordset rsChildren =
        OpenQuery(QStringLiteral("select cat_id from tblCategory where cat_parentid=?"), {catId});
    // Both queries are opened before either is checked, and a failure in either stops the whole
    // walk with the lists partly filled.
    for (const Recordset *rs : {&rsItems, &rsChildren}) {
        if (!rs->isValid()) {
            if (error)
                *error = DbMessage::forRead(rs->lastError());
            return false;
        }
    }
    for (int i = 0; i < rsItems.recordCount(); ++i)
        items.append(rsItems.value(i, 0).toInt());
    for (int i = 0; i < rsChildren.recordCount(); ++i) {
        const qint32 child = rsChildren.value(i, 0).toInt();
        // A row that names itself (or an ancestor) as parent must not send us round forever.
        if (categories.contains(child))
            continue;
        // Depth first: a child's whole subtree is gathered before the next child.
        if (!collectTree(child, categories, items, error))
            return false;
    }
    return true;
}

} // namespace

namespace mMain
{

qint32 GetCategoryIdByName(const QString &name, QString *error)
{
    return firstId(QStringLiteral("select * from tblCategory where cat_name=?"), {name},
                   QStringLiteral("cat_id"), error);
}

QString GetCategoryName(qint32 catId, QString *error)
{
    return firstText(QStringLiteral("select * from tblCategory where cat_id=?"), {catId},
                     QStringLiteral("cat_name"), error);
}

qint32 GetMaxCategoryId(QString *error)
{
    return firstId(QStringLiteral("select cat_id from tblCategory order by cat_id desc limit 1"),
                   {}, QStringLiteral("cat_id"), error);
}

QString GetItemName(qint32 itemId, QString *error)
{
    return firstText(QStringLiteral("select item_name from tblitem where item_id=?"), {itemId},
                     QStringLiteral("item_name"), error);
}

qint32 GetMaxItemId(QString *error)
{
    return firstId(QStringLiteral("select item_id from tblitem order by item_id desc limit 1"), {},
                   QStringLiteral("item_id"), error);
}

QString GetClientName(qint32 cltId, QString *error)
{
    return firstText(QStringLiteral("select clt_companyname from tblClient where clt_id=?"),
                     {cltId}, QStringLiteral("clt_companyname"), error);
}

qint32 GetClientIdByName(const QString &name, QString *error)
{
    return firstId(QStringLiteral("select clt_id from tblClient where clt_companyname=?"), {name},
                   QStringLiteral("clt_id"), error);
}

qint32 GetMaxClientId(QString *error)
{
    return firstId(QStringLiteral("select clt_id from tblClient order by clt_id desc limit 1"), {},
                   QStringLiteral("clt_id"), error);
}

bool ClientNameExists(const QString &name, QString *error)
{
    const Recordset rs =
        OpenQuery(QStringLiteral("select clt_id from tblClient where clt_companyname=?"), {name});
    if (!rs.isValid() && error)
        *error = DbMessage::forRead(rs.lastError());
    // False both when no client has the name and when the read fails; only *error tells these
    // apart.
    return rs.isValid() && rs.recordCount() > 0;
}

QString GetTemplateTypeName(qint32 tptId, QString *error)
{
    return firstText(QStringLiteral("select tpt_name from tblTemplateType where tpt_id=?"), {tptId},
                     QStringLiteral("tpt_name"), error);
}

qint32 GetTemplateTypeId(const QString &name, QString *error)
{
    return firstId(QStringLiteral("select tpt_id from tblTemplateType where tpt_name=?"), {name},
                   QStringLiteral("tpt_id"), error);
}

qint32 GetMaxTemplateId(QString *error)
{
    return firstId(QStringLiteral("select Tpl_id from tblTemplate order by Tpl_id desc limit 1"),
                   {}, QStringLiteral("tpl_id"), error);
}

QString GetClipboardSort(QString *error)
{
    // Scoped to this desk, and only the first matching row's sort is read.
    return firstText(QStringLiteral("select clpd_sort from tblClipboard where clpd_desk=? limit 1"),
                     {Database::desk()}, QStringLiteral("clpd_sort"), error);
}

QString GetTemplateSummary(qint32 tplId, QString *error)
{
    const Recordset rs =
        OpenQuery(QStringLiteral("SELECT * FROM tblTemplate where tpl_id=?"), {tplId});
    if (!rs.isValid() && error)
        *error = DbMessage::forRead(rs.lastError());
    if (!rs.isValid() || rs.recordCount() == 0)
        return {};
    // Four labelled lines joined by \r\n, each label passed through translate; a title "A" and
    // content "B" begin "Print Title:  A\r\nPrint Content:  B" when untranslated.
    return QCoreApplication::translate("Catalogue", "Print Title:  ") +
           rs.text(QStringLiteral("tpl_printtitle")) +
           QCoreApplication::translate("Catalogue", "\r\nPrint Content:  ") +
           rs.text(QStringLiteral("tpl_printcontent")) +
           QCoreApplication::translate("Catalogue", "\r\nContact Man:  ") +
           rs.text(QStringLiteral("tpl_linkman")) +
           QCoreApplication::translate("Catalogue", "\r\nContact Phone:  ") +
           rs.text(QStringLiteral("tpl_linkphone"));
}

Recordset OpenItemJoinTemplateImage(qint32 tplId)
{
    return OpenQuery(
        QStringLiteral("select * from ItemJoinTemplateImage where tpi_tplid=? order by tpi_order"),
        {tplId});
}

bool DeleteCategoryTree(qint32 catId, QString *error, const Progress &progress)
{
    QVector<qint32> categories;
    QVector<qint32> items;
    // A step for each category's rows, then one for each item's pictures.
    std::unique_ptr<ProgressSteps> steps;
    const bool deleted = inTransaction(
        [&](QString *failure) {
            // Emptied first so both lists hold only what this run of the body gathered; the
            // picture loop after the commit reads items.
            categories.clear();
            items.clear();
            if (!collectTree(catId, categories, items, failure))
                return false;
            // Sized once the tree is known: 3 categories holding 5 items give 8 steps, 3 used in
            // the transaction and 5 after it.
            steps = std::make_unique<ProgressSteps>(progress, categories.size() + items.size());
            // For each category: its progress step, which can stop the work, then its row, its
            // items' template placements and its items, in that order, because the placements are
            // selected through the item rows that the last statement removes.
            for (const qint32 id : qAsConst(categories)) {
                // An item's places on templates go with it: a placement of no item prints as a
                // blank.
                if (!steps->next(failure) ||
                    !Execute(QStringLiteral("delete from tblCategory where cat_id=?"), {id},
                             failure) ||
                    !Execute(QStringLiteral("delete from tblTemplateImage where tpi_itemid in "
                                            "(select item_id from tblitem where item_catid=?)"),
                             {id}, failure) ||
                    !Execute(QStringLiteral("delete from tblitem where item_catid=?"), {id},
                             failure))
                    return false;
            }
            return true;
        },
        error);
    // Failed or stopped: no picture is touched.
    if (!deleted)
        return false;
    // The rows are gone for good; only now may their pictures go. Files a crash leaves behind
    // here belong to no item, and the next start moves them out of the picture folders.
    bool ok = true;
    // Every item's pictures are tried even after one fails, as ok stands on the right of &&.
    for (const qint32 id : qAsConst(items)) {
        // A successful transaction means the body reached make_unique, so steps is set here.
        steps->nextAfterCommit();
        ok = PictureStore::deletePictures(id, error) && ok;
    }
    return ok;
}

bool DeleteItem(qint32 itemId, QString *error)
{
    return ItemTransfer::deleteItems({itemId}, error);
}

bool RemoveTemplateItem(qint32 itemId, qint32 tplId, QString *error)
{
    // Removes this item's placements on this template only; the item row stays.
    return Execute(
        QStringLiteral("delete from tblTemplateImage where tpi_tplid=? and tpi_itemid=?"),
        {tplId, itemId}, error);
}

bool ClearTemplateItems(qint32 tplId, QString *error)
{
    return Execute(QStringLiteral("delete from tblTemplateImage where tpi_tplid=?"), {tplId},
                   error);
}

bool ClearClipboard(QString *error)
{
    // Only this desk's rows go; other desks sharing the catalogue keep theirs.
    return Execute(QStringLiteral("delete from tblClipboard where clpd_desk=?"), {Database::desk()},
                   error);
}

bool AddClipboardEntry(qint32 objectId, const QString &mode, const QString &sort, QString *error)
{
    // Stamped with this desk, which ClearClipboard and GetClipboardSort select by, and today's
    // date text.
    return Execute(QStringLiteral("insert into tblClipboard (clpd_objectid, clpd_mode, clpd_sort, "
                                  "clpd_createdate, clpd_desk) values (?, ?, ?, ?, ?)"),
                   {objectId, mode, sort, Clock::todayText(), Database::desk()}, error);
}

} // namespace mMain
