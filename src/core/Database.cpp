#include "Database.h"

#include "DataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace
{

const QString kConnection = QStringLiteral("kelsar");
const QString kScratchConnection = QStringLiteral("kelsar-create");

// Text columns compare without regard to case, as the catalogue always has.
const char *const kSchema[] = {
    "create table tblCategory ("
    " cat_id integer primary key autoincrement,"
    " cat_parentid integer not null default 0,"
    " cat_name text collate nocase not null default '')",
    "create index idx_category_parent on tblCategory(cat_parentid)",

    "create table tblItem ("
    " item_id integer primary key autoincrement,"
    " item_catid integer not null default 0,"
    " item_code text collate nocase default '',"
    " item_name text collate nocase default '',"
    " item_price text collate nocase default '',"
    " item_UnitAmount text collate nocase default '',"
    " item_weight text collate nocase default '',"
    " item_spec text collate nocase default '',"
    " item_color text collate nocase default '',"
    " item_outlook text collate nocase default '',"
    " item_stuff text collate nocase default '',"
    " item_annotate text collate nocase default '',"
    " item_createdate text,"
    " item_lastmodifydate text)",
    "create index idx_item_category on tblItem(item_catid)",

    "create table tblClient ("
    " clt_id integer primary key autoincrement,"
    " clt_companyname text collate nocase not null default '',"
    " clt_address text collate nocase default '',"
    " clt_postalcode text collate nocase default '',"
    " clt_linkman text collate nocase default '',"
    " clt_linkmantitle text collate nocase default '',"
    " clt_phone text collate nocase default '',"
    " clt_fax text collate nocase default '',"
    " clt_email text collate nocase default '',"
    " clt_remark text collate nocase default '',"
    " clt_createdate text,"
    " clt_modifydate text)",

    "create table tblTemplate ("
    " tpl_id integer primary key autoincrement,"
    " tpl_clientid integer not null default 0,"
    " tpl_templateid integer not null default 1,"
    " tpl_printtitle text collate nocase default '',"
    " tpl_printcontent text collate nocase default '',"
    " tpl_linkman text collate nocase default '',"
    " tpl_linkphone text collate nocase default '',"
    " tpl_desc text collate nocase default '',"
    " tpl_createdate text,"
    " tpl_modifydate text)",

    // Rows keep their rowid, and the index holds only the template id, so that a template's items
    // come back in the order they were placed.
    "create table tblTemplateImage ("
    " tpi_tplid integer not null,"
    " tpi_itemid integer not null)",
    "create index idx_template_image on tblTemplateImage(tpi_tplid)",

    "create table tblTemplateType ("
    " tpt_id integer primary key autoincrement,"
    " tpt_name text collate nocase not null default '')",

    "create table tblClipboard ("
    " clpd_objectid integer not null,"
    " clpd_mode text collate nocase not null default '',"
    " clpd_sort text collate nocase not null default '',"
    " clpd_createdate text)",

    // Filtered by tpi_tplid and ordered by tpi_order when read.
    "create view ItemJoinTemplateImage as"
    " select tblTemplateImage.tpi_tplid as tpi_tplid, tblTemplateImage.rowid as tpi_order,"
    " tblItem.* from tblTemplateImage join tblItem on tblItem.item_id = "
    "tblTemplateImage.tpi_itemid",
};

QString describe(const QSqlError &error)
{
    const QString text = error.text().trimmed();
    return text.isEmpty() ? QStringLiteral("unknown database error") : text;
}

} // namespace

QString Database::fileName(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("DB.MDB"));
}

QSqlDatabase Database::connection()
{
    return QSqlDatabase::database(kConnection, false);
}

const QStringList &Database::tableNames()
{
    static const QStringList names = {
        QStringLiteral("tblCategory"),      QStringLiteral("tblItem"),
        QStringLiteral("tblClient"),        QStringLiteral("tblTemplate"),
        QStringLiteral("tblTemplateImage"), QStringLiteral("tblTemplateType"),
        QStringLiteral("tblClipboard"),
    };
    return names;
}

const QStringList &Database::templateTypeNames()
{
    static const QStringList names = {QStringLiteral("小图片"), QStringLiteral("大图片"),
                                      QStringLiteral("Aften"), QStringLiteral("Detail")};
    return names;
}

const QString &Database::rootCategoryName()
{
    static const QString name = QStringLiteral("产品目录");
    return name;
}

bool Database::open(QString *error)
{
    close();
    const QString path = fileName(DataFolder::path());
    if (!QFileInfo::exists(path)) {
        if (!create(path, error))
            return false;
    } else if (!checkUsable(path, error)) {
        return false;
    }

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
    db.setDatabaseName(path);
    if (!db.open()) {
        if (error)
            *error = QStringLiteral("The catalogue file %1 could not be opened: %2")
                         .arg(QDir::toNativeSeparators(path), describe(db.lastError()));
        close();
        return false;
    }
    return true;
}

void Database::close()
{
    if (QSqlDatabase::contains(kConnection)) {
        QSqlDatabase::database(kConnection, false).close();
        QSqlDatabase::removeDatabase(kConnection);
    }
}

// Built under a scratch name and renamed into place, so that a failure never leaves a half-made
// catalogue that the next start would take for a real one.
bool Database::create(const QString &path, QString *error)
{
    const QString scratch = path + QStringLiteral(".new");
    QFile::remove(scratch);
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kScratchConnection);
        db.setDatabaseName(scratch);
        if (!db.open()) {
            failure = describe(db.lastError());
        } else {
            QSqlQuery q(db);
            db.transaction();
            for (const char *statement : kSchema) {
                if (!q.exec(QString::fromUtf8(statement))) {
                    failure = describe(q.lastError());
                    break;
                }
            }
            if (failure.isEmpty()) {
                q.prepare(QStringLiteral(
                    "insert into tblCategory (cat_id, cat_parentid, cat_name) values (1, 0, ?)"));
                q.addBindValue(rootCategoryName());
                if (!q.exec())
                    failure = describe(q.lastError());
            }
            for (int i = 0; failure.isEmpty() && i < templateTypeNames().size(); ++i) {
                q.prepare(
                    QStringLiteral("insert into tblTemplateType (tpt_id, tpt_name) values (?, ?)"));
                q.addBindValue(i + 1);
                q.addBindValue(templateTypeNames().at(i));
                if (!q.exec())
                    failure = describe(q.lastError());
            }
            if (failure.isEmpty() && !db.commit())
                failure = describe(db.lastError());
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(kScratchConnection);

    if (failure.isEmpty() && !QFile::rename(scratch, path))
        failure = QStringLiteral("the new file could not be put in place");
    if (!failure.isEmpty()) {
        QFile::remove(scratch);
        if (error)
            *error = QStringLiteral("The catalogue file %1 could not be created: %2")
                         .arg(QDir::toNativeSeparators(path), failure);
        return false;
    }
    return true;
}

// Reads the file without changing it: the header first (a file of another kind is never handed
// to SQLite), then the tables, through a read-only connection.
bool Database::checkUsable(const QString &path, QString *error)
{
    const QString shown = QDir::toNativeSeparators(path);
    auto fail = [&](const QString &why) {
        if (error)
            *error = QStringLiteral("The catalogue file %1 cannot be used: %2").arg(shown, why);
        return false;
    };

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("it cannot be read (%1).").arg(file.errorString()));
    const QByteArray header = file.read(100);
    file.close();
    if (header.isEmpty())
        return fail(QStringLiteral("it is empty."));
    if (header.mid(4, 15) == "Standard Jet DB" || header.mid(4, 15) == "Standard ACE DB")
        return fail(QStringLiteral("it is a database of the older Access format, which this "
                                   "version cannot read."));
    if (!header.startsWith(QByteArray("SQLite format 3\0", 16)))
        return fail(QStringLiteral("it is not a KELSAR catalogue database."));

    QStringList missing;
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kScratchConnection);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            failure = describe(db.lastError());
        } else {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            QStringList present;
            if (!q.exec(QStringLiteral(
                    "select name from sqlite_master where type in ('table','view')"))) {
                failure = describe(q.lastError());
            } else {
                while (q.next())
                    present << q.value(0).toString().toLower();
            }
            q.finish();
            if (failure.isEmpty()) {
                for (const QString &table : tableNames() + QStringList{"ItemJoinTemplateImage"})
                    if (!present.contains(table.toLower()))
                        missing << table;
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(kScratchConnection);

    if (!failure.isEmpty())
        return fail(QStringLiteral("it could not be read as a database (%1).").arg(failure));
    if (!missing.isEmpty())
        return fail(QStringLiteral("it lacks %1 %2.")
                        .arg(missing.size() == 1 ? QStringLiteral("the table")
                                                 : QStringLiteral("the tables"),
                             missing.join(QStringLiteral(", "))));
    return true;
}
