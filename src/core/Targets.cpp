/*
 * Confirms that a category, template or client row still exists before a change is filed under it.
 * Each check is one "select 1" with the id bound, and it tells a failed read (the database's
 * message) from a missing row (a fixed sentence saying nothing was changed).
 */
#include "Targets.h"

#include "DbMessage.h"
#include "Fail.h"
#include "Recordset.h"

#include <QCoreApplication>

namespace
{

bool require(const QString &sql, qint32 id, const QString &gone, QString *error)
{
    // The id is bound, never written into the text; the caller's transaction decides what a
    // concurrent delete makes visible here.
    const Recordset rs = OpenQuery(sql, {id});
    // An unreadable result reports the read failure, not the row as gone.
    if (!rs.isValid())
        return fail(error, DbMessage::forRead(rs.lastError()));
    if (rs.recordCount() == 0)
        return fail(error, gone);
    return true;
}

} // namespace

namespace Targets
{

bool requireCategory(qint32 catId, QString *error)
{
    return require(QStringLiteral("select 1 from tblCategory where cat_id=?"), catId,
                   QCoreApplication::translate(
                       "Targets", "The category no longer exists: it was deleted in another "
                                  "window or program. Nothing was changed."),
                   error);
}

bool requireTemplate(qint32 tplId, QString *error)
{
    return require(QStringLiteral("select 1 from tblTemplate where tpl_id=?"), tplId,
                   QCoreApplication::translate(
                       "Targets", "The template no longer exists: it was deleted in another "
                                  "window or program. Nothing was changed."),
                   error);
}

bool requireClient(qint32 clientId, QString *error)
{
    return require(QStringLiteral("select 1 from tblClient where clt_id=?"), clientId,
                   QCoreApplication::translate(
                       "Targets", "The client no longer exists: it was deleted in another "
                                  "window or program. Nothing was changed."),
                   error);
}

} // namespace Targets
