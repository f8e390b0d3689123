/*
 * Reads and writes templates and the items placed on them. loadTree() builds the template tree
 * grouped by print style or by client. Insert, update and delete keep tblTemplate and
 * tblTemplateImage in step, running multi-statement changes inside inTransaction(). The add and
 * move helpers place items so that a (template, item) pair is never stored twice. Multi-item
 * changes check the target template inside their transaction, report progress, stop when it says
 * stop, and count only the items they actually changed.
 */
#include "TemplateStore.h"

#include "Clock.h"
#include "Command.h"
#include "DbMessage.h"
#include "Recordset.h"
#include "RowWriter.h"
#include "Targets.h"

#include <QHash>
#include <QSet>

#include <functional>

namespace
{

const QString kTable = QStringLiteral("tblTemplate");

// Must stay in the same order as editorValues(): clientId fills tpl_clientid, styleId fills
// tpl_templateid, and so on.
const QStringList &editorColumns()
{
    static const QStringList names = {
        QStringLiteral("tpl_clientid"),   QStringLiteral("tpl_templateid"),
        QStringLiteral("tpl_printtitle"), QStringLiteral("tpl_printcontent"),
        QStringLiteral("tpl_linkman"),    QStringLiteral("tpl_linkphone"),
        QStringLiteral("tpl_desc"),
    };
    return names;
}

QVariantList editorValues(const TemplateStore::Values &v)
{
    return {v.clientId, v.styleId, v.title, v.content, v.linkman, v.linkphone, v.remark};
}

// A busy catalogue gets the friendly read message; any other error is passed on as the driver's
// text.
bool fail(const Recordset &rs, QString *error)
{
    if (error)
        *error = DbMessage::isBusy(rs.lastError()) ? DbMessage::forRead(rs.lastError())
                                                   : rs.lastError().text();
    return false;
}

// Both statements test the target first, so a pair is never stored twice even in a catalogue
// whose unique index could not be made.
bool addOne(qint32 itemId, qint32 targetId, bool *changed, QString *error)
{
    int rows = 0;
    const bool ok =
        Execute(QStringLiteral("insert into tblTemplateImage (tpi_tplid, tpi_itemid) select ?, ? "
                               "where not exists (select 1 from tblTemplateImage "
                               "where tpi_tplid=? and tpi_itemid=?)"),
                {targetId, itemId, targetId, itemId}, error, &rows);
    // An existing pair makes the insert select nothing, so the call succeeds with *changed false.
    if (changed)
        *changed = ok && rows > 0;
    return ok;
}

bool moveOne(qint32 itemId, qint32 sourceId, qint32 targetId, bool *changed, QString *error)
{
    int rows = 0;
    const bool ok = Execute(QStringLiteral("update tblTemplateImage set tpi_tplid=? "
                                           "where tpi_tplid=? and tpi_itemid=? and not exists "
                                           "(select 1 from tblTemplateImage "
                                           "where tpi_tplid=? and tpi_itemid=?)"),
                            {targetId, sourceId, itemId, targetId, itemId}, error, &rows);
    // Nothing moves when the item is not on the source or is already on the target. In the second
    // case its row stays on the source, so the item is not dropped from either template.
    if (changed)
        *changed = ok && rows > 0;
    return ok;
}

} // namespace

namespace TemplateStore
{

bool loadTree(bool byStyle, QVector<TreeGroup> *groups, QString *error)
{
    groups->clear();
    // By style, groups are the print styles and each template is matched by tpl_templateid (column
    // 1) and labelled with its client. Otherwise groups are the clients, matched by tpl_clientid
    // and labelled with the style.
    const Recordset rsGroups =
        byStyle
            ? OpenQuery(
                  QStringLiteral("select tpt_id, tpt_name from tblTemplatetype order by tpt_id"))
            : OpenQuery(
                  QStringLiteral("select clt_id, clt_companyname from tblclient order by clt_id"));
    if (!rsGroups.isValid())
        return fail(rsGroups, error);
    // The label is joined in, so the tree costs two queries, not one per template.
    const Recordset rsTemplates =
        byStyle ? OpenQuery(QStringLiteral(
                      "select t.tpl_id, t.tpl_templateid, t.tpl_modifydate, c.clt_companyname "
                      "from tblTemplate t left join tblClient c on c.clt_id = t.tpl_clientid "
                      "order by t.tpl_id"))
                : OpenQuery(QStringLiteral(
                      "select t.tpl_id, t.tpl_clientid, t.tpl_modifydate, y.tpt_name "
                      "from tblTemplate t left join tblTemplateType y "
                      "on y.tpt_id = t.tpl_templateid order by t.tpl_id"));
    if (!rsTemplates.isValid())
        return fail(rsTemplates, error);

    // Maps a group id to its position in *groups so each template finds its group without a
    // search.
    QHash<qint32, int> groupIndex;
    groups->reserve(rsGroups.recordCount());
    for (int i = 0; i < rsGroups.recordCount(); ++i) {
        const qint32 id = rsGroups.value(i, 0).toInt();
        groupIndex.insert(id, groups->size());
        groups->append({id, rsGroups.value(i, 1).toString(), {}});
    }
    for (int i = 0; i < rsTemplates.recordCount(); ++i) {
        const auto found = groupIndex.constFind(rsTemplates.value(i, 1).toInt());
        // A template whose group id is not listed, such as one with client 0 or a deleted client,
        // is left out of the tree.
        if (found == groupIndex.constEnd())
            continue;
        QString label = rsTemplates.value(i, 3).toString();
        // The left join gives an empty label when the other side is missing; the entry then reads
        // "Nothing (date)", with the modify date as text in the parentheses.
        if (label.isEmpty())
            label = QStringLiteral("Nothing");
        (*groups)[*found].templates.append(
            {rsTemplates.value(i, 0).toInt(), label + QStringLiteral(" (") +
                                                  rsTemplates.value(i, 2).toString() +
                                                  QStringLiteral(")")});
    }
    return true;
}

bool insertTemplate(const Values &values, const QVector<qint32> &itemIds, qint32 *newId,
                    QString *error)
{
    QStringList columns = editorColumns();
    columns << QStringLiteral("tpl_createdate") << QStringLiteral("tpl_modifydate");
    QVariantList bound = editorValues(values);
    // Both dates start as today's text, one for each of the two extra columns.
    bound << Clock::todayText() << Clock::todayText();
    qint32 id = 0;
    const bool written = inTransaction(
        [&](QString *failure) {
            // RowWriter::insert fills `id`, which the item rows below need, so the template row
            // must come first.
            if (!RowWriter::insert(kTable, columns, bound, &id, failure))
                return false;
            QSet<qint32> placed;
            for (const qint32 itemId : itemIds) {
                // Repeated ids in itemIds are skipped, so the plain insert never writes a pair
                // twice.
                if (placed.contains(itemId))
                    continue;
                placed.insert(itemId);
                if (!Execute(QStringLiteral("insert into tblTemplateImage (tpi_tplid, "
                                            "tpi_itemid) values (?, ?)"),
                             {id, itemId}, failure))
                    return false;
            }
            return true;
        },
        error);
    if (!written)
        return false;
    // *newId is written only after the transaction succeeded.
    if (newId)
        *newId = id;
    return true;
}

bool updateTemplate(qint32 tplId, const Values &values, bool setCreateDate,
                    RowWriter::Version *version, QString *error)
{
    QStringList columns = editorColumns();
    QVariantList bound = editorValues(values);
    // The create date is rewritten only on request; the modify date always is.
    if (setCreateDate) {
        columns << QStringLiteral("tpl_createdate");
        bound << Clock::todayText();
    }
    columns << QStringLiteral("tpl_modifydate");
    bound << Clock::todayText();
    return RowWriter::update(kTable, QStringLiteral("tpl_id"), tplId, columns, bound, version,
                             QStringLiteral("template"), error);
}

bool deleteTemplate(qint32 tplId, QString *error)
{
    return inTransaction(
        [&](QString *failure) {
            // The template's item rows go first, then the template, inside one transaction.
            return Execute(QStringLiteral("delete from tblTemplateImage where tpi_tplid=?"),
                           {tplId}, failure) &&
                   Execute(QStringLiteral("delete from tblTemplate where tpl_id=?"), {tplId},
                           failure);
        },
        error);
}

bool mEditTemplate(qint32 lngTemplateId, qint32 lngTargetId, bool lngTemplateSort, QString *error)
{
    return inTransaction(
        [&](QString *failure) {
            // A client's group stands for a client row; the print styles' groups always exist.
            if (!lngTemplateSort && lngTargetId != 0 &&
                !Targets::requireClient(lngTargetId, failure))
                return false;
            return Execute(lngTemplateSort
                               ? QStringLiteral("update tblTemplate set tpl_templateid=?, "
                                                "tpl_rowversion=tpl_rowversion+1 where tpl_id=?")
                               : QStringLiteral("update tblTemplate set tpl_clientid=?, "
                                                "tpl_rowversion=tpl_rowversion+1 where tpl_id=?"),
                           {lngTargetId, lngTemplateId}, failure);
        },
        error);
}

bool mEditTemplateImage(qint32 lngItemId, qint32 lngSourceId, qint32 lngTargetId, bool *changed,
                        QString *error)
{
    // Single-item form: no transaction of its own here and no check that the target template
    // exists.
    return moveOne(lngItemId, lngSourceId, lngTargetId, changed, error);
}

bool mAddTemplateImage(qint32 lngItemId, qint32 lngTargetId, bool *changed, QString *error)
{
    return addOne(lngItemId, lngTargetId, changed, error);
}

namespace
{
// Every item onto the template `targetId` in one transaction, counting the ones `one` changed;
// the template is checked inside the transaction (it may have been deleted elsewhere).
bool eachItemOnTemplate(const QVector<qint32> &itemIds, qint32 targetId, int *changed,
                        QString *error, const Progress &progress,
                        const std::function<bool(qint32, bool *, QString *)> &one)
{
    int count = 0;
    const bool done = inTransaction(
        [&](QString *failure) {
            ProgressSteps steps(progress, itemIds.size());
            if (!Targets::requireTemplate(targetId, failure))
                return false;
            // Reset at the top of the body, so the count reflects only the body's last run.
            count = 0;
            for (const qint32 itemId : itemIds) {
                bool did = false;
                // A false from steps.next() or from `one` ends the body with false, and *changed
                // is then left untouched.
                if (!steps.next(failure) || !one(itemId, &did, failure))
                    return false;
                count += did ? 1 : 0;
            }
            return true;
        },
        error);
    if (!done)
        return false;
    if (changed)
        *changed = count;
    return true;
}
} // namespace

bool addItems(const QVector<qint32> &itemIds, qint32 targetId, int *changed, QString *error,
              const Progress &progress)
{
    // Items already on the target are not counted; adding [1, 2, 3] where 2 is already there gives
    // 2.
    return eachItemOnTemplate(itemIds, targetId, changed, error, progress,
                              [targetId](qint32 itemId, bool *added, QString *failure) {
                                  return addOne(itemId, targetId, added, failure);
                              });
}

bool moveItems(const QVector<qint32> &itemIds, qint32 sourceId, qint32 targetId, int *changed,
               QString *error, const Progress &progress)
{
    // Moving [1, 2, 3] from 5 to 7 when item 2 is already on 7 counts 2, and item 2 stays on 5.
    return eachItemOnTemplate(itemIds, targetId, changed, error, progress,
                              [sourceId, targetId](qint32 itemId, bool *moved, QString *failure) {
                                  return moveOne(itemId, sourceId, targetId, moved, failure);
                              });
}

} // namespace TemplateStore
