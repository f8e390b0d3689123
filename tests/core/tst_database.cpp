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
};

void tst_Database::createsSchemaAndSeedRows()
{
    CatalogueFixture f;
    QVERIFY(f.isOpen());
    for (const QString &table : Database::tableNames())
        QVERIFY2(OpenQuery(table).isValid(), qPrintable(table));

    const Recordset root = OpenQuery(QStringLiteral("select * from tblCategory"));
    QCOMPARE(root.recordCount(), 1);
    QCOMPARE(root.value(QStringLiteral("Cat_id")).toInt(), 1);
    QCOMPARE(root.value(QStringLiteral("cat_parentid")).toInt(), 0);
    QVERIFY(!root.text(QStringLiteral("cat_name")).isEmpty());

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
    QVERIFY(mMain::DeleteItem(second));
    const qint32 third = f.addItem(2, QStringLiteral("c"));
    QVERIFY(third > second && second > first);
    QCOMPARE(mMain::GetMaxItemId(), third);
}

void tst_Database::refusesUnusableFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");

    QByteArray jet(2048, '\0');
    jet.replace(0, 19, QByteArray("\x00\x01\x00\x00Standard Jet DB", 19));
    QTest::newRow("legacy access file") << jet << "older Access format";
    QTest::newRow("text file") << QByteArray("name,price\nbolt,1\n") << "not a KELSAR catalogue";
    QTest::newRow("empty file") << QByteArray() << "empty";

    // A real SQLite database that lacks the catalogue's tables.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("other.db"));
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery(db).exec(QStringLiteral("create table tblItem (item_id integer)"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QTest::newRow("missing tables") << file.readAll() << "lacks the tables tblCategory";
}

void tst_Database::refusesUnusableFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    const QString path = Database::fileName(dir.path());
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QString error;
    DataFolder::setPath(dir.path());
    QVERIFY(!Database::open(&error));
    QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QVERIFY(!Database::connection().isOpen());

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content); // left byte for byte as it was
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("DB.MDB")});
}

QTEST_GUILESS_MAIN(tst_Database)
#include "tst_database.moc"
