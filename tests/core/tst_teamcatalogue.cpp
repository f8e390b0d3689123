/*
 * Covers what opening a catalogue on a PostgreSQL server adds: reading server addresses, building
 * the catalogue once when several processes open an empty database together, search indexes built
 * with progress, refusing databases that are not catalogues without changing them, case-blind
 * unique names, ids taken from the insert, clipboard rows per desk, retrying changes that lose
 * races, hearing other desks' changes, and read-only logins. main also serves as the child
 * process: started with --open-child and an address, it opens the catalogue and prints "open" or
 * "failed: …". Most cases use CatalogueFixture(true) or a fresh server address, while runOn and
 * tablesAt reach the database through a separate connection named "raw".
 */
#include "core/Catalogue.h"
#include "core/CategoryStore.h"
#include "core/ChangeWatch.h"
#include "core/ClientStore.h"
#include "core/ClipboardStore.h"
#include "core/Command.h"
#include "core/Database.h"
#include "core/ItemStore.h"
#include "core/ItemTransfer.h"
#include "core/Recordset.h"
#include "core/SearchCondition.h"
#include "core/ServerAddress.h"
#include "support/CatalogueFixture.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <QtTest>

#include <cstdio>

// What only a team catalogue on a server does: it is made once however many desks start on an
// empty database, a foreign database is refused untouched, the database itself keeps names
// unique without regard to case, and a new row's id comes from its own insert.
class tst_TeamCatalogue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void addressesAreRead_data();
    void addressesAreRead();
    void severalDesksStartingAtOnceMakeOneCatalogue();
    void searchIndexesAreMadeOnceAndTheWaitIsHeard();
    void foreignDatabaseIsRefusedUntouched_data();
    void foreignDatabaseIsRefusedUntouched();
    void namesStayUniqueWithoutRegardToCase();
    void newIdComesFromTheInsert();
    void eachDeskPastesOnlyItsOwnClipboard();
    void lostRaceIsRunAgain_data();
    void lostRaceIsRunAgain();
    void otherDesksChangesAreHeard_data();
    void otherDesksChangesAreHeard();
    void readerMayBrowseButNotChange();
};

namespace
{

// Runs statements on the database at `address` through a connection of its own.
void runOn(const ServerAddress &address, const QStringList &statements)
{
    {
        // The connection and its query live in an inner scope, so both are destroyed before
        // removeDatabase runs. Qt expects no handle to a connection to remain when it is removed.
        QSqlDatabase db = address.addConnection(QStringLiteral("raw"));
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        QSqlQuery q(db);
        for (const QString &s : statements)
            QVERIFY2(q.exec(s), qPrintable(s + QLatin1Char(' ') + q.lastError().text()));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
}

// Lists "name type" pairs for every table and view in the current schema, sorted by name. The list
// is empty when the connection cannot open. The result serves as a snapshot to show that a refusal
// changed nothing.
QStringList tablesAt(const ServerAddress &address)
{
    QStringList tables;
    {
        QSqlDatabase db = address.addConnection(QStringLiteral("raw"));
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("select table_name, table_type from information_schema.tables "
                                  "where table_schema = current_schema() order by 1"));
            while (q.next())
                tables << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    return tables;
}

} // namespace

void tst_TeamCatalogue::init()
{
    // Only the address cases need no server.
    if (qstrcmp(QTest::currentTestFunction(), "addressesAreRead") != 0 &&
        !CatalogueFixture::serverReady())
        return;
}

void tst_TeamCatalogue::addressesAreRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown"); // empty: refused
    QTest::addColumn<QString>("options");

    // The shown form drops the scheme and keeps user, host, port and database.
    QTest::newRow("full") << "postgresql://anna@db.office:5433/catalogue"
                          << "anna@db.office:5433/catalogue"
                          << "";
    // The shorter "postgres" scheme is accepted, and with no port given, none appears in the shown
    // form.
    QTest::newRow("default port") << "postgres://anna@db.office/catalogue"
                                  << "anna@db.office/catalogue"
                                  << "";
    // Query parameters become connect options written as name='value' and joined by ';'.
    QTest::newRow("parameters passed on")
        << "postgresql://anna@db.office/catalogue?sslmode=require&connect_timeout=5"
        << "anna@db.office/catalogue"
        << "sslmode='require';connect_timeout='5'";
    // A host parameter that names a socket folder is shown as localhost.
    QTest::newRow("socket folder") << "postgresql://anna@/catalogue?host=/run/postgresql"
                                   << "anna@localhost/catalogue"
                                   << "";
    // Percent-encoded parts are shown decoded, as this row expects.
    QTest::newRow("encoded") << "postgresql://j%C3%B6rg@db/%E7%9B%AE%E5%BD%95"
                             << "jörg@db/目录"
                             << "";
    // Each of these three rows must be refused: there is no database path, a port beyond 65535,
    // and a scheme other than postgres or postgresql.
    QTest::newRow("no database") << "postgresql://anna@db.office"
                                 << ""
                                 << "";
    QTest::newRow("bad port") << "postgresql://anna@db.office:99999/c"
                              << ""
                              << "";
    QTest::newRow("other scheme") << "mysql://anna@db/c"
                                  << ""
                                  << "";
}

void tst_TeamCatalogue::addressesAreRead()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(QString, options);
    ServerAddress a;
    QString error;
    // parse returns true exactly when the row expects a shown form, and a refusal must also fill
    // in the error.
    QCOMPARE(ServerAddress::parse(text, &a, &error), !shown.isEmpty());
    if (shown.isEmpty()) {
        QVERIFY(!error.isEmpty());
        return;
    }
    QCOMPARE(a.shown(), shown);
    QCOMPARE(a.connectOptions(), options);
    // Written out and read again, it names the same catalogue.
    ServerAddress again;
    // Parsing the text that url() writes must give back the same shown form, host and options.
    QVERIFY(ServerAddress::parse(a.url(), &again, &error));
    QCOMPARE(again.shown(), a.shown());
    QCOMPARE(again.host, a.host);
    QCOMPARE(again.connectOptions(), a.connectOptions());
}

void tst_TeamCatalogue::severalDesksStartingAtOnceMakeOneCatalogue()
{
    const ServerAddress address = CatalogueFixture::freshServerAddress();
    QVector<QProcess *> desks;
    // Six copies of this same test binary start at once with --open-child, all on one fresh and
    // empty database, so they race to build the catalogue.
    for (int i = 0; i < 6; ++i) {
        auto *desk = new QProcess(this);
        desk->start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--open-child"), address.url()});
        desks << desk;
    }
    for (QProcess *desk : qAsConst(desks)) {
        // Each child gets 60 seconds and must print nothing but "open".
        QVERIFY(desk->waitForFinished(60000));
        QCOMPARE(QString::fromUtf8(desk->readAllStandardOutput()).trimmed(),
                 QStringLiteral("open"));
        delete desk;
    }
    QString error;
    QVERIFY2(Database::openServer(address, &error), qPrintable(error));
    // One row in each of these counts means that only one child built the catalogue, since a
    // second build would add more rows.
    QCOMPARE(OpenQuery(QStringLiteral("select * from tblCategory")).recordCount(), 1);
    QCOMPARE(OpenQuery(QStringLiteral("select * from tblTemplateType")).recordCount(), 4);
    QCOMPARE(OpenQuery(QStringLiteral("select * from kelsar_catalogue")).recordCount(), 1);
    qint32 id = 0;
    QVERIFY(CategoryStore::addCategory(1, QStringLiteral("First"), &id, &error));
    QCOMPARE(id, 2); // the first rows moved the ids on
    Database::close();
}

// Made on a large catalogue they take a while: the start's progress hears each one begun.
void tst_TeamCatalogue::searchIndexesAreMadeOnceAndTheWaitIsHeard()
{
    const ServerAddress address = CatalogueFixture::freshServerAddress();
    QList<int> heard;
    int total = -1;
    // Records each done value and the last total, and returns true so the build goes on.
    const Progress progress = [&](int done, int all) {
        heard << done;
        total = all;
        return true;
    };
    QString error;
    QVERIFY2(Database::openServer(address, &error, progress), qPrintable(error));
    Database::close();
    // The extension, then one index a searched column; each begun, then all done.
    const int steps = 1 + SearchCondition::columnsFor(QStringLiteral("All fields")).size();
    // With N searched columns the total is N + 1, and heard must read 0, 1, …, N + 1: one report
    // as each step begins and a final one when all are done.
    QCOMPARE(total, steps);
    QList<int> every;
    for (int i = 0; i <= steps; ++i)
        every << i;
    QCOMPARE(heard, every);

    heard.clear();
    // A second open on the same database reports no progress at all.
    QVERIFY2(Database::openServer(address, &error, progress), qPrintable(error));
    Database::close();
    QVERIFY(heard.isEmpty()); // made: nothing to wait for
}

void tst_TeamCatalogue::foreignDatabaseIsRefusedUntouched_data()
{
    QTest::addColumn<QStringList>("statements"); // run on an empty database
    QTest::addColumn<QString>("reason");

    // Each reason text must appear in the refusal error.
    QTest::newRow("another program's tables")
        << QStringList{"create table invoices (id integer, total numeric)"}
        << "holds other tables and no KELSAR catalogue";
    QTest::newRow("missing tables")
        << QStringList{"create table tblItem (item_id integer)"} << "lacks the tables tblCategory";
    // Every catalogue table exists, but each has a single column x. The view and the version table
    // are present too, so only the missing columns can cause the refusal, and the reason lists
    // them starting with tblCategory's.
    QStringList hollow;
    for (const QString &table : Database::tableNames())
        hollow << QStringLiteral("create table %1 (x integer)").arg(table);
    hollow << QStringLiteral("create view ItemJoinTemplateImage as select 1 as x")
           << QStringLiteral("create table kelsar_catalogue (catalogue_version integer)");
    QTest::newRow("tables without their columns")
        << hollow << "lacks the columns tblCategory.cat_id, tblCategory.cat_parentid";
    // "newer" is a marker and not a statement: the test function turns it into a real catalogue
    // whose version is then raised.
    QTest::newRow("made by a newer version") << QStringList{"newer"} << "made by a newer version";
}

void tst_TeamCatalogue::foreignDatabaseIsRefusedUntouched()
{
    QFETCH(QStringList, statements);
    QFETCH(QString, reason);
    const ServerAddress address = CatalogueFixture::freshServerAddress();
    QString error;
    // A real catalogue is made and closed first, and the next statement then sets its version
    // above the program's own.
    if (statements == QStringList{"newer"}) {
        QVERIFY2(Database::openServer(address, &error), qPrintable(error));
        Database::close();
        statements = {QStringLiteral("update kelsar_catalogue set catalogue_version = 99")};
    }
    runOn(address, statements);
    // A snapshot taken before the refusing open, compared again afterwards.
    const QStringList before = tablesAt(address);

    // The refusal must name the address and the reason, leave no connection open and leave server
    // mode off.
    QVERIFY(!Database::openServer(address, &error));
    QVERIFY2(error.contains(address.shown()), qPrintable(error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QVERIFY(!Database::connection().isOpen());
    QVERIFY(!Database::isServer());
    QCOMPARE(tablesAt(address), before);
}

// Sibling categories and clients cannot share a name, however it is written, even when two
// desks store one at the same moment: the database refuses the second.
void tst_TeamCatalogue::namesStayUniqueWithoutRegardToCase()
{
    CatalogueFixture f(true);
    const qint32 pens = f.addCategory(1, QStringLiteral("Pens"));
    QString error;
    qint32 id = 0;
    // "PENS" under the same parent as "Pens" is refused, because uniqueness ignores case.
    QVERIFY(!CategoryStore::addCategory(1, QStringLiteral("PENS"), &id, &error));
    QVERIFY2(error.contains(QStringLiteral("another record of that name is already there")),
             qPrintable(error));
    QVERIFY(CategoryStore::addCategory(pens, QStringLiteral("pens"), &id, &error)); // a child
    f.addCategory(1, QStringLiteral("Ink"));
    bool found = false;
    // Renaming the child to "INK" is allowed, because no "Ink" sits under "Pens".
    QVERIFY(CategoryStore::renameCategory(id, QStringLiteral("INK"), &found, &error));
    QVERIFY(!CategoryStore::mEditCategoryParent(id, 1, &error)); // an "Ink" is there already
    // The refused move left the child under "Pens", where it is still the only one.
    QCOMPARE(f.count(QStringLiteral("tblCategory"), QStringLiteral("cat_parentid=?"), {pens}), 1);

    ClientStore::Values client{{QStringLiteral("clt_companyname"), QStringLiteral("Acme")}};
    QVERIFY(ClientStore::insertClient(client, &id, &error));
    client[QStringLiteral("clt_companyname")] = QStringLiteral("ACME");
    // "ACME" is refused after "Acme", and only one client row exists.
    QVERIFY(!ClientStore::insertClient(client, &id, &error));
    QVERIFY2(error.contains(QStringLiteral("another record of that name")), qPrintable(error));
    QCOMPARE(f.count(QStringLiteral("tblClient")), 1);
}

// Another desk's rows may carry higher ids than the one just stored: the id handed back is
// the row's own.
void tst_TeamCatalogue::newIdComesFromTheInsert()
{
    CatalogueFixture f(true);
    // This row is written straight into the table with an explicit high id, just as another desk's
    // row might be.
    f.exec(QStringLiteral("insert into tblItem (item_id, item_catid, item_name) values "
                          "(900, 1, 'copied in')"));
    qint32 id = 0;
    QString error;
    QVERIFY2(ItemStore::insertItem({{QStringLiteral("item_catid"), QStringLiteral("1")},
                                    {QStringLiteral("item_name"), QStringLiteral("mine")}},
                                   &id, &error),
             qPrintable(error));
    // A new id read as the largest id in the table would be 900 here. The returned id must differ
    // from 900 and be positive.
    QVERIFY(id > 0 && id != 900);
    QCOMPARE(OpenQuery(QStringLiteral("select item_name from tblItem where item_id=?"), {id})
                 .value(0, 0)
                 .toString(),
             QStringLiteral("mine"));
}

// The clipboard table is shared: a cut at one desk is never pasted (or cleared) by another.
void tst_TeamCatalogue::eachDeskPastesOnlyItsOwnClipboard()
{
    CatalogueFixture f(true);
    // A desk is named "user@host", built from the login user and this machine's host name.
    QVERIFY(Database::desk().endsWith(QLatin1Char('@') + QSysInfo::machineHostName()));
    QVERIFY(Database::desk().startsWith(CatalogueFixture::testServer().user + QLatin1Char('@')));
    const qint32 from = f.addCategory(1, QStringLiteral("From"));
    const qint32 to = f.addCategory(1, QStringLiteral("To"));
    const qint32 mine = f.addItem(from, QStringLiteral("mine"));
    const qint32 theirs1 = f.addItem(from, QStringLiteral("theirs 1"));
    const qint32 theirs2 = f.addItem(from, QStringLiteral("theirs 2"));
    const QString here = Database::desk();
    // A made-up desk. setDesk switches whose clipboard rows ClipboardStore reads and writes.
    const QString there = QStringLiteral("other@desk-2");
    // The read helper returns entries, so a failed read stops the whole run with qFatal instead of
    // a QVERIFY.
    const auto read = [] {
        QVector<ClipboardStore::Entry> entries;
        QString error;
        if (!ClipboardStore::read(&entries, &error))
            qFatal("the clipboard could not be read: %s", qPrintable(error));
        return entries;
    };

    QVERIFY(ClipboardStore::fill({mine}, ClipboardStore::kModeCut, ClipboardStore::kSortFile));
    Database::setDesk(there);
    // The other desk sees neither this desk's cut nor its sort.
    QVERIFY(read().isEmpty());
    QVERIFY(mMain::GetClipboardSort().isEmpty());
    QVERIFY(ClipboardStore::fill({theirs1, theirs2}, ClipboardStore::kModeCopy,
                                 ClipboardStore::kSortTemplate));

    Database::setDesk(here);
    // Back at this desk, only its own entry and its own sort come back.
    const QVector<ClipboardStore::Entry> entries = read();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.at(0).objectId, mine);
    QCOMPARE(mMain::GetClipboardSort(), ClipboardStore::kSortFile);
    ClipboardStore::CategoryPaste plan;
    QVERIFY(ClipboardStore::planCategoryPaste(entries, to, &plan));
    // Pasting the cut moves the item to "To" and deletes only this desk's clipboard rows. The
    // other desk's two rows remain.
    QVERIFY(ClipboardStore::applyCategoryPaste(plan, to)); // a cut: this desk's rows go
    QCOMPARE(f.count(QStringLiteral("tblItem"), QStringLiteral("item_catid=?"), {to}), 1);
    QCOMPARE(f.count(QStringLiteral("tblClipboard"), QStringLiteral("clpd_desk=?"), {here}), 0);
    QCOMPARE(f.count(QStringLiteral("tblClipboard"), QStringLiteral("clpd_desk=?"), {there}), 2);

    Database::setDesk(there);
    // The other desk still finds both its entries and its template sort.
    QCOMPARE(read().size(), 2);
    QCOMPARE(mMain::GetClipboardSort(), ClipboardStore::kSortTemplate);
}

void tst_TeamCatalogue::lostRaceIsRunAgain_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("losses");
    QTest::addColumn<bool>("saved");
    QTest::newRow("serialization failure, twice") << "serialization_failure" << 2 << true;
    QTest::newRow("deadlock, twice") << "deadlock_detected" << 2 << true;
    // 1000 losses are more than any number of retries, so this change is never saved.
    QTest::newRow("deadlock, every time") << "deadlock_detected" << 1000 << false;
}

// Another desk's change wins a race (the database undoes ours): the move is run again from the
// start and saved; one that keeps losing is refused in a plain sentence, nothing of it stored.
void tst_TeamCatalogue::lostRaceIsRunAgain()
{
    QFETCH(QString, code);
    QFETCH(int, losses);
    QFETCH(bool, saved);
    CatalogueFixture f(true);
    const qint32 from = f.addCategory(1, QStringLiteral("From"));
    const qint32 to = f.addCategory(1, QStringLiteral("To"));
    const qint32 first = f.addItem(from, QStringLiteral("first"));
    const qint32 second = f.addItem(from, QStringLiteral("second"));
    // The second item's update loses: the first one's is made and must be undone with it. A
    // sequence counts the losses, as it is not undone with the transaction.
    f.exec(QStringLiteral("create sequence losses"));
    // The trigger function raises the row's SQLSTATE code only for the second item, and only while
    // the sequence stays at or below `losses`. With losses = 2, the first two runs fail and the
    // third succeeds.
    f.exec(QStringLiteral("create function lose() returns trigger language plpgsql as $$ begin "
                          "if new.item_id = %1 and nextval('losses') <= %2 then raise exception "
                          "'lost the race' using errcode = '%3'; end if; return new; end $$")
               .arg(second)
               .arg(losses)
               .arg(code));
    f.exec(QStringLiteral("create trigger lose before update on tblItem for each row execute "
                          "function lose()"));

    QString error;
    // The retry counter is read before the move, so only the retries of this one change are
    // counted.
    const int retriesBefore = lostRaceRetries();
    QCOMPARE(ItemTransfer::mEditItemCategory({first, second}, to, &error), saved);
    // The move is all or nothing: either both items are in "To" or neither is.
    QCOMPARE(f.count(QStringLiteral("tblItem"), QStringLiteral("item_catid=?"), {to}),
             saved ? 2 : 0);
    // Each run again is counted; a change given up is run five times in all.
    QCOMPARE(lostRaceRetries() - retriesBefore, saved ? losses : 4);
    if (!saved) {
        QCOMPARE(error, QStringLiteral("The change was not saved because other desks kept "
                                       "changing the same records at the same moment; nothing "
                                       "of it was stored, so you can simply try it again."));
        return;
    }
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const Recordset rs =
        OpenQuery(QStringLiteral("select item_rowversion from tblItem where item_id=?"), {first});
    QCOMPARE(rs.value(0, 0).toInt(), 1); // the first run's update was undone, not kept
}

void tst_TeamCatalogue::otherDesksChangesAreHeard_data()
{
    // madeEarlier opens a catalogue that lacks change notification, to check that opening it gives
    // it back what it needs.
    QTest::addColumn<bool>("madeEarlier");
    QTest::newRow("catalogue made now") << false;
    QTest::newRow("catalogue made before changes were told") << true;
}

// A change committed at another desk is heard once, naming what changed; this desk's own
// changes and a change not yet committed are not. A catalogue made by an earlier version is
// given what it takes when it is opened.
void tst_TeamCatalogue::otherDesksChangesAreHeard()
{
    QFETCH(bool, madeEarlier);
    CatalogueFixture f(true);
    const qint32 pens = f.addCategory(1, QStringLiteral("Pens"));
    ServerAddress address = Database::server();
    if (madeEarlier) {
        // Dropping the notify function with cascade also drops everything that depends on it.
        // Setting the version to 2 then makes the catalogue look older before it is reopened.
        f.exec(QStringLiteral("drop function kelsar_notify() cascade"));
        f.exec(QStringLiteral("update kelsar_catalogue set catalogue_version=2"));
        Database::close();
        QString error;
        QVERIFY2(Database::openServer(address, &error), qPrintable(error));
    }
    ChangeWatch watch;
    QVERIFY(watch.start());
    // The spy records each changedElsewhere signal together with its Kinds argument.
    QSignalSpy heard(&watch, &ChangeWatch::changedElsewhere);

    // A second connection named "desk2" plays the other desk.
    QSqlDatabase other = address.addConnection(QStringLiteral("desk2"));
    QVERIFY2(other.open(), qPrintable(other.lastError().text()));
    {
        QSqlQuery q(other);
        QVERIFY(q.exec(
            QStringLiteral("update tblCategory set cat_name='Inks' where cat_id=%1").arg(pens)));
        // QTRY_COMPARE waits for the signal to arrive, and a renamed category must be heard once,
        // as Categories only.
        QTRY_COMPARE(heard.count(), 1);
        QCOMPARE(heard.takeFirst().at(0).value<ChangeWatch::Kinds>(),
                 ChangeWatch::Kinds(ChangeWatch::Categories));

        // Nothing is told before the commit; then the whole change at once.
        QVERIFY(other.transaction());
        QVERIFY(q.exec(QStringLiteral("insert into tblItem (item_catid, item_name) values (%1, "
                                      "'ink')")
                           .arg(pens)));
        QVERIFY(q.exec(QStringLiteral("insert into tblClient (clt_companyname) values ('Acme')")));
        // 400 ms pass with the transaction still open, and nothing may be heard during that time.
        QTest::qWait(400);
        QCOMPARE(heard.count(), 0);
        QVERIFY(other.commit());
        QTRY_COMPARE(heard.count(), 1);
        // After the commit, one signal brings all kinds together: Items, Clients and Templates.
        QCOMPARE(heard.takeFirst().at(0).value<ChangeWatch::Kinds>(),
                 ChangeWatch::Items | ChangeWatch::Clients | ChangeWatch::Templates);
    }
    other.close();
    // The handle is cleared before the connection is removed, so that no copy of it remains.
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("desk2"));

    // A change made on this desk's own connection must not be heard as a change from elsewhere.
    f.addCategory(pens, QStringLiteral("mine")); // this desk's own change
    QTest::qWait(400);
    QCOMPARE(heard.count(), 0);
}

// A login the server lets only read: the program says so once, plainly, and every change is
// refused in the same plain words, leaving the catalogue as it was.
void tst_TeamCatalogue::readerMayBrowseButNotChange()
{
    CatalogueFixture f(true);
    const qint32 pens = f.addCategory(1, QStringLiteral("Pens"));
    const qint32 ink = f.addCategory(1, QStringLiteral("Ink"));
    const qint32 pen = f.addItem(pens, QStringLiteral("pen"));
    const QString schema =
        OpenQuery(QStringLiteral("select current_schema()")).value(0, 0).toString();
    // The process id keeps the role name apart from other runs, and any leftover role with that
    // name is dropped first.
    const QString reader =
        QStringLiteral("kelsar_reader_%1").arg(QCoreApplication::applicationPid());
    f.exec(QStringLiteral("drop role if exists %1").arg(reader));
    f.exec(QStringLiteral("create role %1 login").arg(reader));
    // The role may log in and read the schema's tables, but it is granted nothing more.
    f.exec(QStringLiteral("grant usage on schema %1 to %2").arg(schema, reader));
    f.exec(QStringLiteral("grant select on all tables in schema %1 to %2").arg(schema, reader));
    ServerAddress address = Database::server();
    const ServerAddress writer = address;
    address.user = reader;
    Database::close();

    QString error;
    // Opening the catalogue as the reader still succeeds, and writeProblem says once that changes
    // will not be saved.
    QVERIFY2(Database::openServer(address, &error), qPrintable(error));
    QCOMPARE(Database::writeProblem(),
             QStringLiteral("The catalogue can be browsed but not changed: your login to the team "
                            "catalogue may only read it. Nothing you change will be saved."));
    QCOMPARE(OpenQuery(QStringLiteral("select item_name from tblItem")).value(0, 0).toString(),
             QStringLiteral("pen"));
    const QString refused = QStringLiteral(
        "The change was not saved: your login to the team catalogue may only read it.");
    qint32 id = 0;
    // Categories, item moves and the clipboard all refuse with the same sentence.
    QVERIFY(!CategoryStore::addCategory(1, QStringLiteral("New"), &id, &error));
    QCOMPARE(error, refused);
    QVERIFY(!ItemTransfer::mEditItemCategory({pen}, ink, &error));
    QCOMPARE(error, refused);
    QVERIFY(
        !ClipboardStore::fill({pen}, ClipboardStore::kModeCopy, ClipboardStore::kSortFile, &error));
    QCOMPARE(error, refused);
    Database::close();

    QVERIFY2(Database::openServer(writer, &error), qPrintable(error));
    // Opened again as the writer, the catalogue still has its three categories, and "Pens" still
    // holds its one item.
    QCOMPARE(f.count(QStringLiteral("tblCategory")), 3);
    QCOMPARE(f.count(QStringLiteral("tblItem"), QStringLiteral("item_catid=?"), {pens}), 1);
    // "drop owned by" removes the reader's grants first, so that the role itself can then be
    // dropped.
    f.exec(QStringLiteral("drop owned by %1").arg(reader));
    f.exec(QStringLiteral("drop role %1").arg(reader));
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // A desk starting on the catalogue: opens it and says so.
    if (argc == 3 && qstrcmp(argv[1], "--open-child") == 0) {
        ServerAddress address;
        QString error;
        if (!ServerAddress::parse(QString::fromLocal8Bit(argv[2]), &address, &error) ||
            !Database::openServer(address, &error)) {
            std::printf("failed: %s\n", qPrintable(error));
            return 1;
        }
        std::printf("open\n");
        Database::close();
        return 0;
    }
    // Without the child arguments, the test cases run as usual.
    tst_TeamCatalogue test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_teamcatalogue.moc"
