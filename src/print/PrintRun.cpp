#include "PrintRun.h"

#include "core/Catalogue.h"
#include "core/DbMessage.h"
#include "core/Fail.h"
#include "core/ListStatements.h"
#include "core/PictureStore.h"

#include <QCoreApplication>

namespace
{

// `sentence` with the database's words; a busy catalogue is said to be busy instead.
QString readFailure(const QString &sentence, const QSqlError &error)
{
    return DbMessage::isBusy(error) ? DbMessage::forRead(error) : sentence.arg(error.text());
}

// Every category name at once: a run is read once, its pages never go back to the database.
bool loadCategoryNames(PrintRun &run, QString *error)
{
    const Recordset rs = OpenQuery(QStringLiteral("select cat_id, cat_name from tblCategory"));
    if (!rs.isValid())
        return fail(error, readFailure(QCoreApplication::translate(
                                           "PrintRun", "The categories could not be read: %1"),
                                       rs.lastError()));
    run.categoryNames.clear();
    run.categoryNames.reserve(rs.recordCount());
    for (int i = 0; i < rs.recordCount(); ++i)
        run.categoryNames.insert(rs.value(i, 0).toInt(), rs.value(i, 1).toString());
    return true;
}

// The item columns a style prints, with the id its pictures are found by: a run of many thousand
// items holds no more of each than its pages show.
QString printedColumns(int style)
{
    switch (style) {
    case 1:
    case 2:
        return QStringLiteral("item_id, item_name");
    case 3:
        return QStringLiteral("item_id, item_code, item_name, item_catid, item_price, "
                              "item_UnitAmount, item_weight");
    default:
        return QStringLiteral("*");
    }
}

} // namespace

PictureSource storedPictures()
{
    // The home as it is now: a run goes on drawing from the catalogue it was read from.
    const std::shared_ptr<const PictureHome> home = PictureStore::pinnedHome();
    return [home](qint32 itemId, bool wantLarge) {
        return wantLarge ? home->readLarge(itemId) : home->readSmall(itemId);
    };
}

PrintCopySource storedPrintCopies()
{
    const std::shared_ptr<const PictureHome> home = PictureStore::pinnedHome();
    // The items with a print copy are found once, when the first is asked for (only paper and
    // PDF ask): an item without one then costs no failed look-up of its own.
    struct Listed {
        bool asked = false;
        bool known = false;
        QSet<qint32> items;
    };
    const auto listed = std::make_shared<Listed>();
    return [home, listed](qint32 itemId, const QSize &atMost) {
        if (!listed->asked) {
            listed->asked = true;
            listed->known = home->listPrintCopies(&listed->items);
        }
        PrintCopy copy;
        if (listed->known && !listed->items.contains(itemId))
            return copy;
        copy.image = home->readPrintCopy(itemId, atMost, &copy.stored);
        return copy;
    };
}

bool loadTemplateRun(qint32 templateId, PrintRun *run, QString *error)
{
    const Recordset tpl =
        OpenQuery(QStringLiteral("select * from tblTemplate where tpl_id=?"), {templateId});
    if (!tpl.isValid())
        return fail(error, readFailure(QCoreApplication::translate(
                                           "PrintRun", "Template %1 could not be read: %2")
                                           .arg(templateId),
                                       tpl.lastError()));
    if (tpl.recordCount() == 0)
        return fail(
            error,
            QCoreApplication::translate("PrintRun", "Template %1 does not exist.").arg(templateId));

    PrintRun loaded;
    loaded.style = qint16(tpl.value(QStringLiteral("tpl_templateid")).toInt());
    loaded.templateMode = true;
    loaded.title = tpl.text(QStringLiteral("tpl_printtitle"));
    loaded.content = tpl.text(QStringLiteral("tpl_printcontent"));
    loaded.linkman = tpl.text(QStringLiteral("tpl_linkman"));
    loaded.linkphone = tpl.text(QStringLiteral("tpl_linkphone"));
    // A template places an item once, so the item id keys its rows.
    loaded.rows = PagedRows::byKey(
        QStringLiteral("select item_id from ItemJoinTemplateImage where tpi_tplid=") +
            QString::number(templateId) + QStringLiteral(" order by tpi_order"),
        QStringLiteral("select ") + printedColumns(loaded.style) +
            QStringLiteral(" from ItemJoinTemplateImage where tpi_tplid=? and item_id in (%1)"),
        {templateId}, QStringLiteral("item_id"));
    if (!loaded.rows.isValid())
        return fail(error, readFailure(QCoreApplication::translate(
                                           "PrintRun", "The items of template %1 could not be "
                                                       "read: %2")
                                           .arg(templateId),
                                       loaded.rows.lastError()));
    if (!loadCategoryNames(loaded, error))
        return false;
    loaded.pictures = storedPictures();
    loaded.printCopies = storedPrintCopies();
    *run = std::move(loaded);
    return true;
}

bool loadListRun(const QString &listSql, const QString &title, PrintRun *run, QString *error)
{
    PrintRun loaded;
    loaded.style = 1;
    loaded.templateMode = false;
    loaded.title = title;
    // A list's statement reads the item table: its ids key the rows, and the style prints the
    // id and the name.
    loaded.rows = PagedRows::byKey(ListStatements::shownIds(listSql, true),
                                   QStringLiteral("select ") + printedColumns(loaded.style) +
                                       QStringLiteral(" from tblitem where item_id in (%1)"),
                                   {}, QStringLiteral("item_id"));
    if (!loaded.rows.isValid())
        return fail(error, readFailure(QCoreApplication::translate(
                                           "PrintRun", "The items to print could not be read: %1"),
                                       loaded.rows.lastError()));
    if (!loadCategoryNames(loaded, error))
        return false;
    loaded.pictures = storedPictures();
    loaded.printCopies = storedPrintCopies();
    *run = std::move(loaded);
    return true;
}

bool loadRun(const PrintRequest &request, PrintRun *run, QString *error)
{
    if (request.isTemplate())
        return loadTemplateRun(request.templateId, run, error);
    return loadListRun(request.listSql, request.title, run, error);
}
