/*
 * Sets up throwaway catalogues for tests, either in a temporary folder or in a fresh schema on a
 * PostgreSQL test server, and gives tests helpers to fill them, inspect them and make the database
 * refuse changes. addHomes and chooseHome pick the home for each data row through the file-scope
 * g_onServer flag, which the default constructor reads, so chooseHome has to run before any
 * fixture is made. On the server one named admin connection creates the test database and its
 * extensions, and freshServerAddress makes a uniquely named schema per fixture, dropped at process
 * exit. The constructor opens the catalogue through DataFolder, resets the globals and pins the
 * clock; the destructor closes the database and undoes both.
 */
#include "CatalogueFixture.h"

#include "core/Clock.h"
#include "core/Command.h"
#include "core/DataFolder.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/PictureStore.h"
#include "core/Recordset.h"
#include "core/Thumbnail.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace
{

// Set by chooseHome for the current data row; read by onServer and by the default constructor.
bool g_onServer = false;
const QString kAdminConnection = QStringLiteral("fixture-admin");
const QString kTestDatabase = QStringLiteral("kelsar_tests");

// A connection of its own to the test database, for making and dropping the fixtures' schemas.
QSqlDatabase adminConnection(QString *error)
{
    // The existing connection is reused only while a trivial query still succeeds on it.
    if (QSqlDatabase::contains(kAdminConnection)) {
        QSqlDatabase db = QSqlDatabase::database(kAdminConnection);
        // A test that restarts its server leaves this connection open on a dead line.
        if (db.isOpen() && QSqlQuery(db).exec(QStringLiteral("select 1")))
            return db;
    }
    const ServerAddress server = CatalogueFixture::testServer();
    // Reconfigures the one named connection instead of adding another, so only one admin
    // connection exists; it is closed first because the new settings only apply when it is next
    // opened.
    auto connect = [&](const QString &database) {
        QSqlDatabase db =
            QSqlDatabase::contains(kAdminConnection)
                ? QSqlDatabase::database(kAdminConnection, false)
                : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), kAdminConnection);
        db.close();
        db.setHostName(server.host);
        // A port of zero or less leaves the driver's default port.
        if (server.port > 0)
            db.setPort(server.port);
        db.setUserName(server.user);
        db.setPassword(server.password);
        db.setDatabaseName(database);
        db.setConnectOptions(server.connectOptions());
        db.open();
        return db;
    };
    QSqlDatabase db = connect(kTestDatabase);
    if (!db.isOpen()) {
        // The first test run on this server makes the test database (another may race us to it).
        QSqlDatabase admin = connect(server.database);
        if (!admin.isOpen()) {
            *error = admin.lastError().text();
            return admin;
        }
        // The result is ignored, since a racing run may have made the database already; the
        // reconnect below decides.
        QSqlQuery(admin).exec(QStringLiteral("create database ") + kTestDatabase);
        db = connect(kTestDatabase);
        if (!db.isOpen()) {
            *error = db.lastError().text();
            return db;
        }
    }
    // The extensions once for the database; their types are found through the search path.
    QSqlQuery q(db);
    // Keeps the notices from the "if not exists" statements out of the test output.
    q.exec(QStringLiteral("set client_min_messages = warning"));
    // Every test process takes the same advisory lock key, so two runs starting together create
    // the extensions one after the other.
    q.exec(QStringLiteral("select pg_advisory_lock(74658)"));
    // Installed in public, which every fixture's search path ends with, so each schema finds
    // citext and trigram types.
    q.exec(QStringLiteral("create extension if not exists citext schema public"));
    q.exec(QStringLiteral("create extension if not exists pg_trgm schema public"));
    q.exec(QStringLiteral("select pg_advisory_unlock(74658)"));
    return db;
}

// True when the test may go on on the server; otherwise the test was failed or skipped.
bool serverAvailable(const ServerAddress &server)
{
    // Only the exact value 1 turns a missing server into a failure.
    const bool required = qEnvironmentVariableIntValue("KELSAR_REQUIRE_POSTGRES") == 1;
    QString why;
    if (!server.isValid())
        why = QStringLiteral("no PostgreSQL server: KELSAR_TEST_POSTGRES is not set");
    else if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        why = QStringLiteral("Qt's PostgreSQL driver (libqt6sql6-psql) is not installed");
    else
        adminConnection(&why);
    if (why.isEmpty())
        return true;
    // The message is the first reason found in the order above.
    if (required)
        QTest::qFail(qPrintable(why), __FILE__, __LINE__);
    else
        QTest::qSkip(qPrintable(why), __FILE__, __LINE__);
    return false;
}

} // namespace

void CatalogueFixture::addHomes()
{
    // Global data rows, so every test function of the class runs once per home.
    QTest::addColumn<QString>("home");
    QTest::newRow("sqlite") << QStringLiteral("sqlite");
    QTest::newRow("postgres") << QStringLiteral("postgres");
}

void CatalogueFixture::chooseHome()
{
    // Any value other than "postgres" means the file home.
    QFETCH_GLOBAL(QString, home);
    g_onServer = home == QLatin1String("postgres");
    // Only records a skip or failure through QTest; the returned value is not used here.
    if (g_onServer)
        serverAvailable(testServer());
}

bool CatalogueFixture::onServer()
{
    return g_onServer;
}

ServerAddress CatalogueFixture::testServer()
{
    ServerAddress server;
    const QString text = qEnvironmentVariable("KELSAR_TEST_POSTGRES");
    // Empty means no server is configured; a text that fails to parse only draws a warning, so
    // callers still go by isValid.
    if (!text.isEmpty() && !ServerAddress::parse(text, &server, nullptr))
        qWarning("KELSAR_TEST_POSTGRES is no catalogue address: %s", qPrintable(text));
    return server;
}

ServerAddress CatalogueFixture::freshServerAddress()
{
    // Counts calls for the whole process, so schema names differ within it: the third call in
    // process 4321 makes f_4321_3.
    static int made = 0;
    ServerAddress server = testServer();
    if (!serverAvailable(server))
        return {};
    QString error;
    QSqlDatabase db = adminConnection(&error);
    const QString schema =
        QStringLiteral("f_%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
    QSqlQuery q(db);
    // Dropping first clears a schema left by an earlier process that had the same pid.
    if (!q.exec(QStringLiteral("drop schema if exists %1 cascade").arg(schema)) ||
        !q.exec(QStringLiteral("create schema %1").arg(schema)))
        qFatal("fixture schema: %s", qPrintable(q.lastError().text()));
    // Dropped when the test ends, whatever happened in it.
    static QStringList schemas;
    // The exit routine is registered once, with the first schema, and reads the static list at
    // exit, so later schemas are dropped too.
    if (schemas.isEmpty())
        qAddPostRoutine([] {
            QString ignored;
            // The admin connection is rechecked at exit and reopened if the test restarted the
            // server.
            QSqlDatabase admin = adminConnection(&ignored);
            if (!admin.isOpen())
                return; // a server this test stopped took its schemas with it
            for (const QString &s : qAsConst(schemas))
                QSqlQuery(admin).exec(QStringLiteral("drop schema if exists %1 cascade").arg(s));
        });
    schemas << schema;
    // Every fixture shares the one test database; it is kept apart by its own schema first on the
    // search path, with public after it for the extensions.
    server.database = kTestDatabase;
    server.setOption(QStringLiteral("options"),
                     QStringLiteral("-c search_path=%1,public").arg(schema));
    return server;
}

bool CatalogueFixture::serverReady()
{
    return serverAvailable(testServer());
}

// Takes the home chosen for the current row, so chooseHome must already have run.
CatalogueFixture::CatalogueFixture() : CatalogueFixture(g_onServer) {}

CatalogueFixture::CatalogueFixture(bool onServer) : m_onServer(onServer)
{
    QString error;
    if (onServer) {
        const ServerAddress address = freshServerAddress();
        // An invalid address means a skip or failure was already recorded; the fixture then stays
        // closed.
        m_open = address.isValid() && DataFolder::useServer(address, m_dir.path(), &error);
    } else {
        m_open = DataFolder::use(m_dir.path(), &error);
    }
    // A failed open only warns; tests learn of it through isOpen.
    if (!m_open)
        qWarning("catalogue fixture: %s", qPrintable(error));
    mMain::resetGlobals();
    // With today pinned, the date columns the add helpers fill through Clock::todayText all hold
    // the same day.
    Clock::setToday(today());
}

CatalogueFixture::~CatalogueFixture()
{
    // Runs before the members are destroyed, so the connection is closed before the temporary
    // folder goes.
    Database::close();
    Clock::setToday(QDate());
    mMain::resetGlobals();
}

qint32 CatalogueFixture::insert(const QString &sql, const QVariantList &bindings) const
{
    QString error;
    qint32 id = 0;
    // Execute hands back the new row's id; any failure aborts the whole test process, not just one
    // test.
    if (!Execute(sql, bindings, &error, nullptr, &id))
        qFatal("fixture insert failed: %s", qPrintable(error));
    return id;
}

qint32 CatalogueFixture::addCategory(qint32 parentId, const QString &name)
{
    return insert(QStringLiteral("insert into tblCategory (cat_parentid, cat_name) values (?, ?)"),
                  {parentId, name});
}

qint32 CatalogueFixture::addItem(qint32 catId, const QString &name, bool withPicture,
                                 const QColor &colour)
{
    const qint32 id = insert(
        QStringLiteral("insert into tblItem (item_catid, item_name, item_code, item_createdate, "
                       "item_lastmodifydate) values (?, ?, ?, ?, ?)"),
        {catId, name, QStringLiteral("C-") + name, Clock::todayText(), Clock::todayText()});
    if (withPicture) {
        // Both thumbnails are solid fills of the same colour, 304 and 64 pixels square.
        QImage large(304, 304, QImage::Format_RGB32);
        large.fill(colour);
        QImage small(64, 64, QImage::Format_RGB32);
        small.fill(colour);
        QByteArray print;
        // Only with printCopies is a print copy made; otherwise an empty byte array is stored as
        // the third picture.
        if (printCopies) {
            QImage photo(Thumbnail::kDecodeSide, Thumbnail::kDecodeSide, QImage::Format_RGB32);
            photo.fill(colour);
            print = Thumbnail::printCopy(photo, true);
        }
        PictureStore::writePictures(id, {large, small, print});
    }
    return id;
}

QVector<qint32> CatalogueFixture::addItems(qint32 catId, int count, bool withPictures)
{
    QVector<qint32> ids;
    {
        // One transaction for all inserts; the enclosing scope ends it before any picture is
        // written.
        Transaction transaction;
        for (int i = 1; i <= count; ++i)
            ids.append(insert(
                QStringLiteral("insert into tblItem (item_catid, item_name, "
                               "item_createdate, item_lastmodifydate) "
                               "values (?, ?, ?, ?)"),
                {catId, QStringLiteral("item %1").arg(i), Clock::todayText(), Clock::todayText()}));
        if (!transaction.commit())
            qFatal("fixture items could not be stored");
    }
    if (!withPictures)
        return ids;
    QByteArray bmp;
    {
        // The buffer's scope ends before bmp is used, and the same few bytes serve every item.
        QBuffer buffer(&bmp);
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::green);
        picture.save(&buffer, "BMP");
    }
    // On a server pictures are rows of tblItemPicture in one transaction; in a file home they are
    // files at the store's paths.
    if (m_onServer) {
        Transaction transaction;
        for (const qint32 id : qAsConst(ids))
            exec(QStringLiteral("insert into tblItemPicture (pic_itemid, pic_large, pic_small) "
                                "values (?, ?, ?)"),
                 {id, bmp, bmp});
        if (!transaction.commit())
            qFatal("fixture pictures could not be stored");
        return ids;
    }
    for (const qint32 id : qAsConst(ids)) {
        for (const QString &path : {PictureStore::largePath(id), PictureStore::smallPath(id)}) {
            QFile file(path);
            // A short write fails just as a failed open does.
            if (!file.open(QIODevice::WriteOnly) || file.write(bmp) != bmp.size())
                qFatal("fixture picture could not be written: %s", qPrintable(path));
        }
    }
    return ids;
}

qint32 CatalogueFixture::addClient(const QString &name)
{
    return insert(QStringLiteral("insert into tblClient (clt_companyname, clt_createdate, "
                                 "clt_modifydate) values (?, ?, ?)"),
                  {name, Clock::todayText(), Clock::todayText()});
}

qint32 CatalogueFixture::addTemplate(qint32 clientId, int style, const QString &title)
{
    return insert(
        QStringLiteral("insert into tblTemplate (tpl_clientid, tpl_templateid, "
                       "tpl_printtitle, tpl_createdate, tpl_modifydate) values (?, ?, ?, ?, ?)"),
        {clientId, style, title, Clock::todayText(), Clock::todayText()});
}

void CatalogueFixture::placeItem(qint32 tplId, qint32 itemId)
{
    insert(QStringLiteral("insert into tblTemplateImage (tpi_tplid, tpi_itemid) values (?, ?)"),
           {tplId, itemId});
}

int CatalogueFixture::count(const QString &table, const QString &where,
                            const QVariantList &bindings) const
{
    // table and where are pasted into the text, and only the where's values are bound:
    // count("tblItem", "item_catid = ?", {3}) runs select count(*) from tblItem where item_catid =
    // ?.
    const QString sql = QStringLiteral("select count(*) from ") + table +
                        (where.isEmpty() ? QString() : QStringLiteral(" where ") + where);
    const Recordset rs = OpenQuery(sql, bindings);
    return rs.value(0, 0).toInt();
}

void CatalogueFixture::exec(const QString &sql, const QVariantList &bindings) const
{
    QString error;
    if (!Execute(sql, bindings, &error))
        qFatal("fixture statement failed: %s", qPrintable(error));
}

void CatalogueFixture::refuse(const QString &name, const QString &event, const QString &table,
                              const QString &when, const QString &message) const
{
    if (!onServer()) {
        // In SQLite raise(abort) cancels the statement; an empty when leaves out the WHEN clause,
        // so every row is refused.
        exec(QStringLiteral("create trigger %1 %2 on %3 %4 begin select raise(abort, '%5'); end")
                 .arg(name, event, table,
                      when.isEmpty() ? QString() : QStringLiteral("when ") + when, message));
        return;
    }
    // PostgreSQL needs a trigger function, named after the trigger with _f; an empty when becomes
    // true, and returning old for deletes and new otherwise lets unrefused rows through, since a
    // before-row trigger returning null would skip them.
    exec(QStringLiteral("create function %1_f() returns trigger language plpgsql as $$ begin "
                        "if %2 then raise exception '%3'; end if; "
                        "if tg_op = 'DELETE' then return old; end if; return new; end $$")
             .arg(name, when.isEmpty() ? QStringLiteral("true") : when, message));
    exec(QStringLiteral("create trigger %1 %2 on %3 for each row execute function %1_f()")
             .arg(name, event, table));
}

void CatalogueFixture::dropRefusal(const QString &name, const QString &table) const
{
    // PostgreSQL trigger names belong to a table, so its drop names one; SQLite's belong to the
    // database.
    exec(onServer() ? QStringLiteral("drop trigger %1 on %2").arg(name, table)
                    : QStringLiteral("drop trigger %1").arg(name));
}

QString CatalogueFixture::everyRow() const
{
    QString rows;
    // Each query has a fixed column set and order, so two calls on unchanged data give the same
    // text.
    for (const char *sql :
         {"select item_id, item_catid, item_name from tblItem order by item_id",
          "select cat_id, cat_parentid, cat_name from tblCategory order by cat_id",
          "select tpi_tplid, tpi_itemid from tblTemplateImage order by tpi_tplid, tpi_itemid",
          "select tpl_id, tpl_clientid, tpl_templateid from tblTemplate order by tpl_id",
          "select clpd_objectid, clpd_mode from tblClipboard order by clpd_objectid, clpd_mode",
          // A team catalogue's pictures are rows like the others.
          "select pic_itemid, md5(pic_large), md5(pic_small), md5(pic_print) from tblItemPicture "
          "order by pic_itemid"}) {
        // A file home keeps its pictures as files, which everyFile covers instead.
        if (!m_onServer && QByteArray(sql).contains("tblItemPicture"))
            continue;
        const Recordset rs = OpenQuery(QString::fromLatin1(sql));
        for (int r = 0; r < rs.recordCount(); ++r) {
            for (int c = 0; c < rs.fieldCount(); ++c)
                rows += rs.value(r, c).toString() + QLatin1Char(',');
            rows += QLatin1Char('\n');
        }
    }
    return rows;
}

bool CatalogueFixture::hasPictures(qint32 itemId) const
{
    StoredPictures set;
    // A failed read counts as no, as does a missing thumbnail.
    return PictureStore::readStored(itemId, &set) && !set.large.isEmpty() && !set.small.isEmpty();
}

bool CatalogueFixture::hasNoPictures(qint32 itemId) const
{
    StoredPictures set;
    return PictureStore::readStored(itemId, &set) && set.isEmpty();
}

int CatalogueFixture::pictureEntries() const
{
    if (m_onServer)
        return count(QStringLiteral("tblItemPicture"));
    // Counts every file in the small folder, whatever its name.
    return QDir(PictureStore::smallFolder()).entryList(QDir::Files).size();
}

QString CatalogueFixture::everyFile() const
{
    QStringList files;
    // Hidden files and subfolders are walked too.
    QDirIterator it(folder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        // Any name beginning with DB.MDB is left out, so no file sharing that prefix shows.
        if (!file.fileName().startsWith(QStringLiteral("DB.MDB")))
            files << QDir(folder()).relativeFilePath(file.filePath()) +
                         QStringLiteral(" %1").arg(file.size());
    }
    // Sorted so the walk order does not matter; each line is the path relative to the folder, a
    // space and the size in bytes.
    files.sort();
    return files.join(QLatin1Char('\n'));
}
