#include "exchange/LegacyReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// libmdb on files it was never meant to see, in this very process: whatever the file, the reader
// answers (no crash, no endless loop) and says what kind of file it was. The import also runs it
// in a child, but the reader's own guards are what keep that child useful.
class tst_LegacyReader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void answersOnEveryFile_data();
    void answersOnEveryFile();
    void readsTheFixtureWhole();
};

namespace
{

const QString kFile = QStringLiteral(LEGACY_FIXTURE "/DB.MDB");

using Patch = QVector<QPair<int, int>>; // offset, new byte

QByteArray fixtureBytes()
{
    QFile file(kFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads every table of the catalogue; false at the first failure.
bool readAll(LegacyReader &reader, qint64 *rows)
{
    *rows = 0;
    const QStringList tables = {"tblCategory",      "tblItem",         "tblClient",   "tblTemplate",
                                "tblTemplateImage", "tblTemplateType", "tblClipboard"};
    for (const QString &table : tables) {
        if (!reader.hasTable(table))
            return false;
        if (!reader.read(table, {}, [&](const QVector<QVariant> &) { return ++*rows > 0; }))
            return false;
    }
    return true;
}

} // namespace

void tst_LegacyReader::answersOnEveryFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("failure");

    const QByteArray fixture = fixtureBytes();
    QVERIFY(fixture.size() > 200000);
    const int notJet = int(LegacyReader::Failure::NotJet);
    const int damaged = int(LegacyReader::Failure::Damaged);
    QTest::newRow("text") << QByteArray("Not a database at all.\r\n").repeated(40) << notJet;
    QTest::newRow("SQLite") << QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\0')
                            << notJet;
    // libmdb opens these "successfully", as Jet 3.
    QTest::newRow("empty") << QByteArray() << notJet;
    QTest::newRow("zero-filled") << QByteArray(65536, '\0') << notJet;
    QTest::newRow("the first page only") << fixture.left(4096) << damaged;
    QTest::newRow("cut inside a page") << fixture.left(fixture.size() * 2 / 5) << damaged;
    // Whole pages, and libmdb reads on as if the rows that are gone had never been.
    QTest::newRow("cut at a page") << fixture.left(fixture.size() - 16 * 4096) << damaged;
    // The items' data page: libmdb reads the table as empty and says nothing.
    QByteArray zeroed = fixture;
    zeroed.replace(56 * 4096, 4096, QByteArray(4096, '\0'));
    QTest::newRow("a zeroed page of rows") << zeroed << damaged;

    const auto patched = [&](const Patch &patch) {
        QByteArray bytes = fixture;
        for (const auto &change : patch)
            bytes[change.first] = char(change.second);
        return bytes;
    };
    // Random damage that once crashed libmdb: a table's page map of length 0.
    QTest::newRow("a damaged page map")
        << patched({{27267, 0252}, {98359, 0233}, {253855, 0332}, {271622, 0200}}) << damaged;
    // Random damage on which libmdb's own object list was seen looping for ever over a property
    // record; the reader's own list reads on (the import takes libmdb's complaints on stderr for
    // damage).
    QTest::newRow("a damaged property record") << patched({{12541, 0356},
                                                           {57698, 0254},
                                                           {69385, 062},
                                                           {77432, 06},
                                                           {94887, 074},
                                                           {97585, 052},
                                                           {98029, 0100},
                                                           {103998, 0260},
                                                           {125405, 0326},
                                                           {182577, 040},
                                                           {218101, 0216},
                                                           {234052, 0372},
                                                           {247165, 0374},
                                                           {249227, 0205},
                                                           {290185, 055},
                                                           {294547, 0371}})
                                               << -1;
}

void tst_LegacyReader::answersOnEveryFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, failure); // -1: whatever it finds, as long as it answers
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("DB.MDB"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    QElapsedTimer timer;
    timer.start();
    LegacyReader reader;
    qint64 rows = 0;
    const bool read = reader.open(path) && readAll(reader, &rows);
    QVERIFY(timer.elapsed() < 20000);
    if (failure >= 0) {
        QVERIFY(!read);
        QCOMPARE(int(reader.failure()), failure);
        QVERIFY(!reader.detail().isEmpty());
    }
}

void tst_LegacyReader::readsTheFixtureWhole()
{
    LegacyReader reader;
    QVERIFY(reader.open(kFile));
    qint64 rows = 0;
    QVERIFY2(readAll(reader, &rows), qPrintable(reader.detail()));
    QCOMPARE(rows, 152);
    // The last ids the auto-numbers gave out, which libmdb itself does not read.
    LegacyReader::TableInfo info;
    QVERIFY(reader.read(
        QStringLiteral("tblItem"), {QStringLiteral("item_id")},
        [](const QVector<QVariant> &) { return true; }, &info));
    QCOMPARE(info.storedRows, 60);
    QCOMPARE(info.lastAutoNumber, 66);
    QVERIFY(reader.read(
        QStringLiteral("tblTemplateImage"), {QStringLiteral("tpi_itemid")},
        [](const QVector<QVariant> &) { return true; }, &info));
    QCOMPARE(info.lastAutoNumber, -1);
    QVERIFY(!reader.read(QStringLiteral("tblItem"), {QStringLiteral("item_colour")},
                         [](const QVector<QVariant> &) { return true; }));
    QCOMPARE(reader.failure(), LegacyReader::Failure::NotCatalogue);
}

QTEST_MAIN(tst_LegacyReader)
#include "tst_legacyreader.moc"
