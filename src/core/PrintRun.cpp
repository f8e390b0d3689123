/*
 * Fills a PrintRun from the catalogue in one pass. A template run reads the template's row, its
 * items and every category name. A list run runs the given statement and then reads the category
 * names. Each loader builds into a local run and moves it into *run only after every read has
 * succeeded, so a failed read leaves the caller's run untouched and reports one sentence through
 * fail.
 */
#include "PrintRun.h"

#include "Catalogue.h"

namespace
{

// Writes the sentence to *error when the caller wants one and returns false, so each failed step
// can end its loader in a single return statement.
bool fail(QString *error, const QString &sentence)
{
    if (error)
        *error = sentence;
    return false;
}

// Every category name at once: a run is read once, its pages never go back to the database.
bool loadCategoryNames(PrintRun &run, QString *error)
{
    const Recordset rs = OpenQuery(QStringLiteral("select cat_id, cat_name from tblCategory"));
    if (!rs.isValid())
        return fail(
            error,
            QStringLiteral("The categories could not be read: %1").arg(rs.lastError().text()));
    // Cleared before filling so that a run read into twice keeps no names from the earlier read;
    // the reserve sizes the hash for the whole snapshot at once.
    run.categoryNames.clear();
    run.categoryNames.reserve(rs.recordCount());
    // Column 0 is cat_id and column 1 is cat_name, in the order of the select above; a repeated
    // cat_id keeps the last name read.
    for (int i = 0; i < rs.recordCount(); ++i)
        run.categoryNames.insert(rs.value(i, 0).toInt(), rs.value(i, 1).toString());
    return true;
}

} // namespace

bool loadTemplateRun(qint32 templateId, PrintRun *run, QString *error)
{
    const Recordset tpl =
        OpenQuery(QStringLiteral("select * from tblTemplate where tpl_id=?"), {templateId});
    if (!tpl.isValid())
        return fail(error, QStringLiteral("Template %1 could not be read: %2")
                               .arg(templateId)
                               .arg(tpl.lastError().text()));
    // A valid snapshot with no rows means the id matches no template, which is reported apart from
    // a read that failed.
    if (tpl.recordCount() == 0)
        return fail(error, QStringLiteral("Template %1 does not exist.").arg(templateId));

    PrintRun loaded;
    // The header fields come from the snapshot's current row, which is row 0 because nothing has
    // moved the position yet.
    loaded.style = qint16(tpl.value(QStringLiteral("tpl_templateid")).toInt());
    loaded.templateMode = true;
    loaded.title = tpl.text(QStringLiteral("tpl_printtitle"));
    loaded.content = tpl.text(QStringLiteral("tpl_printcontent"));
    loaded.linkman = tpl.text(QStringLiteral("tpl_linkman"));
    loaded.linkphone = tpl.text(QStringLiteral("tpl_linkphone"));
    loaded.rows = mMain::OpenItemJoinTemplateImage(templateId);
    if (!loaded.rows.isValid())
        return fail(error, QStringLiteral("The items of template %1 could not be read: %2")
                               .arg(templateId)
                               .arg(loaded.rows.lastError().text()));
    if (!loadCategoryNames(loaded, error))
        return false;
    *run = std::move(loaded);
    return true;
}

bool loadListRun(const QString &listSql, const QString &title, PrintRun *run, QString *error)
{
    PrintRun loaded;
    // A list always prints in style 1 with the list header; the contact texts stay empty.
    loaded.style = 1;
    loaded.templateMode = false;
    loaded.title = title;
    loaded.rows = OpenQuery(listSql);
    if (!loaded.rows.isValid())
        return fail(error, QStringLiteral("The items to print could not be read: %1")
                               .arg(loaded.rows.lastError().text()));
    if (!loadCategoryNames(loaded, error))
        return false;
    *run = std::move(loaded);
    return true;
}
