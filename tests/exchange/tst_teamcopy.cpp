#include "core/Command.h"
#include "core/Database.h"
#include "core/PictureStore.h"
#include "core/Recordset.h"
#include "core/ServerAddress.h"
#include "exchange/Backup.h"
#include "exchange/TeamCopy.h"
#include "support/CatalogueFixture.h"

#include <QDirIterator>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

// A catalogue moved between its homes: a file into an empty team catalogue and back, every row
// and every picture byte unchanged; a refused or failed copy leaves both sides as they were.
class tst_TeamCopy : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fileToServerToFileKeepsEveryRowAndByte();
    void refusedCopiesChangeNothing_data();
    void refusedCopiesChangeNothing();
    void teamBackupRestoresIntoAFile();
};

namespace
{

// Every row of every table of the catalogue file in `folder`, as text (NULL told from empty),
// sorted; and the placings of each template in their order.
QStringList rowsOf(const QString &folder)
{
    QStringList rows;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("compare"));
        db.setDatabaseName(Database::fileName(folder));
        if (!db.open())
            return {QStringLiteral("cannot open")};
        for (const QString &table : Database::tableNames()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("select * from ") + table);
            while (q.next()) {
                QStringList fields = {table};
                for (int i = 0; i < q.record().count(); ++i)
                    fields << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
                rows << fields.join(QLatin1Char('|'));
            }
        }
        rows.sort();
        QSqlQuery q(db);
        q.exec(QStringLiteral("select tpi_tplid, tpi_itemid from tblTemplateImage order by rowid"));
        while (q.next())
            rows << QStringLiteral("placed %1 %2").arg(q.value(0).toInt()).arg(q.value(1).toInt());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("compare"));
    return rows;
}

// Relative path -> content of every picture file below `folder`.
QMap<QString, QByteArray> picturesOf(const QString &folder)
{
    QMap<QString, QByteArray> files;
    for (const QString &name : PictureStore::setFolderNames()) {
        QDirIterator it(QDir(folder).filePath(name), QDir::Files);
        while (it.hasNext()) {
            QFile file(it.next());
            file.open(QIODevice::ReadOnly);
            files.insert(name + QLatin1Char('/') + it.fileName(), file.readAll());
        }
    }
    return files;
}

int serverCount(const ServerAddress &address, const QString &table)
{
    int count = -1;
    {
        QSqlDatabase db = address.addConnection(QStringLiteral("look"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("select count(*) from ") + table) && q.next())
                count = q.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("look"));
    return count;
}

// A small catalogue with something in every table: categories in two levels, items with and
// without pictures (one with a print copy), a NULL date, clients, templates with placings in an
// order other than the ids', and a clipboard row.
void fill(CatalogueFixture &f)
{
    const qint32 pens = f.addCategory(1, QStringLiteral("文具"));
    const qint32 ink = f.addCategory(pens, QStringLiteral("Ink"));
    f.printCopies = true;
    const qint32 a = f.addItem(pens, QStringLiteral("钢笔"), true, Qt::blue);
    f.printCopies = false;
    const qint32 b = f.addItem(ink, QStringLiteral("bottle"), true, Qt::red);
    const qint32 c = f.addItem(ink, QStringLiteral("bare"));
    f.exec(QStringLiteral("update tblItem set item_createdate=NULL, item_price='9.50' where "
                          "item_id=?"),
           {c});
    const qint32 client = f.addClient(QStringLiteral("Acme"));
    f.addClient(QStringLiteral("O'Brien & Co"));
    const qint32 tpl = f.addTemplate(client, 2, QStringLiteral("Spring"));
    f.placeItem(tpl, c);
    f.placeItem(tpl, a);
    f.placeItem(tpl, b);
    f.exec(QStringLiteral("insert into tblClipboard (clpd_objectid, clpd_mode, clpd_sort) values "
                          "(?, 'copy', 'file')"),
           {a});
}

} // namespace

void tst_TeamCopy::fileToServerToFileKeepsEveryRowAndByte()
{
    if (!CatalogueFixture::serverReady())
        return;
    CatalogueFixture f(false);
    fill(f);
    const QStringList rows = rowsOf(f.folder());
    const QMap<QString, QByteArray> pictures = picturesOf(f.folder());
    QCOMPARE(pictures.size(), 5); // two sets of thumbnails, one print copy

    const ServerAddress server = CatalogueFixture::freshServerAddress();
    const TeamCopy::Result in = TeamCopy::copyTo(server);
    QVERIFY2(in.done, qPrintable(in.error));
    QCOMPARE(in.summary.rows.value(QStringLiteral("tblItem")), 3);
    QCOMPARE(in.summary.pictureSets, 2);
    QVERIFY(in.summary.text(server.shown()).contains(QStringLiteral("3 items")));
    Database::close();

    // The server's own ids go on after the copied ones.
    QString error;
    QVERIFY2(Database::openServer(server, &error), qPrintable(error));
    // The server's planner knows the copied table's size (never analysed: -1), so that a search
    // goes by its indexes at once.
    QCOMPARE(OpenQuery(QStringLiteral("select reltuples from pg_class where relname = 'tblitem' "
                                      "and relnamespace = current_schema()::regnamespace"))
                 .value(0, 0)
                 .toInt(),
             3);
    qint32 id = 0;
    QVERIFY(Execute(QStringLiteral("insert into tblItem (item_catid, item_name) values (1, 'n')"),
                    {}, &error, nullptr, &id));
    QVERIFY2(id > 3, qPrintable(QString::number(id)));
    QVERIFY(Execute(QStringLiteral("delete from tblItem where item_id=?"), {id}, &error));
    QCOMPARE(PictureStore::readSmall(1).pixelColor(5, 5), QColor(Qt::blue));
    Database::close();

    QTemporaryDir back;
    const QString target = back.filePath(QStringLiteral("copied"));
    const TeamCopy::Result out = TeamCopy::copyFrom(server, target);
    QVERIFY2(out.done, qPrintable(out.error));
    QCOMPARE(out.summary.rows, in.summary.rows);
    QCOMPARE(rowsOf(target), rows);
    QCOMPARE(picturesOf(target), pictures);
    // Nothing of the build is left beside it.
    QCOMPARE(QDir(back.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("copied")});
}

void tst_TeamCopy::refusedCopiesChangeNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("says");
    QTest::newRow("team catalogue holds items") << "server not empty"
                                                << "already holds";
    QTest::newRow("the server refuses a row") << "server refuses"
                                              << "no clients here";
    QTest::newRow("cancelled") << "cancel"
                               << "Cancelled";
    QTest::newRow("folder holds a catalogue") << "folder not empty"
                                              << "already holds a catalogue";
}

void tst_TeamCopy::refusedCopiesChangeNothing()
{
    QFETCH(QString, kind);
    QFETCH(QString, says);
    if (!CatalogueFixture::serverReady())
        return;
    const ServerAddress server = CatalogueFixture::freshServerAddress();
    QString error;
    {
        // The team catalogue as a first start makes it; perhaps with an item in it.
        QVERIFY2(Database::openServer(server, &error), qPrintable(error));
        if (kind == QLatin1String("server not empty") || kind == QLatin1String("folder not empty"))
            QVERIFY(Execute(QStringLiteral("insert into tblItem (item_catid, item_name) values "
                                           "(1, 'theirs')"),
                            {}, &error));
        if (kind == QLatin1String("server refuses")) {
            QVERIFY(Execute(QStringLiteral("create function refuse_f() returns trigger language "
                                           "plpgsql as $$ begin raise exception 'no clients "
                                           "here'; end $$"),
                            {}, &error));
            QVERIFY(Execute(QStringLiteral("create trigger refuse before insert on tblClient for "
                                           "each row execute function refuse_f()"),
                            {}, &error));
        }
        Database::close();
    }
    const int serverItems = serverCount(server, QStringLiteral("tblItem"));

    CatalogueFixture f(false);
    fill(f);
    const QStringList rows = rowsOf(f.folder());
    TeamCopy::Result result;
    if (kind == QLatin1String("folder not empty")) {
        result = TeamCopy::copyFrom(server, f.folder());
    } else {
        const Progress cancel = [](int done, int) { return done < 4; };
        result = TeamCopy::copyTo(server, kind == QLatin1String("cancel") ? cancel : Progress());
    }
    QVERIFY(!result.done);
    QVERIFY2(result.error.contains(says), qPrintable(result.error));
    QCOMPARE(serverCount(server, QStringLiteral("tblItem")), serverItems);
    QCOMPARE(serverCount(server, QStringLiteral("tblCategory")), 1);
    QCOMPARE(serverCount(server, QStringLiteral("tblItemPicture")), 0);
    QCOMPARE(serverCount(server, QStringLiteral("tblTemplateType")), 4);
    QCOMPARE(rowsOf(f.folder()), rows);
}

// A team catalogue's backup is the same file as a catalogue file's: restored into a new folder
// it gives every row and every picture byte back.
void tst_TeamCopy::teamBackupRestoresIntoAFile()
{
    if (!CatalogueFixture::serverReady())
        return;
    CatalogueFixture f(false);
    fill(f);
    const QStringList rows = rowsOf(f.folder());
    const QMap<QString, QByteArray> pictures = picturesOf(f.folder());
    const ServerAddress server = CatalogueFixture::freshServerAddress();
    const TeamCopy::Result in = TeamCopy::copyTo(server);
    QVERIFY2(in.done, qPrintable(in.error));
    Database::close();

    QString error;
    QVERIFY2(Database::openServerReadOnly(server, &error), qPrintable(error));
    QTemporaryDir stick;
    const QString file = stick.filePath(QStringLiteral("team.zip"));
    const Backup::Result written = Backup::write(file);
    QVERIFY2(written.done, qPrintable(written.error));
    QCOMPARE(written.manifest.rows.value(QStringLiteral("tblItem")), 3);
    Database::close();

    const QString target = stick.filePath(QStringLiteral("restored"));
    const Backup::Result restored = Backup::restore(file, target);
    QVERIFY2(restored.done, qPrintable(restored.error));
    QCOMPARE(rowsOf(target), rows);
    QCOMPARE(picturesOf(target), pictures);
}

QTEST_GUILESS_MAIN(tst_TeamCopy)
#include "tst_teamcopy.moc"
