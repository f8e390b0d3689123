/*
 * Tests the import of an earlier version's catalogue folder. LegacyImport::run reads DB.MDB
 * through a separate reader program, writes a new catalogue and picture folders into a target, and
 * reports an outcome, a message and a summary. initTestCase runs one import of the fixture into
 * m_target and opens it as the SQLite connection "imported". Most tests query that connection
 * against the figures ExpectedCatalogue reads from EXPECTED.md. The later tests build their own
 * targets in temporary folders, and compare snapshots before and after, to show that a refusal, a
 * failing or stalled reader, a cancel or a kill leaves a target unchanged or wholly imported.
 * cleanupTestCase checks by hash that the fixture folder was only read.
 */
#include "ExpectedCatalogue.h"
#include "core/DataFolder.h"
#include "core/Database.h"
#include "core/Thumbnail.h"
#include "exchange/LegacyImport.h"
#include "support/CatalogueFixture.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QImageReader>
#include <QLockFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

// The earlier version's test catalogue brought over through the real reading child, compared
// with what its EXPECTED.md says it holds; then the ways an import must leave a target as it
// was: refusals, bad files, a reader that crashes or hangs, a cancel, a kill at any moment.
class tst_LegacyImport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void rowsAndIds_data();
    void rowsAndIds();
    void nextIdsContinueAfterTheFile();
    void sampleRows_data();
    void sampleRows();
    void placementsInStoredOrder_data();
    void placementsInStoredOrder();
    void itemsPerCategory();
    void traps_data();
    void traps();
    void summaryCountsWhatWasLeftOut();
    void pictures_data();
    void pictures();
    void sameSchemaAsANewCatalogue();

    void refusedOrFailedLeavesTargetAsItWas_data();
    void refusedOrFailedLeavesTargetAsItWas();
    void troubledReaderIsADamagedFile_data();
    void troubledReaderIsADamagedFile();
    void cancelImportsNothing_data();
    void cancelImportsNothing();
    void intoAnEmptyCatalogueKeepsTheUsersFiles();
    void neverIntoTheOpenCatalogue();
    void anotherImportsLock();
    void killedAtAnyMomentLeavesWholeOrNothing();

private:
    // The connection opened in initTestCase on the shared import; it stays open until
    // cleanupTestCase removes it.
    QSqlDatabase imported() const { return QSqlDatabase::database(QStringLiteral("imported")); }
    QVariantList column(const QString &sql) const;

    // Holds m_target, the shared import, for the whole run.
    QTemporaryDir m_dir;
    QString m_target;
    // Row counts, ids, sample rows, placements and items per category as EXPECTED.md lists them.
    ExpectedCatalogue m_expected;
    // The shared import's result, whose summary several tests read.
    LegacyImport::Result m_result;
    // The fixture's content before the import, compared again in cleanupTestCase.
    QByteArray m_fixtureHash;
};

namespace
{

// The earlier version's test catalogue folder, as the build names it.
const QString kFixture = QStringLiteral(LEGACY_FIXTURE);

LegacyImport::Options options()
{
    LegacyImport::Options o = LegacyImport::Options::defaults();
    // The built program serves as the reading child; some tests replace it with a shell script
    // that plays a reader that crashes, hangs or reports progress.
    o.readerProgram = QStringLiteral(KELSAR_EXECUTABLE);
    // Fixed colours for drawn thumbnails; pictures() passes the same values to mDrawThumbnail when
    // it draws what a made picture must look like.
    o.smallColours = {QColor(0xf0, 0xf0, 0xf0), QColor(0xc0, 0xc0, 0xc0), QColor(0x80, 0x80, 0x80)};
    o.largeColours = {Qt::white, QColor(0xc0, 0xc0, 0xc0), QColor(0x80, 0x80, 0x80)};
    return o;
}

// An absent or unreadable file yields the marker <missing>, so comparisons still run and fail
// against real content.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every file below `folder` with its bytes' hash: equal snapshots, equal folders.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    // Hidden entries are included, so dot-prefixed files an import stages in or beside a target
    // are seen. Folders get a marker, so a folder that appears or goes also changes the snapshot.
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        // Keys are paths relative to folder, so two folders in different places compare equal when
        // their contents do.
        const QString name = QDir(folder).relativeFilePath(it.filePath());
        files.insert(name, it.fileInfo().isDir()
                               ? QByteArray("<folder>")
                               : QCryptographicHash::hash(fileBytes(it.filePath()),
                                                          QCryptographicHash::Md5));
    }
    return files;
}

// Keys and hashes are joined in the map's sorted key order, so the same content always gives the
// same bytes.
QByteArray folderHash(const QString &folder)
{
    QByteArray all;
    const auto files = snapshot(folder);
    for (auto it = files.begin(); it != files.end(); ++it)
        all += it.key().toUtf8() + it.value();
    return all;
}

bool copyFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(it.filePath()));
        // Stops at the first folder or file that cannot be made, returning false.
        if (it.fileInfo().isDir() ? !QDir().mkpath(target) : !QFile::copy(it.filePath(), target))
            return false;
        // Copies keep the source's permissions. Adding owner write lets a test remove and rewrite
        // DB.MDB in the copy even when fixture files are read-only.
        QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
    }
    return true;
}

// What an import leaves beside a target when it is stopped: nothing, once it is over.
QStringList besideTarget(const QString &target)
{
    // For a target …/data this matches entries such as .data.kelsar-import.lock in the parent
    // folder, the lock anotherImportsLock holds.
    const QFileInfo info(target);
    return QDir(info.absolutePath())
        .entryList({QStringLiteral(".%1.kelsar-*").arg(info.fileName())},
                   QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A data folder holding a catalogue made by the program, with `items` items, and a file of the
// user's own.
void makeCatalogue(const QString &folder, int items)
{
    // The program's data folder is pointed here, and the catalogue is made in it.
    DataFolder::setPath(folder);
    QString error;
    QVERIFY2(DataFolder::use(folder, &error), qPrintable(error));
    QSqlQuery q(Database::connection());
    // Items go into category 1; any count above zero makes the target a catalogue that already
    // holds items, which an import refuses.
    for (int i = 0; i < items; ++i)
        QVERIFY(
            q.exec(QStringLiteral("insert into tblItem (item_catid, item_name) values (1, 'x')")));
    q.finish();
    // The catalogue is closed, because an import into the catalogue in use is refused, as
    // neverIntoTheOpenCatalogue shows.
    Database::close();
    // notes.txt stands for a user's file that an import must leave alone.
    QFile notes(QDir(folder).filePath(QStringLiteral("notes.txt")));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("the user's own file\n");
}

// NULL becomes the word NULL, so a NULL and an empty string compare unequal and read differently
// in failure messages.
QString text(const QVariant &v)
{
    return v.isNull() ? QStringLiteral("NULL") : v.toString();
}

} // namespace

// Runs sql on the shared import and returns the first column of every row; a failing query is
// logged and gives an empty list.
QVariantList tst_LegacyImport::column(const QString &sql) const
{
    QSqlQuery q(imported());
    QVariantList values;
    if (!q.exec(sql))
        qWarning() << sql << q.lastError().text();
    while (q.next())
        values << q.value(0);
    return values;
}

void tst_LegacyImport::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_expected.read(QDir(kFixture).filePath(QStringLiteral("EXPECTED.md"))));
    // Hashed before the import, so cleanupTestCase can show the import only read the fixture.
    m_fixtureHash = folderHash(kFixture);
    m_target = m_dir.filePath(QStringLiteral("imported"));
    m_result = LegacyImport::run(kFixture, m_target, options());
    QVERIFY2(m_result.outcome == LegacyImport::Outcome::Imported, qPrintable(m_result.message));
    // A finished import leaves nothing beside its target.
    QVERIFY(besideTarget(m_target).isEmpty());
    QSqlDatabase db =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("imported"));
    // Opened after the import, on the file Database::fileName names inside m_target.
    db.setDatabaseName(Database::fileName(m_target));
    QVERIFY(db.open());
}

void tst_LegacyImport::cleanupTestCase()
{
    QSqlDatabase::database(QStringLiteral("imported")).close();
    QSqlDatabase::removeDatabase(QStringLiteral("imported"));
    // The earlier version's folder is only ever read.
    QCOMPARE(folderHash(kFixture), m_fixtureHash);
}

void tst_LegacyImport::rowsAndIds_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("leftOut"); // rows pointing at nothing

    QTest::newRow("categories") << "tblCategory"
                                << "cat_id" << 0;
    QTest::newRow("items") << "tblItem"
                           << "item_id" << 0;
    QTest::newRow("clients") << "tblClient"
                             << "clt_id" << 0;
    QTest::newRow("templates") << "tblTemplate"
                               << "tpl_id" << 0;
    QTest::newRow("print styles") << "tblTemplateType"
                                  << "tpt_id" << 0;
    QTest::newRow("placements") << "tblTemplateImage"
                                << "" << 1;
    QTest::newRow("clipboard") << "tblClipboard"
                               << "" << 1;
}

void tst_LegacyImport::rowsAndIds()
{
    QFETCH(QString, table);
    QFETCH(QString, id);
    QFETCH(int, leftOut);
    QVERIFY(m_expected.rowCounts.contains(table));
    // Each table has EXPECTED.md's row count less the rows left out for naming a deleted item. For
    // placements and the clipboard that is one row each, matching the summary's counts.
    QCOMPARE(column(QStringLiteral("select count(*) from %1").arg(table)).value(0).toInt(),
             m_expected.rowCounts.value(table) - leftOut);
    // The summary counts what was written, so it matches the table too.
    QCOMPARE(m_result.summary.count(table), qint64(m_expected.rowCounts.value(table) - leftOut));
    // Tables without an id column (placements, clipboard) stop here.
    if (!m_expected.ids.contains(table))
        return;
    const ExpectedCatalogue::Ids &ids = m_expected.ids.value(table);
    QVector<qint64> present;
    for (const QVariant &v : column(QStringLiteral("select %1 from %2 order by %1").arg(id, table)))
        present << v.toLongLong();
    // The ids present must be exactly the file's, gaps left by deleted rows included.
    QCOMPARE(present, ids.present);
    const QVariantList seq =
        column(QStringLiteral("select seq from sqlite_sequence where name='%1'").arg(table));
    QCOMPARE(seq.size(), 1);
    // sqlite_sequence holds the last id handed out; next − 1 there makes the next insert receive
    // next.
    QCOMPARE(seq.first().toLongLong(), ids.next - 1);
}

// A new row gets the id the earlier version would have given next, never a deleted row's id.
void tst_LegacyImport::nextIdsContinueAfterTheFile()
{
    QTemporaryDir dir;
    // A copy of the imported file, so these inserts leave the shared import untouched.
    const QString copy = dir.filePath(QStringLiteral("DB.MDB"));
    QVERIFY(QFile::copy(Database::fileName(m_target), copy));
    {
        // The block ends the handle and the query before removeDatabase, which Qt expects of a
        // connection being removed.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("copy"));
        db.setDatabaseName(copy);
        QVERIFY(db.open());
        QSqlQuery q(db);
        const QVector<QPair<QString, QString>> inserts = {
            {"tblCategory", "insert into tblCategory (cat_parentid, cat_name) values (1, 'n')"},
            {"tblItem", "insert into tblItem (item_catid, item_name) values (2, 'n')"},
            {"tblClient", "insert into tblClient (clt_companyname) values ('n')"},
            {"tblTemplate", "insert into tblTemplate (tpl_clientid) values (1)"},
        };
        for (const auto &insert : inserts) {
            QVERIFY2(q.exec(insert.second), qPrintable(q.lastError().text()));
            // The id SQLite gives each first new row must be the one EXPECTED.md names as next for
            // that table.
            QCOMPARE(q.lastInsertId().toLongLong(), m_expected.ids.value(insert.first).next);
        }
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("copy"));
}

void tst_LegacyImport::sampleRows_data()
{
    QTest::addColumn<int>("sample");
    // At least 30 sample rows must be listed, so a short read of EXPECTED.md fails here.
    QVERIFY(m_expected.samples.size() >= 30);
    for (int i = 0; i < m_expected.samples.size(); ++i) {
        const ExpectedCatalogue::Row &row = m_expected.samples.at(i);
        // Each row is named by its table and first column's value, so a failure points at the row.
        QTest::addRow("%s %s=%s", qPrintable(row.table), qPrintable(row.values.first().first),
                      qPrintable(row.values.first().second.toString()))
            << i;
    }
}

// Character for character, NULL told apart from "", dates as the catalogue stores them.
void tst_LegacyImport::sampleRows()
{
    QFETCH(int, sample);
    const ExpectedCatalogue::Row &row = m_expected.samples.at(sample);
    QStringList columns;
    for (const auto &value : row.values)
        columns << value.first;
    // A placement or clipboard row naming a deleted item is left out.
    bool leftOut = false;
    // Only tpi_itemid and clpd_objectid refer to items; a sample naming an item in the deleted
    // list is expected to be missing.
    for (const auto &value : row.values)
        leftOut = leftOut || ((value.first == QLatin1String("tpi_itemid") ||
                               value.first == QLatin1String("clpd_objectid")) &&
                              m_expected.ids.value(QStringLiteral("tblItem"))
                                  .deleted.contains(value.second.toLongLong()));
    QSqlQuery q(imported());
    // Rows in insertion order, with only the sampled columns.
    QVERIFY(q.exec(QStringLiteral("select %1 from %2 order by rowid")
                       .arg(columns.join(QLatin1Char(',')), row.table)));
    // The first row whose first column matches; tables without a key match on every column.
    QStringList nearest;
    while (q.next()) {
        QStringList differences;
        for (int i = 0; i < row.values.size(); ++i) {
            const QVariant want = row.values.at(i).second;
            const QVariant have = q.value(i);
            // NULL-ness and text must both agree, so "" against NULL is a difference.
            if (want.isNull() != have.isNull() || text(want) != text(have))
                differences << QStringLiteral("%1: %2 instead of %3")
                                   .arg(columns.at(i), text(have), text(want));
        }
        // A full match passes, unless the row should have been left out.
        if (differences.isEmpty()) {
            QVERIFY2(!leftOut, "a row naming a deleted item was imported");
            return;
        }
        // The first row with the same first column is kept as the nearest, so the failure lists
        // its differences instead of only saying no row matched.
        if (text(q.value(0)) == text(row.values.first().second) && nearest.isEmpty())
            nearest = differences;
    }
    // A left-out row with no match is what was expected.
    if (leftOut)
        return;
    QFAIL(qPrintable(nearest.isEmpty() ? QStringLiteral("no such row")
                                       : nearest.join(QStringLiteral("; "))));
}

void tst_LegacyImport::placementsInStoredOrder_data()
{
    QTest::addColumn<qint64>("tplId");
    // One test row per template EXPECTED.md lists.
    for (auto it = m_expected.itemsOfTemplate.begin(); it != m_expected.itemsOfTemplate.end(); ++it)
        QTest::addRow("template %lld", it.key()) << it.key();
}

// In the order the earlier version stored them, as the program's own view lists them; a placement
// of a deleted item is gone.
void tst_LegacyImport::placementsInStoredOrder()
{
    QFETCH(qint64, tplId);
    QVector<qint64> expected;
    // The expected order is the stored one, less items that were deleted.
    for (qint64 item : m_expected.itemsOfTemplate.value(tplId))
        if (!m_expected.ids.value(QStringLiteral("tblItem")).deleted.contains(item))
            expected << item;
    QVector<qint64> listed;
    // ItemJoinTemplateImage is the view the program lists placements through, ordered by
    // tpi_order.
    for (const QVariant &v :
         column(QStringLiteral("select item_id from ItemJoinTemplateImage where tpi_tplid=%1 "
                               "order by tpi_order")
                    .arg(tplId)))
        listed << v.toLongLong();
    QCOMPARE(listed, expected);
    // Counting the table itself shows no placement is left that the view does not list.
    QCOMPARE(
        column(
            QStringLiteral("select count(*) from tblTemplateImage where tpi_tplid=%1").arg(tplId))
            .value(0)
            .toInt(),
        expected.size());
}

void tst_LegacyImport::itemsPerCategory()
{
    // EXPECTED.md must list 13 categories with items; each count is then checked against tblItem.
    QCOMPARE(m_expected.itemsOfCategory.size(), 13);
    for (auto it = m_expected.itemsOfCategory.begin(); it != m_expected.itemsOfCategory.end(); ++it)
        QCOMPARE(
            column(QStringLiteral("select count(*) from tblItem where item_catid=%1").arg(it.key()))
                .value(0)
                .toInt(),
            it.value());
}

void tst_LegacyImport::traps_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");

    // Each query must give one value, compared as text, with NULL read as the word NULL.
    QTest::newRow("the root keeps its own name")
        << "select cat_id || ' ' || cat_name from tblCategory where cat_parentid=0"
        << "1 全部产品";
    // Two categories named 钢笔, id 4 under 2 and id 8 under 3, both kept.
    QTest::newRow("two categories of one name")
        << "select group_concat(cat_id || '<' || cat_parentid) from tblCategory where "
           "cat_name='钢笔'"
        << "4<2,8<3";
    // Category 5 has parent 13, a row later by id, and must still be linked to it.
    QTest::newRow("a parent with a larger id")
        << "select cat_parentid from tblCategory where cat_id=5"
        << "13";
    // Kid's Toys is 10 characters with its apostrophe, and is kept whole.
    QTest::newRow("apostrophe at the limit")
        << "select length(cat_name) from tblCategory where cat_name='Kid''s Toys'"
        << "10";
    const QString itemLengths = QStringLiteral(
        "select length(item_code) || ' ' || length(item_name) || ' ' || length(item_price) || ' ' "
        "|| length(item_UnitAmount) || ' ' || length(item_weight) || ' ' || length(item_spec) || ' "
        "' || length(item_color) || ' ' || length(item_outlook) || ' ' || length(item_stuff) || ' "
        "' || length(item_annotate) from tblItem where item_id=%1");
    // Item 56 holds Latin and item 33 Chinese text, each field at its length limit. SQLite's
    // length counts characters, so both must give the same figures.
    QTest::newRow("Latin texts at every limit")
        << itemLengths.arg(56) << "18 25 22 22 22 96 96 96 96 96";
    QTest::newRow("Chinese texts at every limit")
        << itemLengths.arg(33) << "18 25 22 22 22 96 96 96 96 96";
    QTest::newRow("a client at every limit")
        << "select length(clt_companyname) || ' ' || length(clt_postalcode) || ' ' || "
           "length(clt_linkman) || ' ' || length(clt_linkmantitle) || ' ' || length(clt_phone) || "
           "' ' || length(clt_fax) || ' ' || length(clt_email) from tblClient where clt_id=3"
        << "25 20 100 50 100 100 120";
    // Client 5's address is 300 characters long.
    QTest::newRow("a 300-character memo")
        << "select length(clt_address) from tblClient where clt_id=5"
        << "300";
    // Client 2's remark is 300 characters, with CR LF beginning at the 28th.
    QTest::newRow("CR LF inside a client's memo")
        << "select length(clt_remark) || ' ' || instr(clt_remark, char(13, 10)) from tblClient "
           "where clt_id=2"
        << "300 28";
    QTest::newRow("a template at every limit, CR LF inside")
        << "select length(tpl_printtitle) || ' ' || length(tpl_printcontent) || ' ' || "
           "length(tpl_linkman) || ' ' || length(tpl_linkphone) || ' ' || length(tpl_desc) || ' ' "
           "|| (instr(tpl_desc, char(13, 10)) > 0) from tblTemplate where tpl_id=4"
        << "25 127 50 50 500 1";
    // typeof tells empty text from NULL: client 2's fax is "" and client 6's is NULL.
    QTest::newRow("\"\" and NULL kept apart")
        << "select group_concat(typeof(clt_fax)) from (select clt_fax from tblClient where clt_id "
           "in (2, 6) order by clt_id)"
        << "text,null";
    QTest::newRow("\"\" and NULL kept apart in memos")
        << "select group_concat(typeof(tpl_desc)) from (select tpl_desc from tblTemplate where "
           "tpl_id in (2, 6) order by tpl_id)"
        << "text,null";
    // Template 3 keeps client id 4, though no client 4 exists.
    QTest::newRow("a template whose client is gone stays")
        << "select tpl_clientid || ' ' || (select count(*) from tblClient where clt_id=4) from "
           "tblTemplate where tpl_id=3"
        << "4 0";
    QTest::newRow("a template without items")
        << "select count(*) from tblTemplateImage where tpi_tplid=6"
        << "0";
    // Item 21 is deleted, so its placement is not imported.
    QTest::newRow("the placement of a deleted item is left out")
        << "select count(*) from tblTemplateImage where tpi_itemid=21"
        << "0";
    // The clipboard keeps entries only for items 4, 19, 20 and 43.
    QTest::newRow("the clipboard row of a deleted item is left out")
        << "select group_concat(clpd_objectid) from tblClipboard"
        << "4,19,20,43";
    QTest::newRow("an apostrophe in an item's name")
        << "select item_name from tblItem where item_id=44"
        << "Children's Crayons 24";
    // Dates as YYYY-MM-DD text.
    QTest::newRow("dates as the catalogue stores them")
        << "select item_createdate || ' ' || item_lastmodifydate from tblItem where item_id=1"
        << "2003-03-04 2003-08-29";
}

void tst_LegacyImport::traps()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    const QVariantList values = column(sql);
    // Every trap query must give exactly one row.
    QCOMPARE(values.size(), 1);
    QCOMPARE(text(values.first()), expected);
}

void tst_LegacyImport::summaryCountsWhatWasLeftOut()
{
    const ImportSummary &s = m_result.summary;
    QCOMPARE(s.placementsWithoutItem, 1);
    QCOMPARE(s.placementsWithoutTemplate, 0);
    QCOMPARE(s.placementsTwice, 0);
    QCOMPARE(s.clipboardWithoutItem, 1);
    // Pairs copied as they were.
    QCOMPARE(s.picturesCopied, 52);
    // Items 10 and 29 had one picture of the pair made from the other.
    QCOMPARE(s.madeWhole, (QVector<qint32>{10, 29}));
    QCOMPARE(s.withoutPictures, (QVector<qint32>{6, 14, 24, 36, 52, 65}));
    QVERIFY(s.unreadable.isEmpty());
    QCOMPARE(s.strayPictureFiles, 2); // both files of deleted item 57
    // oneLine must be a single line holding every part below.
    const QString line = s.oneLine();
    QVERIFY(!line.contains(QLatin1Char('\n')));
    for (const char *part :
         {"13 categories", "60 items", "8 clients", "6 templates", "55 placements",
          "4 print styles", "4 clipboard entries", "52 pairs copied",
          "2 made whole from the other picture (10, 29)",
          "6 items without pictures (6, 14, 24, 36, 52, 65)", "1 placement naming a deleted item",
          "1 clipboard entry naming a deleted item", "2 picture files of no item"})
        QVERIFY2(line.contains(QString::fromUtf8(part)), part);
}

void tst_LegacyImport::pictures_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("large"); // "copied", "made", "none"; or "as N": copied like item N
    QTest::addColumn<QString>("small");

    QTest::newRow("a whole pair") << 1 << "copied"
                                  << "copied";
    QTest::newRow("small missing: made from the large") << 10 << "copied"
                                                        << "made";
    QTest::newRow("large of zero bytes: made from the small") << 29 << "made"
                                                              << "copied";
    QTest::newRow("a large of 306 pixels") << 33 << "copied"
                                           << "copied";
    QTest::newRow("a 24-bit large") << 56 << "copied"
                                    << "copied";
    QTest::newRow("a pasted copy's pair") << 66 << "as 19"
                                          << "as 19";
    QTest::newRow("an item without pictures") << 6 << "none"
                                              << "none";
    QTest::newRow("a deleted item's pair is not copied") << 57 << "none"
                                                         << "none";
}

void tst_LegacyImport::pictures()
{
    QFETCH(int, id);
    QFETCH(QString, large);
    QFETCH(QString, small);
    // Each item's pictures are stored as <id>.tu in bPicture and sPicture.
    const QString name = QStringLiteral("%1.tu").arg(id);
    const LegacyImport::Options o = options();
    // check tests one side of an item's pair. The side must be: missing for "none"; byte-equal to
    // the source for "copied"; byte-equal to item N's file for "as N"; or, for "made", drawn from
    // the other side.
    const auto check = [&](const QString &folder, const QString &kind, const QString &other) {
        const QString imported = QDir(m_target).filePath(folder + QLatin1Char('/') + name);
        const QString source = QDir(kFixture).filePath(folder + QLatin1Char('/') + name);
        if (kind == QLatin1String("none")) {
            QVERIFY(!QFileInfo::exists(imported));
        } else if (kind == QLatin1String("copied")) {
            QCOMPARE(fileBytes(imported), fileBytes(source));
        } else if (kind.startsWith(QLatin1String("as "))) {
            QCOMPARE(fileBytes(imported), fileBytes(QDir(kFixture).filePath(
                                              folder + QStringLiteral("/%1.tu").arg(kind.mid(3)))));
        } else {
            // Drawn from the readable side by the program's own thumbnail rules, stored as BMP.
            const QImage from(QDir(kFixture).filePath(other + QLatin1Char('/') + name));
            QVERIFY(!from.isNull());
            // The small side is drawn at Thumbnail::kSmallNominal with the small colours, the
            // large at Options::largeSide with the large colours.
            const bool isSmall = folder == QLatin1String("sPicture");
            const QImage want =
                mDrawThumbnail(from, isSmall, isSmall ? Thumbnail::kSmallNominal : o.largeSide,
                               isSmall ? o.smallColours : o.largeColours);
            QImageReader reader(imported);
            // Made pictures must be BMP, whatever the source's format.
            QCOMPARE(reader.format(), QByteArray("bmp"));
            const QImage made = reader.read();
            QCOMPARE(made.size(), want.size());
            QCOMPARE(made.convertToFormat(QImage::Format_RGB32), want);
        }
    };
    // The large side is checked with the small as its source, and the other way round.
    check(QStringLiteral("bPicture"), large, QStringLiteral("sPicture"));
    check(QStringLiteral("sPicture"), small, QStringLiteral("bPicture"));
}

// The imported file is a catalogue as the program makes one: the same tables, indexes and view.
void tst_LegacyImport::sameSchemaAsANewCatalogue()
{
    // A catalogue freshly made in an empty folder gives the reference schema.
    QTemporaryDir fresh;
    DataFolder::setPath(fresh.path());
    QString error;
    QVERIFY2(Database::open(&error), qPrintable(error));
    // Every entry with its SQL text, sorted by name, so any difference in a table, index or view
    // shows.
    const QString schema = QStringLiteral(
        "select type || ' ' || name || ' ' || coalesce(sql, '') from sqlite_master order by name");
    QStringList made;
    QSqlQuery q(Database::connection());
    QVERIFY(q.exec(schema));
    while (q.next())
        made << q.value(0).toString();
    q.finish();
    Database::close();
    QStringList importedSchema;
    for (const QVariant &v : column(schema))
        importedSchema << v.toString();
    QCOMPARE(importedSchema, made);
}

void tst_LegacyImport::refusedOrFailedLeavesTargetAsItWas_data()
{
    QTest::addColumn<QString>("source");  // what lies in the earlier version's folder
    QTest::addColumn<int>("targetItems"); // -1: no target folder yet
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("message");

    const int refused = int(LegacyImport::Outcome::Refused);
    const int failed = int(LegacyImport::Outcome::Failed);
    // One item in the target is enough for a refusal.
    QTest::newRow("a target with items")
        << "fixture" << 1 << refused << "already holds a catalogue";
    QTest::newRow("a folder without DB.MDB")
        << "nothing" << 0 << refused << "There is no DB.MDB in";
    QTest::newRow("a text file named DB.MDB")
        << "text" << 0 << failed << "is not a catalogue file of the earlier version";
    // A catalogue file of this program, under the old file name, is not taken for the earlier
    // version's file; no target folder exists beforehand.
    QTest::newRow("a KELSAR catalogue named DB.MDB")
        << "sqlite" << -1 << failed << "is not a catalogue file of the earlier version";
    QTest::newRow("an empty DB.MDB")
        << "empty" << 0 << failed << "is not a catalogue file of the earlier version";
    // Only the first two fifths of the file remain.
    QTest::newRow("a truncated copy") << "truncated" << 0 << failed << "is damaged or incomplete";
    // The last 16 blocks of 4096 bytes are cut off.
    QTest::newRow("a copy cut at a page")
        << "cut at a page" << -1 << failed << "is damaged or incomplete";
    QTest::newRow("a copy with a damaged page map")
        << "page map" << 0 << failed << "is damaged or incomplete";
    QTest::newRow("a copy libmdb complains about")
        << "property record" << 0 << failed << "is damaged or incomplete";
}

void tst_LegacyImport::refusedOrFailedLeavesTargetAsItWas()
{
    QFETCH(QString, source);
    QFETCH(int, targetItems);
    QFETCH(int, outcome);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString from = dir.filePath(QStringLiteral("old"));
    const QString file = QDir(from).filePath(QStringLiteral("DB.MDB"));
    // The fixture is copied, so its DB.MDB can be replaced without touching the original.
    QVERIFY(copyFolder(kFixture, from));
    QByteArray bytes = fileBytes(file);
    // The file is removed first, so "nothing" leaves the folder without DB.MDB and every other
    // case writes it anew.
    QFile::remove(file);
    // Each source name turns the copied bytes into one kind of bad file: text, empty, truncated,
    // cut short by whole blocks, or with single bytes overwritten at fixed offsets, each pair
    // giving the offset and the byte written there.
    if (source == QLatin1String("text"))
        bytes = "These are not the data you are looking for.\r\n";
    else if (source == QLatin1String("empty"))
        bytes.clear();
    else if (source == QLatin1String("truncated"))
        bytes.truncate(bytes.size() * 2 / 5);
    else if (source == QLatin1String("cut at a page"))
        bytes.truncate(bytes.size() - 16 * 4096);
    else if (source == QLatin1String("page map")) {
        // Four bytes of random damage that made libmdb crash before the page map was checked.
        for (const auto &change : {qMakePair(27267, 0252), qMakePair(98359, 0233),
                                   qMakePair(253855, 0332), qMakePair(271622, 0200)})
            bytes[change.first] = char(change.second);
    } else if (source == QLatin1String("property record")) {
        // Random damage that libmdb reads through, saying on stderr that pages are odd.
        for (const auto &change :
             {qMakePair(12541, 0356), qMakePair(57698, 0254), qMakePair(69385, 062),
              qMakePair(77432, 06), qMakePair(94887, 074), qMakePair(97585, 052),
              qMakePair(98029, 0100), qMakePair(103998, 0260), qMakePair(125405, 0326),
              qMakePair(182577, 040), qMakePair(218101, 0216), qMakePair(234052, 0372),
              qMakePair(247165, 0374), qMakePair(249227, 0205), qMakePair(290185, 055),
              qMakePair(294547, 0371)})
            bytes[change.first] = char(change.second);
    }
    // "sqlite" copies a catalogue this program made; "nothing" writes no DB.MDB at all.
    if (source == QLatin1String("sqlite")) {
        makeCatalogue(from + QStringLiteral("-kelsar"), 0);
        QVERIFY(QFile::copy(Database::fileName(from + QStringLiteral("-kelsar")), file));
    } else if (source != QLatin1String("nothing")) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    const QString target = dir.filePath(QStringLiteral("data"));
    if (targetItems >= 0)
        makeCatalogue(target, targetItems);
    // A missing target's snapshot is empty, and it must still be empty after.
    const auto before = snapshot(target);
    const LegacyImport::Result result = LegacyImport::run(from, target, options());
    QCOMPARE(int(result.outcome), outcome);
    QVERIFY2(result.message.contains(message), qPrintable(result.message));
    // Messages are single lines.
    QVERIFY2(!result.message.contains(QLatin1Char('\n')), qPrintable(result.message));
    QCOMPARE(snapshot(target), before);
    // A target that did not exist is not created by a refused or failed import.
    QCOMPARE(QFileInfo::exists(target), targetItems >= 0);
    QCOMPARE(besideTarget(target), QStringList());
}

void tst_LegacyImport::troubledReaderIsADamagedFile_data()
{
    QTest::addColumn<QString>("script"); // stands in for the reading child
    QTest::newRow("it crashes") << "kill -SEGV $$";
    QTest::newRow("it hangs") << "exec sleep 30";
    QTest::newRow("libmdb complains on stderr") << "echo 'page 12 is odd' >&2; exit 0";
    QTest::newRow("it ends without a result") << "exit 0";
    // Reports progress, writes a partial DB.MDB into the folder given as its third argument, then
    // kills itself, leaving a half-written result to be refused.
    QTest::newRow("it is killed half way through")
        << "echo 'progress\ttblItem\t0\t60' && echo partial > \"$3/DB.MDB\" && kill -KILL $$";
}

// libmdb reads a damaged file in a child: whatever becomes of the child, nothing is imported.
void tst_LegacyImport::troubledReaderIsADamagedFile()
{
    QFETCH(QString, script);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("data"));
    LegacyImport::Options o = options();
    o.readerProgram = QStringLiteral("/bin/sh");
    // With sh -c, the argument after the script becomes $0, so "reader" is $0 and any arguments
    // the import appends follow as $1 onward. The trailing # comment means the script uses them
    // only when it names one, as the half-way case does with $3.
    o.readerArguments = {QStringLiteral("-c"), script + QStringLiteral(" # $1 $2 $3"),
                         QStringLiteral("reader")};
    // A reader silent for 500 ms is given up on, so the 30 second sleep ends within the 10 second
    // bound below.
    o.stallMilliseconds = 500;
    QElapsedTimer timer;
    timer.start();
    const LegacyImport::Result result = LegacyImport::run(kFixture, target, o);
    QVERIFY(timer.elapsed() < 10000);
    QCOMPARE(int(result.outcome), int(LegacyImport::Outcome::Failed));
    // Either wording counts as the damaged-file outcome here.
    QVERIFY2(result.message.contains(QLatin1String("damaged or incomplete")) ||
                 result.message.contains(QLatin1String("could not be written")),
             qPrintable(result.message));
    // No target is left, since none existed before.
    QVERIFY(!QFileInfo::exists(target));
    QCOMPARE(besideTarget(target), QStringList());
}

void tst_LegacyImport::cancelImportsNothing_data()
{
    QTest::addColumn<QString>("reader"); // a script standing in for the reading child, or ""
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("done");
    const int reading = int(LegacyImport::Step::Reading);
    const int pictures = int(LegacyImport::Step::Pictures);
    // The script reports 256 of 20000 items read, then sleeps; cancelling at that report must end
    // it long before the sleep does.
    QTest::newRow("while the file is read")
        << "echo 'progress\ttblItem\t256\t20000'; exec sleep 30" << reading << "tblItem" << 256;
    // The real reader, cancelled at its first Reading report.
    QTest::newRow("at the first report") << "" << reading << "" << 0;
    // The real reader, cancelled once the Pictures step reports 32 done.
    QTest::newRow("copying pictures") << "" << pictures << "" << 32;
    QTest::newRow("at the last picture") << "" << pictures << "" << 60;
}

void tst_LegacyImport::cancelImportsNothing()
{
    QFETCH(QString, reader);
    QFETCH(int, kind);
    QFETCH(QString, table);
    QFETCH(int, done);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("data"));
    makeCatalogue(target, 0);
    const auto before = snapshot(target);
    LegacyImport::Options o = options();
    if (!reader.isEmpty()) {
        o.readerProgram = QStringLiteral("/bin/sh");
        o.readerArguments = {QStringLiteral("-c"), reader, QStringLiteral("reader")};
    }
    QElapsedTimer timer;
    timer.start();
    // The callback returns false, meaning cancel, at the first step of the chosen kind that has
    // reached done and, when a table is given, is about that table.
    const LegacyImport::Result result =
        LegacyImport::run(kFixture, target, o, [&](const LegacyImport::Step &step) {
            return !(int(step.kind) == kind && step.done >= done &&
                     (table.isEmpty() || step.table == table));
        });
    QCOMPARE(int(result.outcome), int(LegacyImport::Outcome::Cancelled));
    QVERIFY(timer.elapsed() < 10000);
    // A cancel at any of these points leaves the empty catalogue exactly as it was.
    QCOMPARE(snapshot(target), before);
    QCOMPARE(besideTarget(target), QStringList());
}

// An empty catalogue (no items, clients or templates) may be imported into: it is replaced whole,
// picture files that lay about in it go, and what else the user keeps in the folder stays.
void tst_LegacyImport::intoAnEmptyCatalogueKeepsTheUsersFiles()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("data"));
    makeCatalogue(target, 0);
    // A stray picture for item 5 in the empty catalogue must be replaced by the fixture's own
    // 5.tu.
    QFile stray(QDir(target).filePath(QStringLiteral("bPicture/5.tu")));
    QVERIFY(stray.open(QIODevice::WriteOnly));
    stray.write("left over from before");
    stray.close();

    const LegacyImport::Result result = LegacyImport::run(kFixture, target, options());
    QVERIFY2(result.outcome == LegacyImport::Outcome::Imported, qPrintable(result.message));
    QCOMPARE(fileBytes(QDir(target).filePath(QStringLiteral("notes.txt"))),
             QByteArray("the user's own file\n"));
    QCOMPARE(fileBytes(QDir(target).filePath(QStringLiteral("bPicture/5.tu"))),
             fileBytes(QDir(kFixture).filePath(QStringLiteral("bPicture/5.tu"))));
    // Apart from notes.txt, the target matches the shared import file for file.
    auto files = snapshot(target);
    files.remove(QStringLiteral("notes.txt"));
    QCOMPARE(files, snapshot(m_target));
    QCOMPARE(besideTarget(target), QStringList());
}

void tst_LegacyImport::neverIntoTheOpenCatalogue()
{
    CatalogueFixture f; // open, and still empty
    const auto before = snapshot(f.folder());
    const LegacyImport::Result result = LegacyImport::run(kFixture, f.folder(), options());
    QCOMPARE(int(result.outcome), int(LegacyImport::Outcome::Refused));
    QVERIFY2(result.message.contains(QLatin1String("is the catalogue in use")),
             qPrintable(result.message));
    QCOMPARE(snapshot(f.folder()), before);
}

// A running import's lock refuses a second import; a lock file left naming nobody, by an import
// killed the moment it created it, does not refuse the imports after it.
void tst_LegacyImport::anotherImportsLock()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("data"));
    // The lock besideTarget would find for a target named data.
    const QString lockPath = dir.filePath(QStringLiteral(".data.kelsar-import.lock"));
    {
        // Holding the lock stands for an import in progress; leaving the block releases it.
        QLockFile running(lockPath);
        QVERIFY(running.tryLock(0));
        const LegacyImport::Result result = LegacyImport::run(kFixture, target, options());
        QCOMPARE(int(result.outcome), int(LegacyImport::Outcome::Refused));
        QVERIFY2(result.message.contains(QLatin1String("Another import")),
                 qPrintable(result.message));
        // The refused import did not create the target.
        QVERIFY(!QFileInfo::exists(target));
    }
    // An empty lock file, as an import killed right after creating it would leave.
    QFile empty(lockPath);
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    const LegacyImport::Result result = LegacyImport::run(kFixture, target, options());
    QVERIFY2(result.outcome == LegacyImport::Outcome::Imported, qPrintable(result.message));
    // The stale lock is gone afterwards.
    QCOMPARE(besideTarget(target), QStringList());
}

// The real program killed while it imports, at moments spread over the whole import: the target
// is then either as it was or the whole imported catalogue, and the next import goes through.
void tst_LegacyImport::killedAtAnyMomentLeavesWholeOrNothing()
{
    // Starts the real program with --data-dir and --import-legacy on the fixture, and returns
    // whether it started.
    const auto importInto = [](const QString &target, QProcess *process) {
        process->start(
            QStringLiteral(KELSAR_EXECUTABLE),
            {QStringLiteral("--data-dir"), target, QStringLiteral("--import-legacy"), kFixture});
        return process->waitForStarted();
    };
    // How long an import takes here, to spread the kills over it.
    QTemporaryDir timing;
    QElapsedTimer timer;
    timer.start();
    QProcess first;
    QVERIFY(importInto(timing.filePath(QStringLiteral("data")), &first));
    // An uninterrupted import, allowed up to a minute, gives both its duration and the snapshot of
    // a whole import.
    QVERIFY(first.waitForFinished(60000));
    QCOMPARE(first.exitCode(), 0);
    const int duration = int(timer.elapsed());
    const auto whole = snapshot(timing.filePath(QStringLiteral("data")));

    int untouched = 0;
    int imported = 0;
    // 24 runs; the last 4 are not killed.
    const int runs = 24;
    for (int run = 0; run < runs; ++run) {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("data"));
        // Half of the runs into a folder with an empty catalogue, half into none.
        if (run % 2)
            makeCatalogue(target, 0);
        const auto before = snapshot(target);
        QProcess process;
        QVERIFY(importInto(target, &process));
        // The last runs are not killed: the import as a whole is what "whole" means.
        process.waitForFinished(run < runs - 4 ? duration * run / (runs - 4) : 60000);
        // Run r below 20 had duration × r / 20 ms before this kill: run 0 none, run 10 half the
        // import. On a run already finished, the kill does nothing.
        process.kill();
        process.waitForFinished();
        QTest::qWait(20); // the reading child dies with it

        auto now = snapshot(target);
        // asBefore is taken before notes.txt is dropped, so the user's file counts toward "as
        // before".
        const bool asBefore = now == before;
        now.remove(QStringLiteral("notes.txt"));
        // Killed right after the rename, the staging folder's empty mark stays with it.
        now.remove(QStringLiteral(".kelsar-import"));
        // whole has no notes.txt, so it is removed from now before this comparison.
        const bool isWhole = now == whole;
        QVERIFY2(asBefore || isWhole,
                 qPrintable(QStringLiteral("run %1: a half catalogue").arg(run)));
        (asBefore ? untouched : imported) += 1;
        if (asBefore && !besideTarget(target).isEmpty()) {
            // The program started on the target now finds it as it was, whatever lies beside.
            QString error;
            QVERIFY2(DataFolder::use(target, &error), qPrintable(error));
            QSqlQuery q(Database::connection());
            QVERIFY(q.exec(QStringLiteral("select count(*) from tblItem")) && q.next());
            QCOMPARE(q.value(0).toInt(), 0);
            q.finish();
            Database::close();
        }

        // The next import clears what the killed one left beside the target.
        const LegacyImport::Result again = LegacyImport::run(kFixture, target, options());
        // A whole import is a catalogue with items, so the next import is refused; otherwise it
        // goes through.
        QVERIFY2(again.outcome ==
                     (isWhole ? LegacyImport::Outcome::Refused : LegacyImport::Outcome::Imported),
                 qPrintable(QStringLiteral("run %1: %2").arg(run).arg(again.message)));
        QVERIFY2(besideTarget(target).isEmpty(),
                 qPrintable(QStringLiteral("run %1 left %2 beside the target")
                                .arg(run)
                                .arg(besideTarget(target).join(QStringLiteral(", ")))));
    }
    qInfo("%d kills left the target as it was, %d after the import was in place", untouched,
          imported);
    // Both counts above zero show that kills fell both before and after the import took its place.
    QVERIFY(untouched > 0);
    QVERIFY(imported > 0);
}

QTEST_MAIN(tst_LegacyImport)
#include "tst_legacyimport.moc"
