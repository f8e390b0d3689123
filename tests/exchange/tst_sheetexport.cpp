/*
 * Exports a fixture catalogue's items and clients through SheetExport, then checks either the
 * exact bytes or the parsed result. Each test builds its own CatalogueFixture and writes into that
 * fixture's folder. The CSV tests read the file back with QFile and Csv::parse. The XLSX test
 * reads it with a Python openpyxl script run as a child process. The last test drives exportItems
 * into a full disk, a cancelling progress callback, a missing folder and an unknown ending. It
 * requires that an earlier file of the same name stays unchanged and that nothing else is left
 * beside it.
 */
#include "core/ListStatements.h"
#include "exchange/Csv.h"
#include "exchange/SheetExport.h"
#include "support/CatalogueFixture.h"
#include "support/FullDisk.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

// Spreadsheets out: the listed items and the clients as CSV and XLSX, whole or not at all.
class tst_SheetExport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs these slots in the order declared. Each one builds a fresh fixture, so no
    // catalogue state carries over from one to the next.
    void csvIsBomCrLfAndQuotedAsRfc4180();
    void templateListKeepsItsOrder();
    void xlsxOpensInAnotherReaderWithPictures();
    void clientsExport();
    // Feeds failedExportLeavesNoFile one row per failure kind; the name and how columns are read
    // there with QFETCH.
    void failedExportLeavesNoFile_data();
    void failedExportLeavesNoFile();
};

namespace
{

// The system's Python first: python3-openpyxl is installed for it, not for one a user put first
// on the path.
QString python()
{
    // The /usr/bin lookup comes first and the plain PATH lookup is the fallback. If both come back
    // empty, the XLSX test skips instead of failing.
    const QString system =
        QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    return !system.isEmpty() ? system : QStandardPaths::findExecutable(QStringLiteral("python3"));
}

} // namespace

// A single item carries every CSV hazard: a comma in the code, double quotes in the spec and a
// line break in the note. The expected row therefore shows a field quoted only where it holds one
// of these.
void tst_SheetExport::csvIsBomCrLfAndQuotedAsRfc4180()
{
    CatalogueFixture f;
    // A two-level category, so the first column must read parent/child joined by a slash.
    const qint32 pens =
        f.addCategory(f.addCategory(1, QStringLiteral("文具")), QStringLiteral("钢笔"));
    const qint32 id = f.addItem(pens, QStringLiteral("英雄 616"));
    // Raw SQL puts the awkward values straight into the stored row before the export reads it.
    f.exec(QStringLiteral("update tblItem set item_code='A,1', item_spec=?, item_price='12.50', "
                          "item_annotate=? where item_id=?"),
           {QStringLiteral("say \"hi\""), QStringLiteral("line one\nline two"), id});
    const QString file = f.folder() + QStringLiteral("/out.csv");
    const SheetExport::Result r =
        SheetExport::exportItems(ListStatements::categoryItems(pens), file);
    QVERIFY2(r.written, qPrintable(r.error));
    QCOMPARE(r.rows, 1);

    QFile in(file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    // The whole file is compared, which fixes the byte order mark, the header texts, the column
    // order and the CRLF record ends. The line break inside the quoted note stays a bare LF. Unit,
    // weight, colour, face and stuff are empty, so they appear as nothing between commas.
    const QByteArray expected =
        "\xEF\xBB\xBF"
        "Cat.:,No.:,Name:,Price:,Unit:,Weight:,Spec.:,Color:,Face:,Stuff:,Note:,Create Date:,"
        "Modify Date:\r\n" +
        QStringLiteral("文具/钢笔,\"A,1\",英雄 616,12.50,,,\"say \"\"hi\"\"\",,,,\"line one\nline "
                       "two\",2026-03-14,2026-03-14\r\n")
            .toUtf8();
    QCOMPARE(bytes, expected);
}

// The items are created first, second, third but placed second, third, first. The export must
// follow the placing order, not the id order.
void tst_SheetExport::templateListKeepsItsOrder()
{
    CatalogueFixture f;
    const qint32 cat = f.addCategory(1, QStringLiteral("A"));
    const qint32 first = f.addItem(cat, QStringLiteral("first"));
    const qint32 second = f.addItem(cat, QStringLiteral("second"));
    const qint32 third = f.addItem(cat, QStringLiteral("third"));
    const qint32 tpl = f.addTemplate(f.addClient(QStringLiteral("ACME")), 1);
    f.placeItem(tpl, second);
    f.placeItem(tpl, third);
    f.placeItem(tpl, first);
    const QString file = f.folder() + QStringLiteral("/t.csv");
    QVERIFY(SheetExport::exportItems(SheetExport::listedItems(ListStatements::templateItems(tpl),
                                                              QStringLiteral("Template"), tpl),
                                     file)
                .written);
    QFile in(file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    // The file is read back through the project's own CSV reader. mid(1) drops the header record,
    // and field 2 is the Name column of the header checked above.
    const QVector<Csv::Record> records =
        Csv::parse(Csv::decode(in.readAll(), Csv::Encoding::Utf8).text, nullptr);
    QStringList names;
    for (const Csv::Record &r : records.mid(1))
        names << r.fields.at(2);
    QCOMPARE(names, QStringList({"second", "third", "first"}));
}

// An independent reader checks the workbook. openpyxl opens it, and the number of xl/media entries
// in the zip counts the embedded pictures.
void tst_SheetExport::xlsxOpensInAnotherReaderWithPictures()
{
    if (python().isEmpty())
        QSKIP("python3 is not installed (scripts/deps.sh installs it with python3-openpyxl)");
    CatalogueFixture f;
    const qint32 cat = f.addCategory(1, QStringLiteral("文具"));
    f.addItem(cat, QStringLiteral("铅笔"), true, Qt::blue);
    // This item has no picture, so only two of the three items give a media entry, and its row
    // height comes from text alone.
    const qint32 second = f.addItem(cat, QStringLiteral("no picture"));
    const qint32 third = f.addItem(cat, QStringLiteral("橡皮"), true, Qt::green);
    f.exec(QStringLiteral("update tblItem set item_annotate=? where item_id=?"),
           {QStringLiteral("a \"quoted\", multi\nline note"), third});
    // 39 narrow characters take three lines of a 16-character column.
    f.exec(QStringLiteral("update tblItem set item_spec=? where item_id=?"),
           {QStringLiteral("stainless steel, brushed, 1.2 mm thick."), second});
    const QString file = f.folder() + QStringLiteral("/out.xlsx");
    const SheetExport::Result r = SheetExport::exportItems(ListStatements::allItems(), file);
    QVERIFY2(r.written, qPrintable(r.error));

    // The script prints a single JSON object. A missing openpyxl prints a skip key and exits with
    // 0, so the test skips. Empty cells become empty strings so that the column indexes below stay
    // aligned.
    QProcess reader;
    reader.start(python(), {QStringLiteral("-c"), QStringLiteral(R"(
import json, sys, zipfile
try:
    import openpyxl
except ImportError:
    print(json.dumps({"skip": "python3-openpyxl is not installed"})); sys.exit(0)
book = openpyxl.load_workbook(sys.argv[1])
rows = [[("" if v is None else v) for v in row] for row in book.active.iter_rows(values_only=True)]
media = [n for n in zipfile.ZipFile(sys.argv[1]).namelist() if n.startswith("xl/media/")]
heights = [book.active.row_dimensions[r].height or 0 for r in range(1, len(rows) + 1)]
print(json.dumps({"rows": rows, "media": len(media), "heights": heights}, ensure_ascii=False))
)"),
                            file});
    // Allows the interpreter up to sixty seconds to start and load the workbook.
    QVERIFY(reader.waitForFinished(60000));
    QCOMPARE(reader.exitCode(), 0);
    const QJsonObject answer = QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
    if (answer.contains(QStringLiteral("skip")))
        QSKIP(qPrintable(answer.value(QStringLiteral("skip")).toString()));
    const QJsonArray rows = answer.value(QStringLiteral("rows")).toArray();
    // Four rows: the header plus three items. Column 13 is the Picture column, which the CSV
    // header does not have.
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows.at(0).toArray().at(1).toString(), QStringLiteral("No.:"));
    QCOMPARE(rows.at(0).toArray().at(13).toString(), QStringLiteral("Picture"));
    // Row 1 is the first item, and a single-level category shows only its own name.
    QCOMPARE(rows.at(1).toArray().at(0).toString(), QStringLiteral("文具"));
    QCOMPARE(rows.at(1).toArray().at(2).toString(), QStringLiteral("铅笔"));
    QCOMPARE(rows.at(3).toArray().at(10).toString(),
             QStringLiteral("a \"quoted\", multi\nline note"));
    QCOMPARE(answer.value(QStringLiteral("media")).toInt(), 2);
    // Rows as tall as their texts and pictures need, so that nothing runs over the next row: the
    // header and a one-line row keep the default height.
    const QJsonArray heights = answer.value(QStringLiteral("heights")).toArray();
    // The script maps a height of None (none set) to 0, so 0.0 means the row keeps the default
    // height.
    QCOMPARE(heights.at(0).toDouble(), 0.0);
    QCOMPARE(heights.at(1).toDouble(), 52.0); // a picture
    // The 39-character spec needs three lines in its 16-character column, which gives 45 points,
    // that is 15 per line.
    QCOMPARE(heights.at(2).toDouble(), 45.0); // three lines of text, no picture
    QCOMPARE(heights.at(3).toDouble(), 52.0); // a picture beside a two-line note
}

// A client name holding a comma and CJK text must come back as one field after parsing.
void tst_SheetExport::clientsExport()
{
    CatalogueFixture f;
    const qint32 id = f.addClient(QStringLiteral("上海, 有限公司"));
    f.exec(QStringLiteral("update tblClient set clt_email='a@b.cn' where clt_id=?"), {id});
    const QString file = f.folder() + QStringLiteral("/c.csv");
    QVERIFY(SheetExport::exportClients(file).written);
    QFile in(file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    const QVector<Csv::Record> records =
        Csv::parse(Csv::decode(in.readAll(), Csv::Encoding::Utf8).text, nullptr);
    QCOMPARE(records.size(), 2);
    QCOMPARE(records.at(0).fields.at(1), QStringLiteral("Client Name"));
    // In this export, field 0 is the client id, field 1 the name and field 8 the email.
    QCOMPARE(records.at(1).fields.at(0), QString::number(id));
    QCOMPARE(records.at(1).fields.at(1), QStringLiteral("上海, 有限公司"));
    QCOMPARE(records.at(1).fields.at(8), QStringLiteral("a@b.cn"));
}

void tst_SheetExport::failedExportLeavesNoFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("how");
    // Each row gives an output name and a failure kind. The kind folder points into a subfolder
    // that does not exist; ending uses a suffix that is neither csv nor xlsx.
    QTest::newRow("csv, disk full") << "out.csv"
                                    << "full";
    QTest::newRow("xlsx, disk full") << "out.xlsx"
                                     << "full";
    QTest::newRow("csv, cancelled") << "out.csv"
                                    << "cancel";
    QTest::newRow("xlsx, cancelled") << "out.xlsx"
                                     << "cancel";
    QTest::newRow("csv, no such folder") << "missing/out.csv"
                                         << "folder";
    QTest::newRow("other ending") << "out.txt"
                                  << "ending";
}

void tst_SheetExport::failedExportLeavesNoFile()
{
    QFETCH(QString, name);
    QFETCH(QString, how);
    CatalogueFixture f;
    const qint32 cat = f.addCategory(1, QStringLiteral("A"));
    // Creates 120 items; every 40th (ids 0, 40 and 80 by index) gets a picture. That gives the
    // callback room to stop at 100 and gives FullDisk enough data to matter.
    for (int i = 0; i < 120; ++i)
        f.addItem(cat, QStringLiteral("item %1 with a name").arg(i), i % 40 == 0);
    const QString file = f.folder() + QLatin1Char('/') + name;
    // An earlier file of that name stays as it was.
    const bool earlier = how != QLatin1String("folder");
    if (earlier) {
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("earlier");
    }
    SheetExport::Result r;
    // FullDisk is scoped to this block, so it surrounds the export call and nothing else.
    if (how == QLatin1String("full")) {
        FullDisk full(4096);
        r = SheetExport::exportItems(ListStatements::allItems(), file);
    } else if (how == QLatin1String("cancel")) {
        // The callback returns false once done reaches 100, and the result must then report the
        // export as cancelled.
        r = SheetExport::exportItems(ListStatements::allItems(), file,
                                     [](int done, int) { return done < 100; });
        QVERIFY(r.cancelled);
    } else {
        r = SheetExport::exportItems(ListStatements::allItems(), file);
    }
    QVERIFY(!r.written);
    // Only a cancel leaves error empty; every other failure must carry a message.
    QCOMPARE(r.error.isEmpty(), how == QLatin1String("cancel"));
    if (earlier) {
        QFile old(file);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("earlier"));
    } else {
        QVERIFY(!QFile::exists(file));
    }
    // Nothing half-written left beside it.
    QStringList left = QDir(f.folder()).entryList(QDir::Files | QDir::Hidden);
    left.removeAll(QStringLiteral("DB.MDB"));
    left.removeAll(name);
    QCOMPARE(left, QStringList());
}

QTEST_GUILESS_MAIN(tst_SheetExport)
#include "tst_sheetexport.moc"
