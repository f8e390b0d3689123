/*
 * Runs the built program as a child with no display and checks its exit status, output and files.
 * It covers PDF export of a template, refusal of arguments it does not understand along with the
 * usage text, window-system options passed on to Qt, and export from empty, blank, older,
 * interrupted or locked catalogues. It also covers the same export and the moving of a catalogue
 * between a folder, a team server and a backup file. Export checks also make sure the catalogue
 * file and its journal are left byte for byte as they were. The server tests return at once when
 * the fixture reports no server ready.
 */
#include "core/Database.h"
#include "support/CatalogueFixture.h"
#include "support/ProgramRun.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

// The real program, run from the command line with no display at all.
class tst_ExportCommand : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void exportsWithoutAWindow_data();
    void exportsWithoutAWindow();
    void helpListsTheExport();
    void refusesWhatItDoesNotUnderstand_data();
    void refusesWhatItDoesNotUnderstand();
    void windowSystemOptionsStillReachQt();
    void exportOnlyReads_data();
    void exportOnlyReads();
    void busyCatalogueReadsAsBusy();
    void exportsFromATeamCatalogue();
    void movesACatalogueBetweenItsHomes();
};

namespace
{

using Outcome = ProgramRun;

Outcome run(const QStringList &arguments, const QProcessEnvironment &extra = {})
{
    // Outcome is the raw ProgramRun here, so out and err stay bytes and are decoded only where
    // text is searched.
    return runProgram(arguments, extra, 60000);
}

QByteArray bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The catalogue with a template of items, ready for an export.
qint32 fillForExport(CatalogueFixture &f)
{
    // The template belongs to a client, so the export has a client to print for.
    const qint32 tpl =
        f.addTemplate(f.addClient(QStringLiteral("ACME")), 3, QStringLiteral("Offer"));
    // Three items in category 1, each placed on the template, so the export has something to
    // print.
    for (int i = 0; i < 3; ++i)
        f.placeItem(tpl, f.addItem(1, QStringLiteral("Item %1").arg(i)));
    return tpl;
}

} // namespace

void tst_ExportCommand::exportsWithoutAWindow_data()
{
    QTest::addColumn<QString>("templateArgument"); // "%1": the template with items
    QTest::addColumn<bool>("catalogue");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    QTest::newRow("written") << "%1" << true << 0 << "";
    // An id that no template in this fixture has.
    QTest::newRow("no such template") << "4711" << true << 1 << "Template 4711 does not exist.\n";
    // The "empty" template has no items placed on it.
    QTest::newRow("no items") << "empty" << true << 1 << "has no items to print.\n";
    QTest::newRow("not a number") << "twelve" << true << 1 << "\"twelve\" is not a template id";
    // The data folder points at an empty temporary folder.
    QTest::newRow("no catalogue") << "1" << false << 1 << "There is no catalogue in";
}

void tst_ExportCommand::exportsWithoutAWindow()
{
    QFETCH(QString, templateArgument);
    QFETCH(bool, catalogue);
    QFETCH(int, status);
    QFETCH(QString, message);
    CatalogueFixture f;
    const qint32 client = f.addClient(QStringLiteral("ACME"));
    const qint32 full = f.addTemplate(client, 3, QStringLiteral("Offer"));
    const qint32 empty = f.addTemplate(client, 1, QStringLiteral("Nothing yet"));
    // Nine items are placed on the full template; the empty one gets none.
    for (int i = 0; i < 9; ++i)
        f.placeItem(full, f.addItem(1, QStringLiteral("Item %1").arg(i)));
    if (templateArgument == QLatin1String("%1"))
        templateArgument = QString::number(full);
    else if (templateArgument == QLatin1String("empty"))
        templateArgument = QString::number(empty);

    QTemporaryDir other;
    const QString folder = catalogue ? f.folder() : other.path();
    const QString file = QDir(other.path()).filePath(QStringLiteral("sheet.pdf"));
    const Outcome o = run({QStringLiteral("--data-dir"), folder, QStringLiteral("--export-pdf"),
                           templateArgument, file});
    QCOMPARE(o.status, status);
    if (status == 0) {
        QCOMPARE(o.err, QByteArray());
        QFile pdf(file);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
    } else {
        QVERIFY2(QString::fromUtf8(o.err).contains(message), o.err.constData());
        QVERIFY(!QFile::exists(file));
    }
    // Even when pointed at an empty folder, the export must not make a catalogue file in it.
    QVERIFY(!QFile::exists(QDir(other.path()).filePath(QStringLiteral("DB.MDB"))));
}

void tst_ExportCommand::helpListsTheExport()
{
    const Outcome o = run({QStringLiteral("--help")});
    QCOMPARE(o.status, 0);
    // The help text is printed to stdout with status 0 and names the option with its argument.
    QVERIFY(o.out.contains("--export-pdf <TEMPLATE_ID>"));
}

void tst_ExportCommand::refusesWhatItDoesNotUnderstand_data()
{
    QTest::addColumn<QStringList>("arguments"); // %d: a data folder that must not be made
    QTest::addColumn<QString>("said");          // the first line on stderr

    QTest::newRow("mistyped option")
        << QStringList{"--data-dir", "%d", "--exprot-pdf", "1", "sheet.pdf"}
        << "kelsar: unknown option '--exprot-pdf'";
    // A value joined with "=" is reported by the option's name alone.
    QTest::newRow("option of a newer version")
        << QStringList{"--data-dir", "%d", "--mirror=all"} << "kelsar: unknown option '--mirror'";
    QTest::newRow("one dash") << QStringList{"-x", "--data-dir", "%d"}
                              << "kelsar: unknown option '-x'";
    // --data-dir is the last argument, with nothing after it.
    QTest::newRow("missing value") << QStringList{"--export-pdf", "1", "sheet.pdf", "--data-dir"}
                                   << "kelsar: missing value after '--data-dir'";
    // An empty value counts as missing.
    QTest::newRow("empty value") << QStringList{"--data-dir", ""}
                                 << "kelsar: missing value after '--data-dir'";
    // The template id is given but the file name is not.
    QTest::newRow("export without a file")
        << QStringList{"--data-dir", "%d", "--export-pdf", "1"}
        << "kelsar: --export-pdf needs a template id and a file name: --export-pdf TEMPLATE_ID "
           "FILE";
    QTest::newRow("unknown language") << QStringList{"--data-dir", "%d", "--lang", "fr"}
                                      << "kelsar: unknown language 'fr': give zh or en";
    // A plain argument that no option takes.
    QTest::newRow("stray argument") << QStringList{"--data-dir", "%d", "sheet.pdf"}
                                    << "kelsar: unexpected argument 'sheet.pdf'";
}

void tst_ExportCommand::refusesWhatItDoesNotUnderstand()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, said);
    QTemporaryDir home;
    const QString folder = QDir(home.path()).filePath(QStringLiteral("data"));
    // Replaces %d with a path that does not exist, so any folder made there would show up.
    arguments.replaceInStrings(QStringLiteral("%d"), folder);
    // A home of its own: the default data folder lies in it, and nothing may appear there.
    const QString homeDir = QDir(home.path()).filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(homeDir));
    QProcessEnvironment env;
    // Both the home folder and the XDG data home point into a fresh empty folder, so a default
    // data folder made anywhere in them would be seen.
    env.insert(QStringLiteral("HOME"), homeDir);
    env.insert(QStringLiteral("XDG_DATA_HOME"),
               QDir(homeDir).filePath(QStringLiteral(".local/share")));
    // Were a window opened after all, it would close itself as soon as it is shown.
    env.insert(QStringLiteral("KELSAR_QUIT_WHEN_SHOWN"), QStringLiteral("1"));

    const Outcome o = run(arguments, env);
    // Every refusal exits with 2, names the problem on the first stderr line, follows it with the
    // usage text and prints nothing to stdout.
    QCOMPARE(o.status, 2);
    const QStringList lines = QString::fromUtf8(o.err).split(QLatin1Char('\n'));
    QCOMPARE(lines.first(), said);
    QVERIFY2(o.err.contains("Usage: ") && o.err.contains("--export-pdf <TEMPLATE_ID>"),
             o.err.constData());
    QCOMPARE(o.out, QByteArray());
    QVERIFY(!QFileInfo::exists(folder));
    QCOMPARE(QDir(homeDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

void tst_ExportCommand::windowSystemOptionsStillReachQt()
{
    // The window system's own options are not the program's to refuse: they reach Qt, which
    // here opens the window without a display.
    QTemporaryDir folder;
    QProcessEnvironment env;
    // The program prints "shown" when its window appears and then quits, so the run ends with
    // status 0.
    env.insert(QStringLiteral("KELSAR_QUIT_WHEN_SHOWN"), QStringLiteral("1"));
    const Outcome o =
        run({QStringLiteral("-platform"), QStringLiteral("offscreen"),
             QStringLiteral("--style=Fusion"), QStringLiteral("--data-dir"), folder.path()},
            env);
    QCOMPARE(o.status, 0);
    QVERIFY2(o.out.contains("shown"), o.err.constData());
    // Unlike an export, a normal start makes a catalogue in an empty data folder.
    QVERIFY(QFileInfo::exists(QDir(folder.path()).filePath(QStringLiteral("DB.MDB"))));
}

void tst_ExportCommand::exportOnlyReads_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    // A catalogue file of 0 bytes.
    QTest::newRow("0 bytes") << "empty" << 1 << "There is no catalogue in";
    // An SQLite file that has a user_version set but no tables.
    QTest::newRow("database without tables") << "blank" << 1 << "There is no catalogue in";
    // A catalogue without the pair index still exports, and the byte check shows the index is not
    // added back.
    QTest::newRow("catalogue made before the pair index") << "older" << 0 << "";
#ifdef KELSAR_CRASHCHILD // a child to kill in the middle of a change
    QTest::newRow("change interrupted by a crash") << "interrupted" << 1 << "was interrupted";
#endif
}

// The export never writes into the catalogue, whatever it finds there.
void tst_ExportCommand::exportOnlyReads()
{
    QFETCH(QString, catalogue);
    QFETCH(int, status);
    QFETCH(QString, message);
    CatalogueFixture f;
    const qint32 tpl = fillForExport(f);
    const QString db = Database::fileName(f.folder());
    const QString journal = db + QStringLiteral("-journal");
    // Dropped through the fixture before its connection is closed.
    if (catalogue == QLatin1String("older"))
        f.exec(QStringLiteral("drop index idx_template_image_pair"));
    // Closes the test's own connection, so the file is settled before its bytes are taken and
    // nothing from this process holds it during the run.
    Database::close();
    if (catalogue == QLatin1String("empty") || catalogue == QLatin1String("blank")) {
        QVERIFY(QFile::remove(db));
        QFile file(db);
        // Opening for writing after the removal leaves a file of 0 bytes.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    if (catalogue == QLatin1String("blank")) {
        // A separate named connection writes the version into the 0-byte file and leaves it
        // without tables.
        QSqlDatabase blank = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "blank");
        blank.setDatabaseName(db);
        QVERIFY(blank.open());
        QVERIFY(QSqlQuery(blank).exec(QStringLiteral("pragma user_version=7")));
        blank.close();
        // The handle is cleared before removeDatabase, which warns while a QSqlDatabase for that
        // name is still in use.
        blank = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("blank"));
    }
#ifdef KELSAR_CRASHCHILD
    if (catalogue == QLatin1String("interrupted")) {
        QProcess child;
        child.start(QStringLiteral(KELSAR_CRASHCHILD),
                    {QStringLiteral("-"), db, QStringLiteral("spill"),
                     QStringLiteral("insert into tblItem (item_annotate) values "
                                    "(hex(randomblob(400)))"),
                     QStringLiteral("20000")});
        QByteArray out;
        // The child says "ready" while in the middle of its change; killing it then leaves a
        // journal with content.
        while (!out.contains("ready") && child.waitForReadyRead(60000))
            out += child.readAllStandardOutput();
        child.kill();
        child.waitForFinished();
        // A non-empty journal is left after the kill.
        QVERIFY(QFileInfo(journal).size() > 0);
    }
#endif
    const QByteArray before = bytes(db);
    // An absent journal reads as empty, which is what the existence check after the run uses.
    const QByteArray journalBefore = bytes(journal);

    QTemporaryDir out;
    const QString pdf = QDir(out.path()).filePath(QStringLiteral("sheet.pdf"));
    const Outcome o = run({QStringLiteral("--data-dir"), f.folder(), QStringLiteral("--export-pdf"),
                           QString::number(tpl), pdf});
    QCOMPARE(o.status, status);
    QVERIFY2(QString::fromUtf8(o.err).contains(message), o.err.constData());
    QCOMPARE(QFile::exists(pdf), status == 0);
    // Even an interrupted change is not rolled back: the catalogue and its journal are the same
    // bytes after the export.
    QVERIFY(bytes(db) == before); // byte for byte
    QVERIFY(bytes(journal) == journalBefore);
    // The export neither creates a journal nor deletes one.
    QCOMPARE(QFile::exists(journal), !journalBefore.isEmpty());
}

// Another program is saving a change and holds the catalogue's lock longer than the export waits.
void tst_ExportCommand::busyCatalogueReadsAsBusy()
{
    CatalogueFixture f;
    const qint32 tpl = fillForExport(f);
    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "other");
    other.setDatabaseName(Database::fileName(f.folder()));
    QVERIFY(other.open());
    QSqlQuery hold(other);
    // An exclusive transaction keeps the lock until the rollback below, for the whole run.
    QVERIFY(hold.exec(QStringLiteral("begin exclusive")));

    QTemporaryDir out;
    const QString pdf = QDir(out.path()).filePath(QStringLiteral("sheet.pdf"));
    const Outcome o = run({QStringLiteral("--data-dir"), f.folder(), QStringLiteral("--export-pdf"),
                           QString::number(tpl), pdf});
    // The lock and connection are released before any check, so that a failing check does not
    // leave them open.
    hold.exec(QStringLiteral("rollback"));
    hold = QSqlQuery();
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("other"));

    QCOMPARE(o.status, 1);
    const QString said = QString::fromUtf8(o.err);
    QVERIFY2(said.contains(QStringLiteral("another change is being saved; try again")),
             qPrintable(said));
    // A locked catalogue must not be reported as one that cannot be read.
    QVERIFY2(!said.contains(QStringLiteral("could not be read as a database")), qPrintable(said));
    QVERIFY(!QFile::exists(pdf));
}

// The same job on a team catalogue: --database, or KELSAR_DATABASE, names it; an empty database
// is no catalogue and stays empty.
void tst_ExportCommand::exportsFromATeamCatalogue()
{
    // Without a server the test passes without checking anything.
    if (!CatalogueFixture::serverReady())
        return;
    QTemporaryDir other;
    const QString file = QDir(other.path()).filePath(QStringLiteral("sheet.pdf"));
    {
        // Built with true, the fixture's catalogue is reached through Database::server(), whose
        // address the runs below use.
        CatalogueFixture f(true);
        const qint32 tpl = fillForExport(f);
        const QString address = Database::server().url();
        Outcome o = run({QStringLiteral("--database"), address, QStringLiteral("--export-pdf"),
                         QString::number(tpl), file});
        QVERIFY2(o.status == 0, o.err.constData());
        QVERIFY(bytes(file).startsWith("%PDF-"));
        QFile::remove(file);
        QProcessEnvironment env;
        env.insert(QStringLiteral("KELSAR_DATABASE"), address);
        // The same export, with the database named only in the environment and no --database.
        o = run({QStringLiteral("--export-pdf"), QString::number(tpl), file}, env);
        QVERIFY2(o.status == 0, o.err.constData());
        QVERIFY(bytes(file).startsWith("%PDF-"));
        QFile::remove(file);
    }
    // A fresh server address whose database holds no catalogue.
    const ServerAddress empty = CatalogueFixture::freshServerAddress();
    const Outcome o = run({QStringLiteral("--database"), empty.url(),
                           QStringLiteral("--export-pdf"), QStringLiteral("1"), file});
    QCOMPARE(o.status, 1);
    QVERIFY2(o.err.contains("There is no catalogue in the database"), o.err.constData());
    QVERIFY(!QFile::exists(file));
    // Opening it read-only still fails afterwards, so the failed export created nothing there.
    QVERIFY2(Database::openServerReadOnly(empty, nullptr) == false, "the database stayed empty");
}

// --copy-to, --copy-from and a team catalogue's --backup, as a script runs them: a file onto the
// server, back into a new folder, and a backup of the server that restores into a file, each
// picture file as it was. A second copy onto the same server and a restore into it are refused.
void tst_ExportCommand::movesACatalogueBetweenItsHomes()
{
    if (!CatalogueFixture::serverReady())
        return;
    QTemporaryDir work;
    // A catalogue in a folder, with one item that has a picture; its small picture file is kept to
    // compare against the copies.
    CatalogueFixture f(false);
    const qint32 item = f.addItem(1, QStringLiteral("pen"), true);
    const QString picture = QStringLiteral("sPicture/%1.tu").arg(item);
    const QByteArray small = bytes(QDir(f.folder()).filePath(picture));
    QVERIFY(!small.isEmpty());
    const QString address = CatalogueFixture::freshServerAddress().url();

    Outcome o =
        run({QStringLiteral("--data-dir"), f.folder(), QStringLiteral("--copy-to"), address});
    QVERIFY2(o.status == 0, o.err.constData());
    // The output counts one item and one picture set.
    QVERIFY2(o.out.contains("1 items") && o.out.contains("1 picture sets"), o.out.constData());
    // The server now holds a catalogue, so a second --copy-to is refused with 1.
    o = run({QStringLiteral("--data-dir"), f.folder(), QStringLiteral("--copy-to"), address});
    QCOMPARE(o.status, 1);
    QVERIFY2(o.err.contains("already holds a catalogue"), o.err.constData());

    const QString copied = work.filePath(QStringLiteral("copied"));
    o = run({QStringLiteral("--copy-from"), address, QStringLiteral("--data-dir"), copied});
    QVERIFY2(o.status == 0, o.err.constData());
    // The picture reaches the new folder byte for byte.
    QCOMPARE(bytes(QDir(copied).filePath(picture)), small);

    const QString zip = work.filePath(QStringLiteral("team.zip"));
    // A backup of the team catalogue that restores into a folder, picture intact.
    o = run({QStringLiteral("--database"), address, QStringLiteral("--backup"), zip});
    QVERIFY2(o.status == 0, o.err.constData());
    const QString restored = work.filePath(QStringLiteral("restored"));
    o = run({QStringLiteral("--restore"), zip, QStringLiteral("--data-dir"), restored});
    QVERIFY2(o.status == 0, o.err.constData());
    QCOMPARE(bytes(QDir(restored).filePath(picture)), small);
    o = run({QStringLiteral("--database"), address, QStringLiteral("--restore"), zip,
             QStringLiteral("--data-dir"), work.filePath(QStringLiteral("x"))});
    // A restore goes only into a folder; given with --database, it is refused as an argument
    // problem, status 2.
    QCOMPARE(o.status, 2);
    QVERIFY2(o.err.contains("not into a team catalogue"), o.err.constData());
}

QTEST_MAIN(tst_ExportCommand)
#include "tst_exportcommand.moc"
