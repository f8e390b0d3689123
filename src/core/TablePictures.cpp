/*
 * Keeps each item's three picture encodings (print, large, small) as columns of one tblItemPicture
 * row and reads them through a named connection or the catalogue's own. Reads fetch one column per
 * call and decode it with PictureCoding. Writes go through stage(), which upserts or deletes the
 * row inside whatever transaction the caller has open, and deletePictures() and fill() are stage()
 * with an empty or a given set. The token stays empty, and the place, discard, set-aside and
 * recovery steps do nothing and report success.
 */
#include "TablePictures.h"

#include "Command.h"
#include "Database.h"
#include "DbMessage.h"
#include "Fail.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace
{

// An absent kind is stored as NULL, never as an empty value that reads like a broken picture.
QVariant column(const QByteArray &bytes)
{
    // A QVariant typed as QByteArray but holding no value binds as NULL.
    return bytes.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(bytes);
}

} // namespace

QSqlDatabase TablePictures::connection() const
{
    // database(name, false) does not open the connection, so a named connection must already be
    // open.
    return m_connectionName.isEmpty() ? Database::connection()
                                      : QSqlDatabase::database(m_connectionName, false);
}

// The column comes only from the fixed names in this file and the id is a qint32, so nothing typed
// reaches the statement. A failed read and a missing row both give an empty array, which the
// caller decodes.
QByteArray TablePictures::readColumn(const char *column, qint32 itemId) const
{
    // The id written into the statement, which then goes to the server as it is: one round trip
    // for each picture a list or a page draws, where a prepared one took three (prepare, run,
    // free), most of the time a first screen of pictures waited on.
    QSqlQuery q(connection());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select %1 from tblItemPicture where pic_itemid=%2")
                    .arg(QLatin1String(column))
                    .arg(itemId)) ||
        !q.next())
        return {};
    return q.value(0).toByteArray();
}

QImage TablePictures::readLarge(qint32 itemId) const
{
    return PictureCoding::decode(readColumn("pic_large", itemId));
}

QImage TablePictures::readSmall(qint32 itemId) const
{
    return PictureCoding::decode(readColumn("pic_small", itemId));
}

QImage TablePictures::readPrintCopy(qint32 itemId, const QSize &atMost, QSize *stored) const
{
    return PictureCoding::decodeReduced(readColumn("pic_print", itemId), atMost, stored);
}

// Adds to *items without clearing it, only the items whose print copy is not NULL; false when the
// query fails.
bool TablePictures::listPrintCopies(QSet<qint32> *items) const
{
    QSqlQuery q(connection());
    q.setForwardOnly(true);
    if (!q.exec(
            QStringLiteral("select pic_itemid from tblItemPicture where pic_print is not null")))
        return false;
    while (q.next())
        items->insert(q.value(0).toInt());
    return true;
}

bool TablePictures::readStored(qint32 itemId, StoredPictures *set, QString *error) const
{
    *set = StoredPictures();
    QSqlQuery q(connection());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "select pic_print, pic_large, pic_small from tblItemPicture where pic_itemid=?"));
    q.addBindValue(itemId);
    if (!q.exec()) {
        noteFailure(q.lastError());
        return fail(error, DbMessage::forRead(q.lastError()));
    }
    if (q.next()) {
        set->print = q.value(0).toByteArray();
        set->large = q.value(1).toByteArray();
        set->small = q.value(2).toByteArray();
    }
    return true;
}

bool TablePictures::stage(qint32 itemId, const StoredPictures &set, QString *token, QString *error)
{
    token->clear();
    QSqlQuery q(connection());
    // An empty set removes the row. Otherwise all three columns are written together, with any
    // absent kind stored as NULL, so an update never leaves an old copy of a kind.
    if (set.isEmpty()) {
        q.prepare(QStringLiteral("delete from tblItemPicture where pic_itemid=?"));
        q.addBindValue(itemId);
    } else {
        q.prepare(QStringLiteral(
            "insert into tblItemPicture (pic_itemid, pic_print, pic_large, pic_small) values "
            "(?, ?, ?, ?) on conflict (pic_itemid) do update set pic_print=excluded.pic_print, "
            "pic_large=excluded.pic_large, pic_small=excluded.pic_small"));
        q.addBindValue(itemId);
        q.addBindValue(column(set.print));
        q.addBindValue(column(set.large));
        q.addBindValue(column(set.small));
    }
    if (q.exec())
        return true;
    noteFailure(q.lastError());
    return fail(error, DbMessage::forWrite(q.lastError()));
}

bool TablePictures::deletePictures(qint32 itemId, QString *error)
{
    QString ignored;
    return stage(itemId, StoredPictures(), &ignored, error);
}

bool TablePictures::fill(qint32 itemId, const StoredPictures &set, QString *error)
{
    QString ignored;
    // Unlike stage(), an empty set writes nothing here and leaves any existing row in place.
    return set.isEmpty() || stage(itemId, set, &ignored, error);
}
