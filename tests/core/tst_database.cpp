/*
 * Qt Test cases for opening the catalogue database. They check four things: a fresh open creates
 * every table and its seed rows, a reopen keeps what is there, item ids keep rising after deletes,
 * and a file that is not a usable catalogue is refused. A refusal must give a message naming the
 * file and the reason, and must leave the file untouched. Most cases build a catalogue through
 * CatalogueFixture. The refusal and first-start cases instead write raw bytes to the file
 * Database::fileName gives for a temporary folder, point DataFolder there and call Database::open
 * directly. The helper sqliteFile builds such bytes by running statements on a throwaway SQLite
 * file through a connection of its own.
 */
#include "core/Catalogue.h"
#include "core/DataFolder.h"
#include "core/Database.h"
#include "core/Recordset.h"
#include "support/CatalogueFixture.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

class tst_Database : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void createsSchemaAndSeedRows();
    void reopensWithoutRecreating();
    void idsAreNeverReused();
    void refusesUnusableFile_data();
    void refusesUnusableFile();
    void hollowTablesAreRefusedNamingEveryColumn();
    void fileWithoutTablesGetsTheCatalogue_data();
    void fileWithoutTablesGetsTheCatalogue();
};

namespace
{

// A real SQLite file made by running `statements` on it.
QByteArray sqliteFile(const QStringList &statements)
{
    // The temporary folder is deleted when this function returns, so the file's bytes are read
    // into the returned array before that happens.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("other.db"));
    {
        // A connection name of its own keeps this scratch file apart from the catalogue
        // connection. The handle lives in an inner scope because removeDatabase below must run
        // only after every QSqlDatabase copy is gone.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        db.setDatabaseName(path);
        if (db.open()) {
            // The result of each statement is ignored, so a statement that fails only leaves its
            // effect out of the file.
            for (const QString &statement : statements)
                QSqlQuery(db).exec(statement);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    QFile file(path);
    // If the file could not be created or opened, the caller gets an empty array rather than an
    // error.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void tst_Database::createsSchemaAndSeedRows()
{
    CatalogueFixture f;
    QVERIFY(f.isOpen());
    // OpenQuery is handed a bare table name here, and each table the program lists must answer
    // with a valid recordset.
    for (const QString &table : Database::tableNames())
        QVERIFY2(OpenQuery(table).isValid(), qPrintable(table));

    // A fresh catalogue holds exactly one category: the root, with id 1, parent 0 and a non-empty
    // name. The field names are given in mixed case, so the lookup must not depend on case.
    const Recordset root = OpenQuery(QStringLiteral("select * from tblCategory"));
    QCOMPARE(root.recordCount(), 1);
    QCOMPARE(root.value(QStringLiteral("Cat_id")).toInt(), 1);
    QCOMPARE(root.value(QStringLiteral("cat_parentid")).toInt(), 0);
    QVERIFY(!root.text(QStringLiteral("cat_name")).isEmpty());

    // The four seeded template types, in id order 1 to 4.
    const QStringList styles{"小图片", "大图片", "Aften", "Detail"};
    for (int id = 1; id <= 4; ++id)
        QCOMPARE(mMain::GetTemplateTypeName(id), styles.at(id - 1));
    QCOMPARE(mMain::GetTemplateTypeId(QStringLiteral("detail")), 4); // names ignore case

    // Every table and column can be reached in the other spellings the program uses.
    QVERIFY(OpenQuery(QStringLiteral("select Item_id, Item_catid from tblitem")).isValid());
    QVERIFY(OpenQuery(QStringLiteral("select clt_Address, clt_Email, clt_Phone from tblclient"))
                .isValid());
}

void tst_Database::reopensWithoutRecreating()
{
    CatalogueFixture f;
    // A category added before the close must be found after the reopen, and the template types
    // must still number four. This shows that opening an existing catalogue neither rebuilds it
    // nor seeds it a second time.
    const qint32 cat = f.addCategory(1, QStringLiteral("Tools"));
    Database::close();
    QString error;
    QVERIFY2(Database::open(&error), qPrintable(error));
    QCOMPARE(mMain::GetCategoryName(cat), QStringLiteral("Tools"));
    QCOMPARE(f.count(QStringLiteral("tblTemplateType")), 4);
}

void tst_Database::idsAreNeverReused()
{
    CatalogueFixture f;
    const qint32 first = f.addItem(2, QStringLiteral("a"));
    const qint32 second = f.addItem(2, QStringLiteral("b"));
    // Deleting the newest item and then adding another must not hand out the freed id again.
    // GetMaxItemId then agrees with the newest id.
    QVERIFY(mMain::DeleteItem(second));
    const qint32 third = f.addItem(2, QStringLiteral("c"));
    QVERIFY(third > second && second > first);
    QCOMPARE(mMain::GetMaxItemId(), third);
}

void tst_Database::refusesUnusableFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");

    // 2048 zero bytes whose first 19 bytes carry the Jet database header text. The refusal must
    // name the older format.
    QByteArray jet(2048, '\0');
    jet.replace(0, 19, QByteArray("\x00\x01\x00\x00Standard Jet DB", 19));
    QTest::newRow("legacy access file") << jet << "older Access format";
    QTest::newRow("text file") << QByteArray("name,price\nbolt,1\n") << "not a KELSAR catalogue";

    // A real SQLite file holding only tblItem. The message must name tblCategory first among the
    // missing tables.
    QTest::newRow("missing tables")
        << sqliteFile({QStringLiteral("create table tblItem (item_id integer)")})
        << "lacks the tables tblCategory";

    // Every name in place, but not what they hold.
    QStringList hollow;
    // Every table exists under its right name but holds a single column x, and the expected view
    // exists too, so only the column check can fail.
    for (const QString &table : Database::tableNames())
        hollow << QStringLiteral("create table %1 (x integer)").arg(table);
    hollow << QStringLiteral("create view ItemJoinTemplateImage as select 1");
    QTest::newRow("tables without their columns")
        << sqliteFile(hollow) << "lacks the columns tblCategory.cat_id, tblCategory.cat_parentid";
}

void tst_Database::refusesUnusableFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    // The bytes go where Database::fileName puts the catalogue for this folder, and DataFolder is
    // pointed there so that Database::open finds them.
    const QString path = Database::fileName(dir.path());
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QString error;
    DataFolder::setPath(dir.path());
    QVERIFY(!Database::open(&error));
    // A refusal must name the file with native separators, give the reason and leave no open
    // connection behind.
    QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QVERIFY(!Database::connection().isOpen());

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content); // left byte for byte as it was
    // Besides the bytes being unchanged, the folder must hold nothing but DB.MDB, so a refused
    // open creates no other file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("DB.MDB")});
}

// The columns a catalogue must have are those a fresh one has, less those that opening adds.
void tst_Database::hollowTablesAreRefusedNamingEveryColumn()
{
    QStringList wanted;
    {
        // The fixture lives in an inner scope so that its catalogue is closed again before the
        // hollow file is opened.
        CatalogueFixture f;
        QSqlQuery q(Database::connection());
        for (const QString &table : Database::tableNames()) {
            QVERIFY(q.exec(QStringLiteral("pragma table_info(%1)").arg(table)));
            while (q.next()) {
                const QString column = q.value(1).toString().toLower();
                if (column != Database::rowVersionColumn(table) && column != "clpd_desk")
                    wanted << table + QLatin1Char('.') + column;
            }
        }
    }
    QStringList hollow;
    for (const QString &table : Database::tableNames())
        hollow << QStringLiteral("create table %1 (x integer)").arg(table);
    hollow << QStringLiteral("create view ItemJoinTemplateImage as select 1");

    QTemporaryDir dir;
    QFile file(Database::fileName(dir.path()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(sqliteFile(hollow));
    file.close();
    DataFolder::setPath(dir.path());
    QString error;
    QVERIFY(!Database::open(&error));
    const QString lead = QStringLiteral("lacks the columns ");
    QVERIFY2(error.contains(lead) && error.endsWith(QLatin1Char('.')), qPrintable(error));
    // The names are taken from after the lead phrase up to the final full stop and split on
    // comma-space. Both lists are sorted, because the test does not fix the order the message
    // uses.
    QStringList named = error.mid(error.indexOf(lead) + lead.size()).chopped(1).split(", ");
    named.sort();
    wanted.sort();
    QCOMPARE(named, wanted);
}

// What a first start that stopped early leaves behind is a first start again.
void tst_Database::fileWithoutTablesGetsTheCatalogue_data()
{
    QTest::addColumn<QByteArray>("content");
    // An empty file and a SQLite file that sets only user_version, with no tables, must both be
    // treated as new.
    QTest::newRow("0 bytes") << QByteArray();
    QTest::newRow("database without tables")
        << sqliteFile({QStringLiteral("pragma user_version=7")});
}

void tst_Database::fileWithoutTablesGetsTheCatalogue()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    {
        QFile file(Database::fileName(dir.path()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QString error;
    DataFolder::setPath(dir.path());
    // After the first open, the root category, the fourth template type and the
    // ItemJoinTemplateImage view must all answer.
    QVERIFY2(Database::open(&error), qPrintable(error));
    QCOMPARE(mMain::GetCategoryName(1), Database::rootCategoryName());
    QCOMPARE(mMain::GetTemplateTypeName(4), QStringLiteral("Detail"));
    QVERIFY(mMain::OpenItemJoinTemplateImage(1).isValid());

    // The next start takes it as it is.
    Database::close();
    QVERIFY2(Database::open(&error), qPrintable(error));
    // The second open must keep exactly four template rows rather than seed them again.
    QCOMPARE(OpenQuery(QStringLiteral("tblTemplateType")).recordCount(), 4);
    Database::close();
}

QTEST_GUILESS_MAIN(tst_Database)
#include "tst_database.moc"
