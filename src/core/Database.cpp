#include "Database.h"

#include "DataFolder.h"
#include "DbMessage.h"
#include "Fail.h"
#include "PrintStyle.h"
#include "SearchCondition.h"
#include "SearchIndex.h"
#include "ServerAddress.h"
#include "SqlDialect.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <QTemporaryFile>
#include <QUrl>

namespace
{

const QString kConnection = QStringLiteral("kelsar");
const QString kScratchConnection = QStringLiteral("kelsar-create");

// The catalogue in use: a file (the default) or a team catalogue on a server.
const SqlDialect *g_dialect = &SqlDialect::sqlite();
ServerAddress g_server;

// Written into a team catalogue's version table when it is made. 2: clipboard rows name their
// desk. 3: every change tells the other desks. 4: pictures live in the catalogue.
constexpr int kServerCatalogueVersion = 4;

// Whose clipboard rows this program writes and reads.
QString g_desk;
// The database schema holding the team catalogue.
QString g_schema;
// The team catalogue's connection broke and is not back yet.
bool g_lost = false;
std::function<void()> g_lostListener;

// The version each change of a row increments, so that a save can tell whether the row changed
// since its form was filled. Older catalogues get the columns when they are opened.
struct VersionColumn {
    const char *table;
    const char *column;
};
const VersionColumn kVersionColumns[] = {
    {"tblCategory", "cat_rowversion"},
    {"tblItem", "item_rowversion"},
    {"tblClient", "clt_rowversion"},
    {"tblTemplate", "tpl_rowversion"},
};

QStringList columnsOf(QSqlDatabase &db, const QString &table);

// The desk owning a clipboard row; older catalogues get it when they are opened.
const VersionColumn kClipboardDesk = {"tblClipboard", "clpd_desk"};

bool isSame(const VersionColumn &a, const QString &table, const QString &column)
{
    return table.compare(QLatin1String(a.table), Qt::CaseInsensitive) == 0 &&
           column.compare(QLatin1String(a.column), Qt::CaseInsensitive) == 0;
}

// A column that older catalogues lack and get when they are opened to be changed.
bool isAddedAtOpen(const QString &table, const QString &column)
{
    for (const VersionColumn &v : kVersionColumns)
        if (isSame(v, table, column))
            return true;
    return isSame(kClipboardDesk, table, column);
}

QString describe(const QSqlError &error)
{
    const QString text = error.text().trimmed();
    return text.isEmpty() ? QCoreApplication::translate("Database", "unknown database error")
                          : text;
}

QString busyFile(const QString &path)
{
    return QCoreApplication::translate("Database", "The catalogue file %1 is busy: %2.")
        .arg(QDir::toNativeSeparators(path), DbMessage::busyReason());
}

// A read-only connection that finds SQLite's journal of a change cut short (a "hot" journal)
// cannot read: the change must be undone first, which is a write.
bool needsUndo(const QSqlError &error)
{
    bool known = false;
    const int code = error.nativeErrorCode().toInt(&known);
    return known && (code & 0xff) == 8; // SQLITE_READONLY, here SQLITE_READONLY_ROLLBACK
}

bool failInterrupted(const QString &path, const QString &how, QString *error)
{
    return fail(error,
                QCoreApplication::translate(
                    "Database", "The catalogue file %1 cannot be read now: a change to it was "
                                "interrupted and %2.")
                    .arg(QDir::toNativeSeparators(path), how));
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

const QString &Database::rootCategoryName()
{
    static const QString name = QStringLiteral("产品目录");
    return name;
}

bool Database::open(QString *error, const Progress &indexProgress)
{
    close();
    const QString path = fileName(DataFolder::path());
    // A lost race with another first start leaves the file in place: it is then opened as any
    // existing file.
    if (!QFileInfo::exists(path) && !create(path, error) && !QFileInfo::exists(path))
        return false;
    bool blank = false;
    bool interrupted = false;
    if (!checkUsable(path, &blank, &interrupted, error))
        return false;
    // A change cut short by a crash or a power cut is undone first, and the file looked at again
    // as it is then.
    if (interrupted &&
        !(undoInterrupted(path, error) && checkUsable(path, &blank, &interrupted, error)))
        return false;
    if (interrupted)
        return failInterrupted(path, QCoreApplication::translate("Database", "could not be undone"),
                               error);
    // No tables at all: a first start that stopped before its catalogue was in place.
    if (blank && !fillBlank(path, error))
        return false;

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
    db.setDatabaseName(path);
    if (!db.open()) {
        if (error)
            *error = QCoreApplication::translate("Database",
                                                 "The catalogue file %1 could not be opened: %2")
                         .arg(QDir::toNativeSeparators(path), describe(db.lastError()));
        close();
        return false;
    }
    ensurePlacementIndex(db);
    ensureAddedColumns(db);
    // Without it (a read-only file) the search reads every item, as it did before.
    SearchIndex::ensure(db, indexProgress);
    return true;
}

QString Database::rowVersionColumn(const QString &table)
{
    for (const VersionColumn &v : kVersionColumns)
        if (table.compare(QLatin1String(v.table), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(v.column);
    return {};
}

// Catalogues made before rows carried versions get the columns, every row at version 0, and those
// made before clipboard rows named their desk get that column, their rows kept as the one desk's
// of a file: all in one transaction. Should it fail (a read-only file), nothing can be saved
// anyway.
void Database::ensureAddedColumns(QSqlDatabase &db)
{
    if (isServer())
        return; // made with the catalogue, or brought up to date by upgradeServerCatalogue()
    QStringList missing;
    for (const VersionColumn &v : kVersionColumns)
        if (!columnsOf(db, QString::fromLatin1(v.table)).contains(QLatin1String(v.column)))
            missing << QStringLiteral("alter table %1 add column %2 integer not null default 0")
                           .arg(QLatin1String(v.table), QLatin1String(v.column));
    if (!columnsOf(db, QStringLiteral("tblClipboard"))
             .contains(QLatin1String(kClipboardDesk.column)))
        missing << QStringLiteral("alter table tblClipboard add column clpd_desk text collate "
                                  "nocase not null default ''");
    if (missing.isEmpty() || !db.transaction())
        return;
    QSqlQuery q(db);
    for (const QString &statement : qAsConst(missing)) {
        if (!q.exec(statement)) {
            q.finish();
            db.rollback();
            return;
        }
    }
    q.finish();
    db.commit();
}

bool Database::openReadOnly(QString *error)
{
    close();
    const QString folder = DataFolder::path();
    const QString path = fileName(folder);
    const QString none = QCoreApplication::translate("Database", "There is no catalogue in %1.")
                             .arg(QDir::toNativeSeparators(folder));
    bool blank = false;
    bool interrupted = false;
    if (!QFileInfo::exists(path))
        return fail(error, none);
    if (!checkUsable(path, &blank, &interrupted, error))
        return false;
    if (blank)
        return fail(error, none);
    // Undoing it would be a write; the next start of the program does it.
    if (interrupted)
        return failInterrupted(
            path,
            QCoreApplication::translate("Database",
                                        "is undone the next time KELSAR starts; then try again"),
            error);

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) {
        const QString why = describe(db.lastError());
        close();
        return fail(error, QCoreApplication::translate(
                               "Database", "The catalogue file %1 could not be opened: %2")
                               .arg(QDir::toNativeSeparators(path), why));
    }
    return true;
}

QString Database::writeProblem()
{
    const QString sentence = QCoreApplication::translate(
        "Database",
        "The catalogue can be browsed but not changed: %1. Nothing you change will be saved.");
    // The database keeps its journal beside the file while it writes.
    if (!isServer()) {
        QTemporaryFile probe(QDir(DataFolder::path()).filePath(QStringLiteral("probe-XXXXXX")));
        if (!probe.open())
            return sentence.arg(
                QCoreApplication::translate("Database", "its folder %1 is read-only")
                    .arg(QDir::toNativeSeparators(DataFolder::path())));
        probe.close();
    }
    // A write that is never committed: the same name stored again into the root category.
    QSqlDatabase db = connection();
    QSqlQuery q(db);
    QSqlError failure;
    if (!db.transaction()) {
        failure = db.lastError();
    } else {
        if (!q.exec(QStringLiteral("update tblCategory set cat_name=cat_name where cat_id=(select "
                                   "min(cat_id) from tblCategory)")))
            failure = q.lastError();
        q.finish();
        db.rollback();
    }
    // Busy is no lasting state: the other change is saved in a moment, and then ours can be.
    if (!failure.isValid() || DbMessage::isBusy(failure))
        return {};
    return sentence.arg(DbMessage::cause(failure));
}

// Catalogues made before a pair was kept unique get the index now; pairs stored twice are kept
// once (the first placing). Should it fail, the catalogue is still used: every placing tests for
// the pair before it writes.
void Database::ensurePlacementIndex(QSqlDatabase &db)
{
    if (isServer())
        return; // made with the catalogue
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("select 1 from sqlite_master where type='index' and "
                              "name='idx_template_image_pair'")) &&
        q.next())
        return;
    q.finish();
    if (!db.transaction())
        return;
    if (q.exec(QStringLiteral("delete from tblTemplateImage where rowid not in (select min(rowid) "
                              "from tblTemplateImage group by tpi_tplid, tpi_itemid)")) &&
        q.exec(SqlDialect::sqlite()
                   .schema()
                   .filter(QStringLiteral("idx_template_image_pair"))
                   .value(0)))
        db.commit();
    else
        db.rollback();
}

void Database::close()
{
    if (QSqlDatabase::contains(kConnection)) {
        QSqlDatabase::database(kConnection, false).close();
        QSqlDatabase::removeDatabase(kConnection);
    }
    g_dialect = &SqlDialect::sqlite();
    g_server = ServerAddress();
    g_desk.clear();
    g_schema.clear();
    g_lost = false;
}

bool Database::connectionLost()
{
    return g_lost;
}

void Database::noteConnectionLost()
{
    if (g_lost || !isServer())
        return;
    g_lost = true;
    if (g_lostListener)
        g_lostListener();
}

void Database::setLostListener(std::function<void()> listener)
{
    g_lostListener = std::move(listener);
}

QSqlError Database::lostConnection()
{
    return QSqlError(QString(), QString(), QSqlError::ConnectionError, QStringLiteral("08006"));
}

bool Database::answers()
{
    if (!isServer())
        return true;
    if (g_lost)
        return false;
    QSqlDatabase db = connection();
    // The driver closes a connection whose server went away while it listened for notices.
    if (!db.isOpen())
        return false;
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("select 1")))
        return true;
    // Refused inside a transaction that already failed: the server did answer.
    const QString state = q.lastError().nativeErrorCode();
    return !state.isEmpty() && !state.startsWith(QLatin1String("08")) &&
           !state.startsWith(QLatin1String("57P"));
}

const SqlDialect &Database::dialect()
{
    return *g_dialect;
}

bool Database::isServer()
{
    return g_dialect->isServer();
}

QString Database::noticeChannel()
{
    return isServer() ? SqlDialect::noticeChannel(g_schema) : QString();
}

QString Database::desk()
{
    // Never null: a null string would be bound as NULL, which no row equals.
    return g_desk.isEmpty() ? QStringLiteral("") : g_desk;
}

void Database::setDesk(const QString &desk)
{
    g_desk = desk;
}

const ServerAddress &Database::server()
{
    return g_server;
}

QString Database::shownName()
{
    if (isServer())
        return g_server.shown();
    return QDir::toNativeSeparators(fileName(DataFolder::path()));
}

namespace
{

// The catalogue's tables, their seed rows and the view, written inside the caller's transaction.
QString writeSchema(QSqlDatabase &db, const SqlDialect &dialect)
{
    QSqlQuery q(db);
    for (const QString &statement : dialect.schema()) {
        if (!q.exec(statement))
            return describe(q.lastError());
    }
    // A server searches its own way; the index is the file's.
    const QString indexed = dialect.isServer() ? QString() : SearchIndex::create(db);
    if (!indexed.isEmpty())
        return indexed;
    q.prepare(QStringLiteral(
        "insert into tblCategory (cat_id, cat_parentid, cat_name) values (1, 0, ?)"));
    q.addBindValue(Database::rootCategoryName());
    if (!q.exec())
        return describe(q.lastError());
    for (const PrintStyleInfo &style : PrintStyles::kTable) {
        q.prepare(QStringLiteral("insert into tblTemplateType (tpt_id, tpt_name) values (?, ?)"));
        q.addBindValue(int(style.style));
        q.addBindValue(style.caption());
        if (!q.exec())
            return describe(q.lastError());
    }
    for (const QString &statement : dialect.afterExplicitIds())
        if (!q.exec(statement))
            return describe(q.lastError());
    if (dialect.isServer()) {
        // What later versions of the program read to know what they found.
        if (!q.exec(QStringLiteral("create table kelsar_catalogue (catalogue_version integer not "
                                   "null, created citext)")))
            return describe(q.lastError());
        q.prepare(QStringLiteral(
            "insert into kelsar_catalogue (catalogue_version, created) values (?, ?)"));
        q.addBindValue(kServerCatalogueVersion);
        q.addBindValue(QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
        if (!q.exec())
            return describe(q.lastError());
    }
    return {};
}

QStringList tablesOf(QSqlDatabase &db, QSqlError *failure)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    QStringList present;
    if (!q.exec(QStringLiteral("select name from sqlite_master where type in ('table','view')"))) {
        *failure = q.lastError();
        return {};
    }
    while (q.next())
        present << q.value(0).toString().toLower();
    return present;
}

QStringList columnsOf(QSqlDatabase &db, const QString &table)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    QStringList columns;
    if (q.exec(QStringLiteral("pragma table_info(%1)").arg(table))) {
        while (q.next())
            columns << q.value(1).toString().toLower();
    }
    return columns;
}

// Each table's columns as a fresh catalogue has them, read from the schema's own table
// statements: the first word of each definition between the parentheses (the statements define
// columns only, one to a comma).
const QHash<QString, QStringList> &expectedColumns()
{
    static const QHash<QString, QStringList> columns = [] {
        QHash<QString, QStringList> result;
        const QString lead = QStringLiteral("create table ");
        for (const QString &statement : SqlDialect::sqlite().schema()) {
            const int open = statement.indexOf(QLatin1Char('('));
            const int close = statement.lastIndexOf(QLatin1Char(')'));
            if (!statement.startsWith(lead) || open < 0 || close < open)
                continue;
            QStringList names;
            for (const QString &definition :
                 statement.mid(open + 1, close - open - 1).split(QLatin1Char(',')))
                names << definition.simplified().section(QLatin1Char(' '), 0, 0).toLower();
            result.insert(statement.mid(lead.size(), open - lead.size()).trimmed(), names);
        }
        return result;
    }();
    return columns;
}

// What a read-only look at a file found.
struct Look {
    QSqlError failure; // set when the file could not be read
    bool blank = false;
    QStringList missing;
    QStringList missingColumns;
};

Look lookAt(const QString &name, const QString &options)
{
    Look look;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kScratchConnection);
        db.setDatabaseName(name);
        db.setConnectOptions(options);
        if (!db.open()) {
            look.failure = db.lastError();
        } else {
            const QStringList present = tablesOf(db, &look.failure);
            const bool read = !look.failure.isValid();
            look.blank = read && present.isEmpty();
            if (read && !look.blank) {
                for (const QString &table :
                     Database::tableNames() + QStringList{"ItemJoinTemplateImage"})
                    if (!present.contains(table.toLower()))
                        look.missing << table;
            }
            if (read && !look.blank && look.missing.isEmpty()) {
                for (const QString &table : Database::tableNames()) {
                    const QStringList have = columnsOf(db, table);
                    for (const QString &column : expectedColumns().value(table))
                        if (!have.contains(column) && !isAddedAtOpen(table, column))
                            look.missingColumns << table + QLatin1Char('.') + column;
                }
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(kScratchConnection);
    return look;
}

// The file as it lies on the disk, without its journal and without taking any lock.
QString asItLies(const QString &path)
{
    QUrl url = QUrl::fromLocalFile(path);
    url.setQuery(QStringLiteral("immutable=1"));
    return url.toString(QUrl::FullyEncoded);
}

} // namespace

// Built under a scratch name of this process and renamed into place, so that a failure never
// leaves a half-made catalogue that the next start would take for a real one, and two first
// starts at once never write the same file.
bool Database::create(const QString &path, QString *error)
{
    const QString scratch =
        path + QStringLiteral(".new.") + QString::number(QCoreApplication::applicationPid());
    QFile::remove(scratch);
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kScratchConnection);
        db.setDatabaseName(scratch);
        if (!db.open()) {
            failure = describe(db.lastError());
        } else {
            db.transaction();
            failure = writeSchema(db, SqlDialect::sqlite());
            if (failure.isEmpty() && !db.commit())
                failure = describe(db.lastError());
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(kScratchConnection);

    // rename() never replaces a file: a catalogue that another start put in place meanwhile wins.
    if (failure.isEmpty() && !QFile::rename(scratch, path))
        failure = QCoreApplication::translate("Database", "the new file could not be put in place");
    if (!failure.isEmpty()) {
        QFile::remove(scratch);
        if (error)
            *error = QCoreApplication::translate("Database",
                                                 "The catalogue file %1 could not be created: %2")
                         .arg(QDir::toNativeSeparators(path), failure);
        return false;
    }
    return true;
}

// Gives a file without any table the catalogue's tables. The writer's lock is taken before the
// file is looked at again, so of several starts at once only the first fills it and the others
// find it filled.
bool Database::fillBlank(const QString &path, QString *error)
{
    QSqlError failed;
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kScratchConnection);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        if (!db.open()) {
            failed = db.lastError();
        } else {
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("begin immediate"))) {
                failed = q.lastError();
            } else {
                const QStringList present = tablesOf(db, &failed);
                if (!failed.isValid() && present.isEmpty())
                    failure = writeSchema(db, SqlDialect::sqlite());
                if (!failed.isValid() && failure.isEmpty() && !q.exec(QStringLiteral("commit")))
                    failed = q.lastError();
                if (failed.isValid() || !failure.isEmpty())
                    q.exec(QStringLiteral("rollback"));
            }
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(kScratchConnection);
    if (DbMessage::isBusy(failed))
        return fail(error, busyFile(path));
    if (failed.isValid())
        failure = describe(failed);
    if (!failure.isEmpty())
        return fail(error, QCoreApplication::translate(
                               "Database", "The catalogue file %1 is empty and could not be given "
                                           "its tables: %2")
                               .arg(QDir::toNativeSeparators(path), failure));
    // Another start may have filled it with something else meanwhile.
    bool blank = false;
    bool interrupted = false;
    return checkUsable(path, &blank, &interrupted, error) && !blank && !interrupted;
}

// SQLite undoes a change cut short from its journal as soon as a connection that may write
// reads the file.
bool Database::undoInterrupted(const QString &path, QString *error)
{
    QSqlError failed;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kScratchConnection);
        db.setDatabaseName(path);
        if (!db.open()) {
            failed = db.lastError();
        } else {
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("select count(*) from sqlite_master")))
                failed = q.lastError();
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(kScratchConnection);
    if (!failed.isValid())
        return true;
    if (DbMessage::isBusy(failed))
        return fail(error, busyFile(path));
    return failInterrupted(
        path,
        QCoreApplication::translate("Database", "could not be undone (%1)").arg(describe(failed)),
        error);
}

// Reads the file without changing it: the header first (a file of another kind is never handed
// to SQLite), then the tables and their columns, through a read-only connection. *blank: a file
// without any table, empty or not, that may be given the catalogue's tables. *interrupted: a
// catalogue (or a file without tables) that holds a change cut short, which must be undone
// before it can be read.
bool Database::checkUsable(const QString &path, bool *blank, bool *interrupted, QString *error)
{
    const QString shown = QDir::toNativeSeparators(path);
    auto fail = [&](const QString &why) {
        if (error)
            *error =
                QCoreApplication::translate("Database", "The catalogue file %1 cannot be used: %2")
                    .arg(shown, why);
        return false;
    };

    *blank = false;
    *interrupted = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QCoreApplication::translate("Database", "it cannot be read (%1).")
                        .arg(file.errorString()));
    const QByteArray header = file.read(100);
    file.close();
    if (header.isEmpty()) {
        *blank = true;
        return true;
    }
    if (header.mid(4, 15) == "Standard Jet DB" || header.mid(4, 15) == "Standard ACE DB")
        return fail(QCoreApplication::translate(
            "Database", "it is a database of the older Access format, which this "
                        "version cannot read."));
    if (!header.startsWith(QByteArray("SQLite format 3\0", 16)))
        return fail(
            QCoreApplication::translate("Database", "it is not a KELSAR catalogue database."));

    Look look = lookAt(path, QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (needsUndo(look.failure)) {
        // Undoing is a write: a file that shows, as it lies, to be another program's database is
        // refused without it.
        const Look lying =
            lookAt(asItLies(path), QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        if (lying.failure.isValid() ||
            (lying.missing.isEmpty() && lying.missingColumns.isEmpty())) {
            *interrupted = true;
            return true;
        }
        look = lying;
    }
    if (DbMessage::isBusy(look.failure))
        return ::fail(error, busyFile(path));
    if (look.failure.isValid())
        return fail(
            QCoreApplication::translate("Database", "it could not be read as a database (%1).")
                .arg(describe(look.failure)));
    *blank = look.blank;
    if (!look.missing.isEmpty())
        return fail(QCoreApplication::translate("Database", "it lacks %1 %2.")
                        .arg(look.missing.size() == 1
                                 ? QCoreApplication::translate("Database", "the table")
                                 : QCoreApplication::translate("Database", "the tables"),
                             look.missing.join(QStringLiteral(", "))));
    if (!look.missingColumns.isEmpty())
        return fail(QCoreApplication::translate("Database", "it lacks %1 %2.")
                        .arg(look.missingColumns.size() == 1
                                 ? QCoreApplication::translate("Database", "the column")
                                 : QCoreApplication::translate("Database", "the columns"),
                             look.missingColumns.join(QStringLiteral(", "))));
    return true;
}

// ---- A team catalogue on a PostgreSQL server ----

namespace
{

QString serverFailure(const QString &shown, const QString &why)
{
    return QCoreApplication::translate("Database", "The team catalogue %1 cannot be used: %2")
        .arg(shown, why);
}

// libpq's own words, without the driver's prefix.
QString serverWords(const QSqlError &error)
{
    QString words = error.databaseText().trimmed();
    if (words.isEmpty())
        words = error.driverText().trimmed();
    if (words.isEmpty())
        words = QCoreApplication::translate("Database", "unknown error");
    return words.simplified();
}

// The catalogue's tables and views in the schema the connection uses, lower case.
bool serverTables(QSqlDatabase &db, QStringList *tables, QSqlError *failure)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select table_name from information_schema.tables where "
                               "table_schema = current_schema()"))) {
        *failure = q.lastError();
        return false;
    }
    tables->clear();
    while (q.next())
        *tables << q.value(0).toString().toLower();
    return true;
}

QStringList serverColumns(QSqlDatabase &db, const QString &table)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    QStringList columns;
    q.prepare(QStringLiteral("select column_name from information_schema.columns where "
                             "table_schema = current_schema() and table_name = ?"));
    q.addBindValue(table.toLower());
    if (q.exec())
        while (q.next())
            columns << q.value(0).toString().toLower();
    return columns;
}

// Empty when the schema holds the catalogue as this program makes it; otherwise why not.
QString serverCatalogueProblem(QSqlDatabase &db, const QStringList &present)
{
    QStringList missing;
    const QStringList wanted =
        Database::tableNames() +
        QStringList{QStringLiteral("ItemJoinTemplateImage"), QStringLiteral("kelsar_catalogue")};
    for (const QString &table : wanted)
        if (!present.contains(table.toLower()))
            missing << table;
    if (missing.size() == wanted.size())
        return QCoreApplication::translate(
            "Database", "the database holds other tables and no KELSAR catalogue.");
    if (!missing.isEmpty())
        return QCoreApplication::translate("Database", "it lacks %1 %2.")
            .arg(missing.size() == 1 ? QCoreApplication::translate("Database", "the table")
                                     : QCoreApplication::translate("Database", "the tables"),
                 missing.join(QStringLiteral(", ")));
    QStringList missingColumns;
    for (const QString &table : Database::tableNames()) {
        QStringList expected = expectedColumns().value(table);
        if (table == QLatin1String("tblTemplateImage"))
            expected << QStringLiteral("tpi_order");
        const QStringList have = serverColumns(db, table);
        // A reader's login cannot add the desk column to an older catalogue; it pastes nothing.
        for (const QString &column : qAsConst(expected))
            if (!have.contains(column) && !isSame(kClipboardDesk, table, column))
                missingColumns << table + QLatin1Char('.') + column;
    }
    if (!missingColumns.isEmpty())
        return QCoreApplication::translate("Database", "it lacks %1 %2.")
            .arg(missingColumns.size() == 1
                     ? QCoreApplication::translate("Database", "the column")
                     : QCoreApplication::translate("Database", "the columns"),
                 missingColumns.join(QStringLiteral(", ")));
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("select max(catalogue_version) from kelsar_catalogue")) || !q.next())
        return QCoreApplication::translate("Database", "its version table cannot be read (%1).")
            .arg(serverWords(q.lastError()));
    if (q.value(0).toInt() > kServerCatalogueVersion)
        return QCoreApplication::translate("Database", "it was made by a newer version of KELSAR.");
    return {};
}

// Several desks starting on an empty database at once: the lock lets one make the catalogue,
// and the others find it made when they get the lock.
QString createServerCatalogue(QSqlDatabase &db)
{
    if (!db.transaction())
        return serverWords(db.lastError());
    QSqlQuery q(db);
    QStringList present;
    QSqlError failed;
    QString failure;
    if (!q.exec(QStringLiteral("select pg_advisory_xact_lock(74657)")))
        failure = serverWords(q.lastError());
    else if (!serverTables(db, &present, &failed))
        failure = serverWords(failed);
    else if (present.isEmpty())
        failure = writeSchema(db, SqlDialect::postgres());
    q.finish();
    if (failure.isEmpty() && !db.commit())
        failure = serverWords(db.lastError());
    if (!failure.isEmpty())
        db.rollback();
    return failure;
}

// A catalogue made by an earlier version gets what this one adds, in one transaction under the
// same lock as a first start, so that two desks opening it at once change it once: clipboard
// rows name their desk (rows kept, owned by no desk), changes tell the other desks, and the
// pictures get their table. Empty,
// or what failed; a login that may not change the tables leaves the catalogue as it is, to be
// read.
QString upgradeServerCatalogue(QSqlDatabase &db)
{
    const QString versionQuery =
        QStringLiteral("select max(catalogue_version) from kelsar_catalogue");
    QSqlQuery q(db);
    if (!q.exec(versionQuery) || !q.next() || q.value(0).toInt() >= kServerCatalogueVersion)
        return {};
    q.finish();
    if (!db.transaction())
        return serverWords(db.lastError());
    QString failure;
    const QStringList steps =
        QStringList{
            QStringLiteral("select pg_advisory_xact_lock(74657)"),
            QStringLiteral("alter table tblClipboard add column if not exists clpd_desk citext "
                           "not null default ''"),
            QStringLiteral(
                "create index if not exists idx_clipboard_desk on tblClipboard(clpd_desk)"),
        } +
        SqlDialect::postgres().pictureTable() + SqlDialect::postgres().changeNotices() +
        QStringList{QStringLiteral("update kelsar_catalogue set catalogue_version = %1 where "
                                   "catalogue_version < %1")
                        .arg(kServerCatalogueVersion)};
    for (const QString &step : steps) {
        if (!q.exec(step)) {
            failure = serverWords(q.lastError());
            break;
        }
    }
    q.finish();
    if (failure.isEmpty() && !db.commit())
        failure = serverWords(db.lastError());
    if (!failure.isEmpty())
        db.rollback();
    return failure;
}

// The trigram indexes by which the server answers a keyword search without reading every item,
// made once, in a transaction of their own under the first start's lock: a login that may not
// make the extension or the indexes still searches, by reading every item. On a large catalogue
// each index takes a while: `progress` hears each one begun.
void ensureServerSearchIndexes(QSqlDatabase &db, const Progress &progress)
{
    const QStringList columns = SearchCondition::columnsFor(SearchCondition::fieldChoices().at(0));
    const QStringList steps = SqlDialect::postgres().searchIndexes(columns);
    const QString made = QStringLiteral("select count(*) from pg_indexes where schemaname = "
                                        "current_schema() and indexname like '%1'")
                             .arg(SqlDialect::searchIndexNames());
    QSqlQuery q(db);
    if (!q.exec(made) || !q.next() || q.value(0).toInt() >= columns.size() || !db.transaction())
        return;
    bool done = q.exec(QStringLiteral("select pg_advisory_xact_lock(74657)"));
    for (int i = 0; done && i < steps.size(); ++i) {
        goOn(progress, i, steps.size()); // nothing to stop: a half-made set is rolled back
        done = q.exec(steps.at(i));
    }
    q.finish();
    if (!done || !db.commit())
        db.rollback();
    goOn(progress, steps.size(), steps.size());
}

// What a server database was found to be, once readied.
struct ServerLook {
    enum Found { Ready, Unreadable, NoCatalogue, NotMade, Unusable, NotUpgraded };
    Found found = Ready;
    QString why; // the server's words or what is wrong with the catalogue; empty when Ready
};

// An empty database gets the catalogue, an older catalogue what this version adds, and the
// search its indexes (none of it when readOnly).
ServerLook readyServer(QSqlDatabase &db, bool readOnly, const Progress &indexProgress = {})
{
    // The server's notices ("already exists, skipping") are no business of the user's.
    QSqlQuery(db).exec(QStringLiteral("set client_min_messages = warning"));
    QStringList present;
    QSqlError failed;
    if (!serverTables(db, &present, &failed))
        return {ServerLook::Unreadable, serverWords(failed)};
    if (present.isEmpty()) {
        if (readOnly)
            return {ServerLook::NoCatalogue, {}};
        const QString failure = createServerCatalogue(db);
        if (!failure.isEmpty())
            return {ServerLook::NotMade, failure};
        if (!serverTables(db, &present, &failed))
            return {ServerLook::Unreadable, serverWords(failed)};
    }
    const QString problem = serverCatalogueProblem(db, present);
    if (!problem.isEmpty())
        return {ServerLook::Unusable, problem};
    if (readOnly)
        return {};
    const QString failure = upgradeServerCatalogue(db);
    if (!failure.isEmpty())
        return {ServerLook::NotUpgraded, failure};
    ensureServerSearchIndexes(db, indexProgress);
    return {};
}

} // namespace

QString Database::readyServerCatalogue(QSqlDatabase &db, bool readOnly)
{
    const ServerLook look = readyServer(db, readOnly);
    if (look.found == ServerLook::NoCatalogue)
        return QCoreApplication::translate("Database", "there is no catalogue in it.");
    return look.why;
}

bool Database::openServer(const ServerAddress &address, QString *error,
                          const Progress &indexProgress)
{
    return openServerCatalogue(address, false, error, indexProgress);
}

bool Database::openServerReadOnly(const ServerAddress &address, QString *error)
{
    return openServerCatalogue(address, true, error);
}

bool Database::openServerCatalogue(const ServerAddress &address, bool readOnly, QString *error,
                                   const Progress &indexProgress)
{
    close();
    const QString shown = address.shown();
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        return fail(error, serverFailure(shown, QCoreApplication::translate(
                                                    "Database", "this installation has no "
                                                                "PostgreSQL driver for Qt (Debian: "
                                                                "libqt6sql6-psql).")));
    QSqlDatabase db = address.addConnection(kConnection);
    // The handle is let go before the connection is removed.
    const auto abandon = [&db] {
        db = QSqlDatabase();
        close();
    };
    if (!db.open()) {
        const QString why = serverWords(db.lastError());
        abandon();
        return fail(error, QCoreApplication::translate(
                               "Database", "The team catalogue %1 could not be opened: %2")
                               .arg(shown, why));
    }
    g_dialect = &SqlDialect::postgres();
    g_server = address;
    const ServerLook look = readyServer(db, readOnly, indexProgress);
    QString failure;
    switch (look.found) {
    case ServerLook::Ready:
        break;
    case ServerLook::NotUpgraded:
        // The catalogue is read as it is; its search still gets its indexes where it may.
        ensureServerSearchIndexes(db, indexProgress);
        break;
    case ServerLook::NoCatalogue:
        failure =
            QCoreApplication::translate("Database", "There is no catalogue in the database %1.")
                .arg(shown);
        break;
    case ServerLook::NotMade:
        failure =
            QCoreApplication::translate(
                "Database", "The team catalogue %1 is empty and could not be given its tables: %2")
                .arg(shown, look.why);
        break;
    case ServerLook::Unreadable:
    case ServerLook::Unusable:
        failure = serverFailure(shown, look.why);
        break;
    }
    if (!failure.isEmpty()) {
        abandon();
        return fail(error, failure);
    }
    // The login and the machine: two desks of one login still keep their clipboards apart.
    QSqlQuery who(db);
    const bool known =
        who.exec(QStringLiteral("select current_user, current_schema()")) && who.next();
    g_desk = (known ? who.value(0).toString() : address.user) + QLatin1Char('@') +
             QSysInfo::machineHostName();
    g_schema = known ? who.value(1).toString() : QStringLiteral("public");
    return true;
}

bool Database::reconnect(QString *error)
{
    if (!isServer())
        return true;
    QSqlDatabase db = connection();
    db.close();
    if (!db.open())
        return fail(error, QCoreApplication::translate(
                               "Database", "The team catalogue %1 could not be opened again: %2")
                               .arg(g_server.shown(), serverWords(db.lastError())));
    QSqlQuery(db).exec(QStringLiteral("set client_min_messages = warning"));
    g_lost = false;
    return true;
}
