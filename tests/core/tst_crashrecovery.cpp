#include "core/Catalogue.h"
#include "core/ClipboardStore.h"
#include "core/Command.h"
#include "core/DataFolder.h"
#include "core/Database.h"
#include "core/PictureStore.h"
#include "core/Recordset.h"
#include "support/CatalogueFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#ifndef KELSAR_CRASHCHILD
#define KELSAR_CRASHCHILD "" // where the child cannot be built
#endif

// Each change is run in a child process that is killed, as by `kill -9`, at every moment at
// which a file is changed; the next start must find a catalogue that opens, whose changes are
// whole or absent, and whose picture folders hold a whole, right set for each item and nothing
// else.
class tst_CrashRecovery : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (QStringLiteral(KELSAR_CRASHCHILD).isEmpty())
            QSKIP("The crash tests' child process needs the ELF dynamic linker (Linux).");
    }
    void killedAtEveryFileChange_data();
    void killedAtEveryFileChange();
    void startFinishesOrUndoesWhatACrashLeft_data();
    void startFinishesOrUndoesWhatACrashLeft();
    void interruptedChangeIsUndoneAtStart();
    void foreignFileWithInterruptedChangeIsLeftAsItWas();
    void busyCatalogueReadsAsBusy_data();
    void busyCatalogueReadsAsBusy();
};

namespace
{

const QString kBusy = QStringLiteral("another change is being saved; try again");

struct Child {
    QProcess process;
    bool start(const QStringList &arguments)
    {
        process.start(QStringLiteral(KELSAR_CRASHCHILD), arguments);
        return process.waitForStarted();
    }
    // Waits for a line the child prints when it has got where it is to be killed.
    bool waitFor(const QByteArray &word)
    {
        QByteArray out;
        while (!out.contains(word) && process.waitForReadyRead(60000))
            out += process.readAllStandardOutput();
        return out.contains(word);
    }
    ~Child()
    {
        process.kill();
        process.waitForFinished();
    }
};

struct Outcome {
    bool killed = false;
    bool finished = false;
    QByteArray output;
};

Outcome runChange(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(KELSAR_CRASHCHILD), arguments);
    Outcome o;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return o;
    }
    o.output = process.readAllStandardOutput() + process.readAllStandardError();
    o.killed = process.exitStatus() == QProcess::CrashExit;
    o.finished = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 &&
                 o.output.startsWith("done");
    return o;
}

bool copyFolder(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(path));
        if (it.fileInfo().isDir() ? !QDir().mkpath(target) : !QFile::copy(path, target))
            return false;
    }
    return true;
}

QByteArray bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The colour a picture set was filled with; an invalid colour when the item has no pictures.
using Colours = QHash<QString, QList<QColor>>; // by item code: what its set may be

struct Expected {
    Colours colours;      // at any moment
    QList<int> counts;    // items there may be at any moment
    Colours finalColours; // once the change went through (merged over `colours`)
    int finalCount = 0;
};

// Starts on the folder as the program does, then checks the items and their picture files.
// withPrintCopies: every item with thumbnails has its print copy too.
void checkStart(const QString &folder, const Colours &colours, const QList<int> &counts,
                const QString &when, bool withPrintCopies = false)
{
    QString error;
    QVERIFY2(DataFolder::use(folder, &error), qPrintable(when + error));
    const Recordset rs = OpenQuery(QStringLiteral("select item_id, item_code from tblItem"));
    QVERIFY2(rs.isValid(), qPrintable(when));
    QVERIFY2(counts.contains(rs.recordCount()),
             qPrintable(when + QStringLiteral("%1 items").arg(rs.recordCount())));
    QStringList belonging;
    for (int i = 0; i < rs.recordCount(); ++i) {
        const qint32 id = rs.value(i, 0).toInt();
        const QString code = rs.value(i, 1).toString();
        const QString what = when + QStringLiteral("item %1 (%2): ").arg(id).arg(code);
        QVERIFY2(colours.contains(code), qPrintable(what + QStringLiteral("unexpected")));
        const bool large = QFile::exists(PictureStore::largePath(id));
        const bool small = QFile::exists(PictureStore::smallPath(id));
        QVERIFY2(large == small, qPrintable(what + QStringLiteral("half a picture set")));
        QColor seen;
        if (large) {
            seen = PictureStore::readLarge(id).pixelColor(5, 5);
            QVERIFY2(PictureStore::readSmall(id).pixelColor(5, 5) == seen,
                     qPrintable(what + QStringLiteral("a set of two pictures")));
            belonging << QString::number(id) + QStringLiteral(".tu");
        }
        const bool print = QFile::exists(PictureStore::printPath(id));
        QVERIFY2(withPrintCopies ? print == large : !print || large,
                 qPrintable(what + QStringLiteral("print copy and thumbnails apart")));
        if (print)
            QVERIFY2(PictureStore::readFrom(PictureStore::printFolder(), id).pixelColor(5, 5) ==
                         seen,
                     qPrintable(what + QStringLiteral("a print copy of another picture")));
        QVERIFY2(colours.value(code).contains(seen),
                 qPrintable(what + QStringLiteral("pictures ") + seen.name()));
    }
    for (const QString &pictures : PictureStore::setFolders()) {
        const QStringList files =
            QDir(pictures).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString &file : files)
            QVERIFY2(belonging.contains(file),
                     qPrintable(when + file + QStringLiteral(" left in ") + pictures));
    }
    Database::close();
}

// A process id that no process has any more.
qint64 deadProcess()
{
    QProcess gone;
    gone.start(QStringLiteral(KELSAR_CRASHCHILD), {});
    gone.waitForFinished();
    return gone.processId() ? gone.processId() : 999999;
}

void writePicture(const QString &path, const QColor &colour)
{
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY2(image.save(path, "BMP"), qPrintable(path));
}

QColor colourOf(const QString &path)
{
    return QFile::exists(path) ? QImage(path, "BMP").pixelColor(5, 5) : QColor();
}

QStringList filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    return files;
}

} // namespace

void tst_CrashRecovery::killedAtEveryFileChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("paste of copied items") << "paste";
    QTest::newRow("drag copy of items") << "drag";
    QTest::newRow("new item saved with a picture") << "save new";
    QTest::newRow("item saved with a new picture") << "save";
    QTest::newRow("category deleted") << "deletecategory";
    QTest::newRow("items deleted from the list") << "deleteitems";
}

void tst_CrashRecovery::killedAtEveryFileChange()
{
    QFETCH(QString, change);
    CatalogueFixture f;
    f.printCopies = true;
    const qint32 a = f.addCategory(1, QStringLiteral("A"));
    const qint32 b = f.addCategory(1, QStringLiteral("B"));
    const qint32 below = f.addCategory(a, QStringLiteral("A1"));
    const qint32 a1 = f.addItem(a, QStringLiteral("a1"), true, Qt::red);
    const qint32 a2 = f.addItem(a, QStringLiteral("a2"), true, Qt::blue);
    const qint32 a3 = f.addItem(below, QStringLiteral("a3"));
    f.addItem(b, QStringLiteral("b1"), true, Qt::yellow);
    const QString items[] = {QString::number(a1), QString::number(a2), QString::number(a3)};

    Expected e;
    e.colours = {
        {"C-a1", {Qt::red}}, {"C-a2", {Qt::blue}}, {"C-a3", {QColor()}}, {"C-b1", {Qt::yellow}}};
    QStringList arguments{change};
    if (change == QLatin1String("paste")) {
        QVERIFY(ClipboardStore::fill({a1, a2, a3}, ClipboardStore::kModeCopy,
                                     ClipboardStore::kSortFile));
        arguments << QString::number(b);
        e.counts = {4, 7};
    } else if (change == QLatin1String("drag")) {
        arguments << QString::number(b) << items[0] << items[1] << items[2];
        e.counts = {4, 7};
    } else if (change == QLatin1String("save new")) {
        arguments = QStringList{QStringLiteral("save"), QStringLiteral("0")};
        e.colours.insert(QStringLiteral("C-new"), {Qt::green});
        e.counts = {4, 5};
    } else if (change == QLatin1String("save")) {
        arguments << items[0];
        // The stored row with its old pictures, or the edited row with its new ones.
        e.colours.insert(QStringLiteral("C-a1 edited"), {Qt::green});
        e.finalColours.insert(QStringLiteral("C-a1"), {});
        e.counts = {4};
    } else if (change == QLatin1String("deletecategory")) {
        arguments << QString::number(a);
        e.counts = {4, 1};
    } else {
        arguments << items[0] << items[1] << items[2];
        e.counts = {4, 1}; // one transaction: all three or none
    }
    e.finalCount = e.counts.last();
    Database::close();

    for (int n = 0;; ++n) {
        QTemporaryDir dir;
        QVERIFY(copyFolder(f.folder(), dir.path()));
        const Outcome o = runChange(QStringList{QString::number(n), dir.path()} + arguments);
        QVERIFY2(o.killed || o.finished, o.output.constData());
        const QString when = QStringLiteral("killed before file change %1: ").arg(n);
        if (o.killed) {
            checkStart(dir.path(), e.colours, e.counts, when, true);
            if (QTest::currentTestFailed())
                return;
            QVERIFY(n < 10000);
            continue;
        }
        // Run through: the change is whole, and the start after it finds nothing to mend.
        QVERIFY2(o.output.startsWith("done ok"), o.output.constData());
        QVERIFY(n > 0);
        Colours done = e.colours;
        for (auto it = e.finalColours.cbegin(); it != e.finalColours.cend(); ++it)
            done.insert(it.key(), it.value());
        checkStart(dir.path(), done, {e.finalCount}, QStringLiteral("run through: "), true);
        break;
    }
}

void tst_CrashRecovery::startFinishesOrUndoesWhatACrashLeft_data()
{
    QTest::addColumn<bool>("startKilled");
    QTest::addColumn<bool>("deferred");
    QTest::newRow("start") << false << false;
    QTest::newRow("start that puts the pictures right when they are first used") << false << true;
    QTest::newRow("start killed at every file change, then started again") << true << false;
}

// What changes cut short by a crash leave in the picture folders, made by hand: each kind of
// leftover, from a process that is gone and from one that still runs.
void tst_CrashRecovery::startFinishesOrUndoesWhatACrashLeft()
{
    QFETCH(bool, startKilled);
    QFETCH(bool, deferred);
    using PictureStore::Pending;
    CatalogueFixture f;
    const qint32 placed = f.addItem(1, QStringLiteral("placed"), true, Qt::red);
    const qint32 edited = f.addItem(1, QStringLiteral("edited"), true, Qt::blue);
    const qint32 half = f.addItem(1, QStringLiteral("half"), true, Qt::yellow);
    const qint32 deleting = f.addItem(1, QStringLiteral("deleting"));
    const qint32 plain = f.addItem(1, QStringLiteral("plain"), true, Qt::cyan);
    const qint32 emptied = f.addItem(1, QStringLiteral("emptied"), true, Qt::darkRed);
    const qint32 none = 900; // ids without rows
    const QString large = PictureStore::largeFolder();
    const QString small = PictureStore::smallFolder();
    const qint64 gone = deadProcess();
    QProcess running;
    running.start(QStringLiteral("sleep"), {QStringLiteral("600")});
    QVERIFY(running.waitForStarted());
    auto pending = [](const QString &path, Pending kind, qint64 process, const QString &stamp) {
        return PictureStore::pendingPath(path, kind, process, stamp);
    };
    for (const QString &folder : {large, small}) {
        auto at = [&folder](qint32 id) {
            return QDir(folder).filePath(QStringLiteral("%1.tu").arg(id));
        };
        // A committed edit whose new set had not gone in place: finished.
        writePicture(pending(at(placed), Pending::Staged, gone, PictureStore::rowStamp(placed)),
                     Qt::green);
        // An edit that never committed (its row is not as it left it): undone.
        writePicture(pending(at(edited), Pending::Staged, gone, QStringLiteral("0123456789abcdef")),
                     Qt::green);
        // A delete that never committed: put back. One that did: dropped.
        writePicture(pending(at(deleting), Pending::SetAside, gone, {}), Qt::magenta);
        writePicture(pending(at(none + 1), Pending::SetAside, gone, {}), Qt::magenta);
        // A paste that never committed: undone.
        writePicture(pending(at(none + 2), Pending::Staged, gone, PictureStore::rowStamp(none + 2)),
                     Qt::green);
        // Pictures of an item deleted before they were: moved aside.
        writePicture(at(none), Qt::gray);
        // A change under way in another KELSAR: left alone.
        writePicture(pending(at(none + 3), Pending::Staged, running.processId(),
                             PictureStore::rowStamp(none + 3)),
                     Qt::green);
        // Files of somebody else.
        writePicture(QDir(folder).filePath(QStringLiteral("05.tu")), Qt::white);
    }
    // Staging stopped before the set was complete: undone, the item keeps its pictures.
    writePicture(
        pending(PictureStore::largePath(half), Pending::Staged, gone, PictureStore::rowStamp(half)),
        Qt::green);
    writePicture(pending(PictureStore::smallPath(plain), Pending::Writing, gone, {}), Qt::green);
    // Committed, but a power cut emptied a file: undone, the item keeps its pictures.
    writePicture(pending(PictureStore::largePath(emptied), Pending::Staged, gone,
                         PictureStore::rowStamp(emptied)),
                 Qt::green);
    QFile empty(pending(PictureStore::smallPath(emptied), Pending::Staged, gone,
                        PictureStore::rowStamp(emptied)));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();

    const QString live =
        pending(QDir(large).filePath(QStringLiteral("%1.tu").arg(none + 3)), Pending::Staged,
                running.processId(), PictureStore::rowStamp(none + 3));
    Database::close();

    auto checkEnd = [&](const QString &when) {
        QString error;
        QVERIFY2(DataFolder::use(f.folder(), &error, {},
                                 deferred ? DataFolder::PictureRecovery::BeforeFirstUse
                                          : DataFolder::PictureRecovery::Now),
                 qPrintable(when + error));
        if (deferred) {
            // Nothing swept yet; the first read of a picture finds it as the sweep leaves it.
            QVERIFY(colourOf(QDir(large).filePath(QStringLiteral("%1.tu").arg(placed))) !=
                    QColor(Qt::green));
            QCOMPARE(PictureStore::readLarge(placed).pixelColor(5, 5), QColor(Qt::green));
        }
        for (const QString &folder : {large, small}) {
            auto at = [&folder](qint32 id) {
                return QDir(folder).filePath(QStringLiteral("%1.tu").arg(id));
            };
            QCOMPARE(colourOf(at(placed)), QColor(Qt::green));
            QCOMPARE(colourOf(at(edited)), QColor(Qt::blue));
            QCOMPARE(colourOf(at(half)), QColor(Qt::yellow));
            QCOMPARE(colourOf(at(deleting)), QColor(Qt::magenta));
            QCOMPARE(colourOf(at(plain)), QColor(Qt::cyan));
            QCOMPARE(colourOf(at(emptied)), QColor(Qt::darkRed));
            QStringList left = QDir(folder).entryList(QDir::Files);
            QStringList expected{QStringLiteral("05.tu"), QFileInfo(live).fileName()};
            for (const qint32 id : {placed, edited, half, deleting, plain, emptied})
                expected << QStringLiteral("%1.tu").arg(id);
            left.sort();
            expected.sort();
            QVERIFY2(left == expected, qPrintable(when + left.join(QLatin1Char(' '))));
        }
        // The pictures of no item, kept where the user finds them, each once.
        QStringList aside = filesUnder(PictureStore::unusedFolder());
        for (QString &file : aside)
            file = file.section(QLatin1Char('/'), 1); // below the folder of the start that moved it
        aside.sort();
        QVERIFY2(aside == (QStringList{QStringLiteral("bPicture/900.tu"),
                                       QStringLiteral("sPicture/900.tu")}),
                 qPrintable(when + aside.join(QLatin1Char(' '))));
        Database::close();
    };
    if (!startKilled) {
        checkEnd(QString());
    } else {
        QTemporaryDir before;
        QVERIFY(copyFolder(f.folder(), before.path()));
        for (int n = 0;; ++n) {
            QVERIFY(QDir(f.folder()).removeRecursively() && copyFolder(before.path(), f.folder()));
            const Outcome o = runChange({QString::number(n), f.folder(), QStringLiteral("start")});
            QVERIFY2(o.killed || o.finished, o.output.constData());
            checkEnd(QStringLiteral("killed before file change %1: ").arg(n));
            if (QTest::currentTestFailed() || o.finished)
                break;
        }
    }
    running.kill();
    running.waitForFinished();
}

// A program killed in the middle of a large change leaves SQLite's journal beside the file.
void tst_CrashRecovery::interruptedChangeIsUndoneAtStart()
{
    CatalogueFixture f;
    for (int i = 0; i < 5; ++i)
        f.addItem(1, QStringLiteral("kept %1").arg(i));
    Database::close();
    const QString file = Database::fileName(f.folder());
    {
        Child child;
        QVERIFY(child.start({QStringLiteral("-"), file, QStringLiteral("spill"),
                             QStringLiteral("insert into tblItem (item_name, item_annotate) "
                                            "values ('bulk', hex(randomblob(400)))"),
                             // Far more than the child's few cached pages, and quick to write
                             // with the search index taking in every text.
                             QStringLiteral("2000")}));
        QVERIFY(child.waitFor("ready"));
    }
    QVERIFY(QFileInfo(file + QStringLiteral("-journal")).size() > 0);

    QString error;
    QVERIFY2(DataFolder::use(f.folder(), &error), qPrintable(error));
    QCOMPARE(f.count(QStringLiteral("tblItem")), 5); // the interrupted change is undone
    QVERIFY(!QFile::exists(file + QStringLiteral("-journal")));
    QVERIFY(Database::writeProblem().isEmpty());
    f.addItem(1, QStringLiteral("after"));
    QCOMPARE(f.count(QStringLiteral("tblItem")), 6);
}

// The journal is undone only for a catalogue: another program's database is left as it was.
void tst_CrashRecovery::foreignFileWithInterruptedChangeIsLeftAsItWas()
{
    QTemporaryDir dir;
    const QString file = Database::fileName(dir.path());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "foreign");
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("create table notes (body text)")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
    {
        Child child;
        QVERIFY(child.start({QStringLiteral("-"), file, QStringLiteral("spill"),
                             QStringLiteral("insert into notes values (hex(randomblob(400)))"),
                             QStringLiteral("20000")}));
        QVERIFY(child.waitFor("ready"));
    }
    const QByteArray content = bytes(file);
    const QByteArray journal = bytes(file + QStringLiteral("-journal"));
    QVERIFY(!journal.isEmpty());

    QString error;
    DataFolder::setPath(dir.path());
    QVERIFY(!Database::open(&error));
    QVERIFY2(error.contains(QStringLiteral("lacks the tables tblCategory")), qPrintable(error));
    QCOMPARE(bytes(file), content);
    QCOMPARE(bytes(file + QStringLiteral("-journal")), journal);
}

void tst_CrashRecovery::busyCatalogueReadsAsBusy_data()
{
    QTest::addColumn<QString>("when");
    QTest::newRow("at start") << "start";
    QTest::newRow("reading") << "read";
    QTest::newRow("saving a change") << "change";
}

// Another process is saving (it holds the catalogue's write lock) for longer than the program
// waits.
void tst_CrashRecovery::busyCatalogueReadsAsBusy()
{
    QFETCH(QString, when);
    CatalogueFixture f;
    const qint32 item = f.addItem(1, QStringLiteral("bolt"));
    if (when == QLatin1String("start"))
        Database::close();
    Child holder;
    QVERIFY(holder.start(
        {QStringLiteral("-"), Database::fileName(f.folder()), QStringLiteral("hold")}));
    QVERIFY(holder.waitFor("held"));

    QString error;
    if (when == QLatin1String("start"))
        QVERIFY(!DataFolder::use(f.folder(), &error));
    else if (when == QLatin1String("read"))
        QVERIFY(mMain::GetItemName(item, &error).isEmpty());
    else
        QVERIFY(!Execute(QStringLiteral("update tblItem set item_name='nut'"), {}, &error));
    QVERIFY2(error.contains(kBusy), qPrintable(error));
    QVERIFY2(!error.contains(QStringLiteral("cannot be used")) &&
                 !error.contains(QStringLiteral("locked")),
             qPrintable(error));
}

QTEST_GUILESS_MAIN(tst_CrashRecovery)
#include "tst_crashrecovery.moc"
