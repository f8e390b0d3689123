#include "core/CategoryStore.h"
#include "core/ClientStore.h"
#include "core/DataFolder.h"
#include "core/Database.h"
#include "core/ItemStore.h"
#include "core/ItemTransfer.h"
#include "core/Recordset.h"
#include "core/RowWriter.h"
#include "core/TemplateStore.h"
#include "support/CatalogueFixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QtTest>

#include <cstdio>

namespace
{

qint32 version(const char *table, const char *key, qint32 id)
{
    return RowWriter::storedVersion(QString::fromLatin1(table), QString::fromLatin1(key), id);
}

QString itemName(qint32 id)
{
    return OpenQuery(QStringLiteral("select item_name from tblItem where item_id=?"), {id})
        .value(0, 0)
        .toString();
}

// What an item form sends: every column, here a name in a category.
ItemStore::Values named(const QString &name, qint32 catId = 1)
{
    return {{QStringLiteral("item_name"), name},
            {QStringLiteral("item_catid"), QString::number(catId)}};
}

// A second program on the same catalogue: waits until `go` exists, then saves the item under
// `name` as a form that read version 0 would, and says "saved" or "changed".
int saveInChild(const QString &where, qint32 itemId, const QString &name, const QString &go)
{
    QString error;
    ServerAddress server;
    QTemporaryDir pictures;
    const bool opened = ServerAddress::parse(where, &server, nullptr)
                            ? DataFolder::useServer(server, pictures.path(), &error)
                            : DataFolder::use(where, &error);
    if (!opened) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(go) && waited.elapsed() < 20000)
        QThread::usleep(200);
    RowWriter::Version read;
    if (ItemStore::updateItem(itemId, named(name), &read, &error)) {
        std::printf("saved\n");
        return 0;
    }
    std::printf(read.changedElsewhere ? "changed\n" : "failed: %s\n", qPrintable(error));
    return 0;
}

} // namespace

class tst_RowVersion : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Every case runs on a catalogue file and on a team catalogue.
    void initTestCase_data() { CatalogueFixture::addHomes(); }
    void init() { CatalogueFixture::chooseHome(); }
    void saveAfterAnotherSaveIsRefused_data();
    void saveAfterAnotherSaveIsRefused();
    void savesAtTheSameMomentOneWins();
    void oneColumnWritesIncrementVersions();
    void olderCatalogueGainsVersions();
};

void tst_RowVersion::saveAfterAnotherSaveIsRefused_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("firstFormSavesFirst");
    for (const char *record : {"item", "client", "template"}) {
        QTest::addRow("%s, A saves first", record) << QString::fromLatin1(record) << true;
        QTest::addRow("%s, B saves first", record) << QString::fromLatin1(record) << false;
    }
}

// Two forms read the same row; whichever saves second is told and writes nothing, whoever saves
// first keeps what they typed.
void tst_RowVersion::saveAfterAnotherSaveIsRefused()
{
    QFETCH(QString, record);
    QFETCH(bool, firstFormSavesFirst);
    CatalogueFixture f;
    const qint32 cat = f.addCategory(1, QStringLiteral("Lights"));
    const qint32 item = f.addItem(cat, QStringLiteral("Lamp"));
    const qint32 client = f.addClient(QStringLiteral("Acme"));
    const qint32 tpl = f.addTemplate(client, 1, QStringLiteral("Spring"));

    const auto save = [&](const QString &text, RowWriter::Version *read, QString *error) {
        if (record == QLatin1String("item"))
            return ItemStore::updateItem(item, named(text, cat), read, error);
        if (record == QLatin1String("client"))
            return ClientStore::updateClient(client, {{QStringLiteral("clt_companyname"), text}},
                                             read, error);
        TemplateStore::Values v;
        v.clientId = client;
        v.styleId = 1;
        v.title = text;
        return TemplateStore::updateTemplate(tpl, v, false, read, error);
    };
    const auto stored = [&] {
        if (record == QLatin1String("item"))
            return itemName(item);
        if (record == QLatin1String("client"))
            return OpenQuery(QStringLiteral("select clt_companyname from tblClient"))
                .value(0, 0)
                .toString();
        return OpenQuery(QStringLiteral("select tpl_printtitle from tblTemplate"))
            .value(0, 0)
            .toString();
    };

    RowWriter::Version a, b; // both forms read version 0
    RowWriter::Version &first = firstFormSavesFirst ? a : b;
    RowWriter::Version &second = firstFormSavesFirst ? b : a;
    QString error;
    QVERIFY2(save(QStringLiteral("first"), &first, &error), qPrintable(error));
    QCOMPARE(first.loaded, 1);
    QVERIFY(!save(QStringLiteral("second"), &second, &error));
    QVERIFY(second.changedElsewhere);
    QVERIFY2(error.contains(QStringLiteral("was changed in another window or at another desk since "
                                           "you opened it")),
             qPrintable(error));
    QCOMPARE(stored(), QStringLiteral("first"));
    // The form that saved first goes on saving: its version moved with its save.
    QVERIFY2(save(QStringLiteral("again"), &first, &error), qPrintable(error));
    QCOMPARE(stored(), QStringLiteral("again"));
}

// Two programs press Save at the same moment on a row both read at version 0: the check and the
// write are one statement, so exactly one save is stored and the other is refused.
void tst_RowVersion::savesAtTheSameMomentOneWins()
{
    CatalogueFixture f;
    const qint32 item = f.addItem(1, QStringLiteral("Lamp"));
    for (int round = 0; round < 4; ++round) {
        f.exec(QStringLiteral("update tblItem set item_rowversion=0, item_name='Lamp'"));
        const QString go = f.folder() + QStringLiteral("/go-%1").arg(round);
        QVector<QProcess *> children;
        for (const QString &name : {QStringLiteral("A"), QStringLiteral("B")}) {
            auto *child = new QProcess(this);
            child->start(QCoreApplication::applicationFilePath(),
                         {QStringLiteral("--save-child"),
                          CatalogueFixture::onServer() ? Database::server().url() : f.folder(),
                          QString::number(item), name, go});
            QVERIFY(child->waitForStarted());
            children << child;
        }
        QThread::msleep(300); // both are waiting for the word
        QFile(go).open(QIODevice::WriteOnly);
        QStringList said;
        for (QProcess *child : children) {
            QVERIFY(child->waitForFinished(30000));
            said << QString::fromLatin1(child->readAllStandardOutput()).trimmed();
            delete child;
        }
        said.sort();
        QCOMPARE(said, (QStringList{QStringLiteral("changed"), QStringLiteral("saved")}));
        QCOMPARE(version("tblItem", "item_id", item), 1);
        QVERIFY(itemName(item) == QLatin1String("A") || itemName(item) == QLatin1String("B"));
    }
}

// A drop, a paste, a regrouping or a rename changes one column on purpose and is never refused,
// but moves the version on, so that a form opened before it notices.
void tst_RowVersion::oneColumnWritesIncrementVersions()
{
    CatalogueFixture f;
    const qint32 a = f.addCategory(1, QStringLiteral("A"));
    const qint32 b = f.addCategory(1, QStringLiteral("B"));
    const qint32 item = f.addItem(a, QStringLiteral("Lamp"));
    const qint32 client = f.addClient(QStringLiteral("Acme"));
    const qint32 tpl = f.addTemplate(0, 1);

    RowWriter::Version form; // an item form opened now
    QVERIFY(ItemTransfer::mEditItemCategory({item}, b));
    QCOMPARE(version("tblItem", "item_id", item), 1);
    QString error;
    QVERIFY(!ItemStore::updateItem(item, named(QStringLiteral("Lamp 2"), a), &form, &error));
    QVERIFY(form.changedElsewhere);
    QCOMPARE(itemName(item), QStringLiteral("Lamp"));

    QVERIFY(TemplateStore::mEditTemplate(tpl, client, false));
    QCOMPARE(version("tblTemplate", "tpl_id", tpl), 1);
    bool found = false;
    QVERIFY(CategoryStore::renameCategory(a, QStringLiteral("A2"), &found));
    QVERIFY(CategoryStore::mEditCategoryParent(b, a));
    QCOMPARE(version("tblCategory", "cat_id", a), 1);
    QCOMPARE(version("tblCategory", "cat_id", b), 1);
}

// A catalogue made before rows carried versions gains the columns on open, in one go, and keeps
// every row.
void tst_RowVersion::olderCatalogueGainsVersions()
{
    if (CatalogueFixture::onServer())
        QSKIP("a team catalogue is made with its versions");
    CatalogueFixture f;
    const qint32 item = f.addItem(1, QStringLiteral("Lamp"));
    f.addClient(QStringLiteral("Acme"));
    f.exec(QStringLiteral("drop view ItemJoinTemplateImage"));
    for (const char *column :
         {"tblItem drop column item_rowversion", "tblClient drop column clt_rowversion",
          "tblTemplate drop column tpl_rowversion", "tblCategory drop column cat_rowversion"})
        f.exec(QStringLiteral("alter table ") + QString::fromLatin1(column));
    f.exec(QStringLiteral("create view ItemJoinTemplateImage as select tblTemplateImage.tpi_tplid "
                          "as tpi_tplid, tblTemplateImage.rowid as tpi_order, tblItem.* from "
                          "tblTemplateImage join tblItem on tblItem.item_id = "
                          "tblTemplateImage.tpi_itemid"));
    Database::close();

    QString error;
    QVERIFY2(Database::open(&error), qPrintable(error));
    QCOMPARE(version("tblItem", "item_id", item), 0);
    QCOMPARE(f.count(QStringLiteral("tblClient")), 1);
    QCOMPARE(itemName(item), QStringLiteral("Lamp"));
    RowWriter::Version read;
    QVERIFY2(ItemStore::updateItem(item, named(QStringLiteral("Lamp 2")), &read, &error),
             qPrintable(error));
    QCOMPARE(version("tblItem", "item_id", item), 1);
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 6 && qstrcmp(argv[1], "--save-child") == 0)
        return saveInChild(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt(),
                           QString::fromLocal8Bit(argv[4]), QString::fromLocal8Bit(argv[5]));
    tst_RowVersion test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_rowversion.moc"
