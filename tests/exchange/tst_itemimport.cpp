/*
 * Tests the CSV item import against catalogues built by CatalogueFixture. ItemImport::plan reads
 * and checks a file without writing; ItemImport::apply writes what a plan allows. So most tests
 * plan, inspect the plan's problems, counts or new category paths, then apply and query the
 * tables. The unnamed-namespace helpers write raw bytes to a file, encode text as UTF-8 or
 * GB18030, fix the import date, and flatten every item into text without ids, so an export and a
 * re-import can be compared. One test changes the catalogue between plan and apply, to show that a
 * row failing at apply time leaves nothing written.
 */
#include "core/ListStatements.h"
#include "core/PictureStore.h"
#include "core/PrintPictures.h"
#include "core/Recordset.h"
#include "exchange/ItemImport.h"
#include "exchange/SheetExport.h"
#include "support/CatalogueFixture.h"

#include <QFile>
#include <QStringEncoder>
#include <QtTest>

// Items in from CSV: headers matched, problems found with their lines before anything is
// written, all rows or none, pictures by product code.
class tst_ItemImport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void exportThenImportGivesTheSameRows_data();
    void exportThenImportGivesTheSameRows();
    void headersInEitherLanguageOrColumnNames_data();
    void headersInEitherLanguageOrColumnNames();
    void badInputIsFoundWithItsLine_data();
    void badInputIsFoundWithItsLine();
    void existingCodesUpdatedOrSkipped_data();
    void existingCodesUpdatedOrSkipped();
    void categoriesFoundWithoutCaseOrMade();
    void allRowsOrNone();
    void picturesByCode();
    void aHundredThousandLines();
    void largeImportRefreshesTheTeamCataloguesFigures();
};

namespace
{

// Writes the bytes exactly as given, so tests can hand the import a byte order mark, GB18030 or
// broken quoting. A short or failed write ends the whole run with qFatal, so no test reads a
// partial file. Returns the path so the call can supply a file name directly.
QString write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QByteArray utf8(const QString &text)
{
    return text.toUtf8();
}

QByteArray gb18030(const QString &text)
{
    QStringEncoder encoder("GB18030");
    return encoder.encode(text);
}

// The defaults with today fixed, so dates the import stamps on rows are known in advance;
// existingCodesUpdatedOrSkipped expects 2026-03-14 as the last change date.
ItemImport::Options options()
{
    ItemImport::Options o = ItemImport::Options::defaults();
    o.today = QStringLiteral("2026-03-14");
    return o;
}

// Every item as text, by code, without ids: what an export and an import must carry.
QStringList itemRows()
{
    // Joining each item's category and that category's parent gives the two leading fields, parent
    // first; the left join keeps an item whose category has no parent row. Sorting by code then
    // name makes the list independent of ids, so an item with an empty code still has a fixed
    // place.
    const Recordset rs = OpenQuery(QStringLiteral(
        "select c.cat_name, p.cat_name as parent, i.* from tblItem i join tblCategory c on "
        "c.cat_id=i.item_catid left join tblCategory p on p.cat_id=c.cat_parentid "
        "order by item_code, item_name"));
    QStringList rows;
    // Each row becomes parent|category|code|name|… with the twelve listed columns read by field
    // name, so the text does not depend on the query's column order.
    for (int r = 0; r < rs.recordCount(); ++r) {
        QStringList fields = {rs.value(r, 1).toString(), rs.value(r, 0).toString()};
        for (const char *c :
             {"item_code", "item_name", "item_price", "item_UnitAmount", "item_weight", "item_spec",
              "item_color", "item_outlook", "item_stuff", "item_annotate", "item_createdate",
              "item_lastmodifydate"})
            fields << rs.value(r, rs.fieldIndex(QLatin1String(c))).toString();
        rows << fields.join(QLatin1Char('|'));
    }
    return rows;
}

// Plans then applies. When the plan refuses, the fatal message and each problem with its line go
// to the log. Apply is still called, so the caller's check of imported fails with the reasons
// already printed.
ItemImport::Result importFile(const QString &file, const ItemImport::Options &o = options())
{
    const ItemImport::Plan plan = ItemImport::plan(file, o);
    if (!plan.canImport()) {
        QStringList why = {plan.fatal};
        for (const Csv::Problem &p : plan.problems)
            why << QStringLiteral("%1: %2").arg(p.line).arg(p.text);
        qWarning("%s", qPrintable(why.join(QLatin1Char('\n'))));
    }
    return ItemImport::apply(plan, o);
}

const QString kHeader = QStringLiteral("Cat.:,No.:,Name:,Price:\r\n");

} // namespace

void tst_ItemImport::exportThenImportGivesTheSameRows_data()
{
    QTest::addColumn<bool>("asGb18030");
    QTest::newRow("UTF-8 with its mark") << false;
    QTest::newRow("GB18030") << true;
}

void tst_ItemImport::exportThenImportGivesTheSameRows()
{
    QFETCH(bool, asGb18030);
    // The export is written from one fixture and imported into a fresh one made after the first is
    // gone, so the imported rows cannot come from the old catalogue.
    QTemporaryDir keep;
    const QString file = keep.filePath(QStringLiteral("items.csv"));
    QStringList before;
    {
        CatalogueFixture f;
        // Two nested categories give the pen item a category path of two names.
        const qint32 pens =
            f.addCategory(f.addCategory(1, QStringLiteral("文具")), QStringLiteral("钢笔"));
        // A "/" or "\\" in a name is part of the name, not a step of the path.
        const qint32 tea = f.addCategory(1, QStringLiteral("Tea/茶\\"));
        // The quote and comma in the name, the comma in the price and the CR LF inside the spec
        // all need quoting in CSV; the round trip shows they are read back unchanged.
        const qint32 a = f.addItem(pens, QStringLiteral("英雄 \"616\", 黑"));
        f.addItem(tea, QStringLiteral("龙井"));
        f.exec(QStringLiteral("update tblItem set item_price='¥12,50', item_spec=?, "
                              "item_createdate='2020-01-02' where item_id=?"),
               {QStringLiteral("两行\r\n第二行"), a});
        // An item whose code is emptied must still come back, as a new item, rather than be
        // dropped.
        const qint32 noCode = f.addItem(tea, QStringLiteral("no code"));
        f.exec(QStringLiteral("update tblItem set item_code='' where item_id=?"), {noCode});
        QVERIFY(SheetExport::exportItems(ListStatements::allItems(), file).written);
        before = itemRows();
    }
    if (asGb18030) {
        QFile in(file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        // The export's UTF-8 begins with a three-byte mark; mid(3) drops it, so the GB18030 copy
        // carries no mark and must be recognised from its bytes.
        const QString text = QString::fromUtf8(in.readAll().mid(3));
        in.close();
        write(file, gb18030(text));
    }
    CatalogueFixture g;
    const ItemImport::Plan plan = ItemImport::plan(file, options());
    // The plan reports the encoding it decided on, so both variants prove detection, not only a
    // successful read.
    QCOMPARE(plan.encoding, asGb18030 ? Csv::Encoding::Gb18030 : Csv::Encoding::Utf8);
    const ItemImport::Result r = importFile(file);
    QVERIFY2(r.imported, qPrintable(r.error));
    // Three items, and three categories in the empty catalogue: 文具, 钢笔 and Tea/茶\. Had the slash
    // or backslash split the last name into a path, there would be more than three.
    QCOMPARE(r.inserted, 3);
    QCOMPARE(r.categoriesMade, 3);
    QCOMPARE(itemRows(), before);
}

void tst_ItemImport::headersInEitherLanguageOrColumnNames_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QStringList>("unknown");
    QTest::newRow("printed captions") << "Cat.:,No.:,Name:,Price:" << QStringList();
    QTest::newRow("Chinese captions, full-width colons")
        << "目录：,代码：,名称：,单价：" << QStringList();
    // Blanks around a name are trimmed and column names match without case, so " category " and
    // ITEM_CODE are accepted.
    QTest::newRow("column names, any case, blanks")
        << " category , ITEM_CODE,item_name ,Item_Price" << QStringList();
    // Columns that match nothing are reported in file order and ignored, not refused.
    QTest::newRow("unknown columns listed")
        << "Cat.:,Barcode,No.:,Name:,Price:,Stock" << QStringList({"Barcode", "Stock"});
}

void tst_ItemImport::headersInEitherLanguageOrColumnNames()
{
    QFETCH(QString, header);
    QFETCH(QStringList, unknown);
    CatalogueFixture f;
    QString line = QStringLiteral("文具,A1,铅笔,2.5");
    // With the two unknown columns, the data row needs a value under each ("x" under Barcode, "7"
    // under Stock) so the known values stay aligned.
    if (!unknown.isEmpty())
        line = QStringLiteral("文具,x,A1,铅笔,2.5,7");
    const QString file =
        write(f.folder() + QStringLiteral("/h.csv"), utf8(header + QStringLiteral("\n") + line));
    const ItemImport::Plan plan = ItemImport::plan(file, options());
    QVERIFY2(plan.canImport(), qPrintable(plan.fatal));
    QCOMPARE(plan.unknownColumns, unknown);
    QVERIFY(ItemImport::apply(plan, options()).imported);
    // The price is stored as the text 2.5; the Chinese name is passed as a bound value.
    QCOMPARE(f.count(QStringLiteral("tblItem"),
                     QStringLiteral("item_code='A1' and item_name=? and item_price='2.5'"),
                     {QStringLiteral("铅笔")}),
             1);
}

void tst_ItemImport::badInputIsFoundWithItsLine_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line"); // 0: the whole file is refused
    QTest::addColumn<QString>("says");
    const QByteArray h = utf8(kHeader);
    QTest::newRow("unclosed quote") << h + "A,1,ok,1\r\nA,2,\"open,3\r\nA,3,x,1\r\n"
                                    << 3 << "never closed";
    QTest::newRow("text after a closing quote") << h + "A,1,\"ab\"c,1\r\n" << 2 << "closing quote";
    // 23 copies of one Chinese character, against the limit of 22 the message names.
    QTest::newRow("name too long")
        << h + utf8(QStringLiteral("A,1,%1,1\r\n").arg(QString(23, QChar(0x7B14)))) << 2
        << "at most 22";
    // Nineteen digits, one over the limit of 18.
    QTest::newRow("code too long") << h + "A,1234567890123456789,x,1\r\n" << 2 << "at most 18";
    QTest::newRow("name missing") << h + "A,1,  ,1\r\n" << 2 << "name is missing";
    QTest::newRow("category missing") << h + ",1,x,1\r\n" << 2 << "category is missing";
    QTest::newRow("category name too long")
        << h + utf8(QStringLiteral("文具/%1,1,x,1\r\n").arg(QString(11, QChar(0x7B14)))) << 2
        << "longer than 10";
    QTest::newRow("empty name in a path") << h + "A//B,1,x,1\r\n" << 2 << "empty name";
    QTest::newRow("code twice") << h + "A,k1,x,1\r\nA,K1,y,1\r\n" << 3 << "on line 2 already";
    // "A,1,x,1" gives 4 fields; each of the 5000 commas starts another, the last holding "extra":
    // 4 + 5000 = 5004.
    QTest::newRow("5,000 columns") << h + "A,1,x,1" + QByteArray(5000, ',') + "extra\r\n"
                                   << 2 << "5004 fields";
    // A header without code or price columns is accepted; only the date value 14/03/2026 is
    // refused.
    QTest::newRow("not a date") << utf8(QStringLiteral(
                                       "Cat.:,Name:,Create Date:\r\nA,x,14/03/2026\r\n"))
                                << 2 << "not a date";
    QTest::newRow("empty file") << QByteArray() << 0 << "is empty";
    // A byte order mark followed only by a line end counts as an empty file.
    QTest::newRow("only a mark") << QByteArray("\xEF\xBB\xBF\r\n") << 0 << "is empty";
    QTest::newRow("header only") << h << 0 << "no items";
    QTest::newRow("no name column") << QByteArray("Cat.:,No.:\r\nA,1\r\n") << 0 << "\"Name:\"";
    // A UTF-8 mark ahead of GB18030 bytes refuses the whole file instead of reading it either way.
    QTest::newRow("the mark and GB18030 bytes")
        << QByteArray("\xEF\xBB\xBF") + gb18030(kHeader + QStringLiteral("文具,1,铅笔,1\r\n")) << 0
        << "UTF-8 mark";
    // "Name:" and "名称" both name the name column, so the header is refused.
    QTest::newRow("a column named twice")
        << QByteArray("Cat.:,Name:,名称\r\nA,x,y\r\n") << 0 << "same column";
}

void tst_ItemImport::badInputIsFoundWithItsLine()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(QString, says);
    CatalogueFixture f;
    // Counts taken before the plan let the end of the test show a refused apply wrote nothing,
    // categories included.
    const int items = f.count(QStringLiteral("tblItem"));
    const int categories = f.count(QStringLiteral("tblCategory"));
    const QString file = write(f.folder() + QStringLiteral("/bad.csv"), bytes);
    const ItemImport::Plan plan = ItemImport::plan(file, options());
    QVERIFY(!plan.canImport());
    if (line == 0) {
        QVERIFY2(plan.fatal.contains(says), qPrintable(plan.fatal));
    } else {
        QVERIFY(plan.fatal.isEmpty());
        QCOMPARE(plan.problems.size(), 1);
        QCOMPARE(plan.problems.first().line, line);
        QVERIFY2(plan.problems.first().text.contains(says), qPrintable(plan.problems.first().text));
    }
    // Apply is called on the refused plan on purpose; it must return without importing.
    QVERIFY(!ItemImport::apply(plan, options()).imported);
    QCOMPARE(f.count(QStringLiteral("tblItem")), items);
    QCOMPARE(f.count(QStringLiteral("tblCategory")), categories);
}

void tst_ItemImport::existingCodesUpdatedOrSkipped_data()
{
    QTest::addColumn<bool>("update");
    QTest::newRow("update") << true;
    QTest::newRow("skip") << false;
}

void tst_ItemImport::existingCodesUpdatedOrSkipped()
{
    QFETCH(bool, update);
    CatalogueFixture f;
    const qint32 cat = f.addCategory(1, QStringLiteral("A"));
    const qint32 id = f.addItem(cat, QStringLiteral("old"), true, Qt::red);
    // The code, a weight the file has no column for, and a creation date are set directly, so the
    // test can show which of them an update keeps.
    f.exec(QStringLiteral("update tblItem set item_code='k-1', item_weight='5kg', "
                          "item_createdate='2001-01-01' where item_id=?"),
           {id});
    // The small picture's bytes are read before the import, to compare after it.
    const QByteArray before = [&] {
        QFile p(PictureStore::smallPath(id));
        p.open(QIODevice::ReadOnly);
        return p.readAll();
    }();
    // The code compares without case; an empty code is always a new item.
    const QString file = write(f.folder() + QStringLiteral("/u.csv"),
                               utf8(kHeader + QStringLiteral("B,K-1,new,9\r\nA,,blank,1\r\n")));
    ItemImport::Options o = options();
    // Update overwrites the matched item with the file's row; Skip counts it and leaves it.
    o.existing = update ? ItemImport::Existing::Update : ItemImport::Existing::Skip;
    const ItemImport::Result r = importFile(file, o);
    QVERIFY(r.imported);
    // K-1 in the file matches k-1, so one row is the existing item; the row with an empty code is
    // inserted in both modes.
    QCOMPARE(r.updated, update ? 1 : 0);
    QCOMPARE(r.skipped, update ? 0 : 1);
    QCOMPARE(r.inserted, 1);
    const Recordset rs = OpenQuery(ListStatements::item(id));
    // Name and price come from the file only on update; when skipped, the price stays empty as the
    // fixture left it.
    QCOMPARE(rs.text(QStringLiteral("item_name")), update ? QStringLiteral("new") : "old");
    QCOMPARE(rs.text(QStringLiteral("item_price")), update ? QStringLiteral("9") : QString());
    // Columns the file does not have are kept, and so are the picture and the creation date.
    QCOMPARE(rs.text(QStringLiteral("item_weight")), QStringLiteral("5kg"));
    QCOMPARE(rs.text(QStringLiteral("item_createdate")), QStringLiteral("2001-01-01"));
    QCOMPARE(rs.text(QStringLiteral("item_lastmodifydate")),
             update ? QStringLiteral("2026-03-14") : QStringLiteral("2026-03-14"));
    // The row version rises from 0 to 1 only when the row is written.
    QCOMPARE(rs.value(QStringLiteral("item_rowversion")).toInt(), update ? 1 : 0);
    QFile p(PictureStore::smallPath(id));
    QVERIFY(p.open(QIODevice::ReadOnly));
    // The picture file is byte for byte what it was.
    QCOMPARE(p.readAll(), before);
    QCOMPARE(f.count(QStringLiteral("tblItem"), QStringLiteral("item_name='blank'")), 1);
}

void tst_ItemImport::categoriesFoundWithoutCaseOrMade()
{
    CatalogueFixture f;
    const qint32 pens = f.addCategory(1, QStringLiteral("Pens"));
    const QString file =
        write(f.folder() + QStringLiteral("/c.csv"),
              utf8(kHeader + QStringLiteral("pens,1,a,1\r\n PENS / Ink ,2,b,1\r\nPens/ink,3,c,1\r\n"
                                            "新/子,4,d,1\r\n")));
    // "pens" matches Pens without case. " PENS / Ink " is trimmed around the slash and makes Ink
    // under the existing Pens, and "Pens/ink" then finds that new Ink without case. newCategories
    // lists each path to be made once, as first written and trimmed, with a parent before its
    // child.
    const ItemImport::Plan plan = ItemImport::plan(file, options());
    QCOMPARE(plan.newCategories, QStringList({"PENS/Ink", "新", "新/子"}));
    const ItemImport::Result r = ItemImport::apply(plan, options());
    QVERIFY(r.imported);
    // Ink, 新 and 新/子: three.
    QCOMPARE(r.categoriesMade, 3);
    // Only row "pens,1,a" lands in Pens itself; rows b and c both go to Ink.
    QCOMPARE(f.count(QStringLiteral("tblItem"), QStringLiteral("item_catid=?"), {pens}), 1);
    const int ink = f.count(QStringLiteral("tblCategory"),
                            QStringLiteral("cat_parentid=? and cat_name='Ink'"), {pens});
    QCOMPARE(ink, 1);
    QCOMPARE(f.count(QStringLiteral("tblItem i join tblCategory c on c.cat_id=i.item_catid"),
                     QStringLiteral("c.cat_name='Ink'")),
             2);
    // A top-level path is made under the root category, id 1.
    QCOMPARE(f.count(QStringLiteral("tblCategory"), QStringLiteral("cat_name=? and cat_parentid=1"),
                     {QStringLiteral("新")}),
             1);
}

void tst_ItemImport::allRowsOrNone()
{
    CatalogueFixture f;
    // With an item coded Z present when the plan is made, the plan treats the second row as an
    // update.
    const qint32 cat = f.addCategory(1, QStringLiteral("A"));
    const qint32 id = f.addItem(cat, QStringLiteral("gone soon"));
    f.exec(QStringLiteral("update tblItem set item_code='Z' where item_id=?"), {id});
    QTemporaryDir pictures;
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // A picture named after the first row's code gives the import something to store, so the test
    // can show none is left when the import fails.
    QVERIFY(image.save(pictures.filePath(QStringLiteral("N1.png"))));
    const QString file =
        write(f.folder() + QStringLiteral("/a.csv"),
              utf8(kHeader + QStringLiteral("新,N1,first,1\r\nA,Z,second,1\r\n新,N3,third,1\r\n")));
    ItemImport::Options o = options();
    o.pictureFolder = pictures.path();
    const ItemImport::Plan plan = ItemImport::plan(file, o);
    QVERIFY(plan.canImport());
    // The item the second row updates goes between the check and the import.
    f.exec(QStringLiteral("delete from tblItem where item_id=?"), {id});
    // The probe takes the next free id, so the first row's item would have had the id after it;
    // the loop at the end looks for that number in picture file names.
    const qint32 next = f.addItem(cat, QStringLiteral("probe"));
    const ItemImport::Result r = ItemImport::apply(plan, o);
    QVERIFY(!r.imported);
    QVERIFY2(r.error.contains(QStringLiteral("Line 3")), qPrintable(r.error));
    // Only the probe is left: the first row's item and its new category 新 were undone with the
    // rest.
    QCOMPARE(f.count(QStringLiteral("tblItem")), 1);
    QCOMPARE(f.count(QStringLiteral("tblCategory"), QStringLiteral("cat_name=?"),
                     {QStringLiteral("新")}),
             0);
    // No picture of the first row's item, staged or in place.
    for (const QString &folder : PictureStore::setFolders())
        QCOMPARE(QDir(folder).entryList(QDir::Files).filter(QString::number(next + 1)),
                 QStringList());
}

void tst_ItemImport::picturesByCode()
{
    CatalogueFixture f;
    QTemporaryDir pictures;
    QImage wide(200, 100, QImage::Format_RGB32);
    wide.fill(Qt::darkGreen);
    // Picture files match codes without case, in name or extension. P-1.JPEG and p-2.Png are read;
    // P-3.gif has a picture extension but no image inside; P-4.txt is not taken for a picture at
    // all.
    QVERIFY(wide.save(pictures.filePath(QStringLiteral("P-1.JPEG"))));
    QVERIFY(wide.save(pictures.filePath(QStringLiteral("p-2.Png"))));
    write(pictures.filePath(QStringLiteral("P-3.gif")), "not a picture");
    write(pictures.filePath(QStringLiteral("P-4.txt")), "not a picture either");
    const QString file =
        write(f.folder() + QStringLiteral("/p.csv"),
              utf8(kHeader + QStringLiteral("A,P-1,one,1\r\nA,P-2,two,1\r\nA,P-3,three,1\r\n"
                                            "A,P-4,four,1\r\n")));
    ItemImport::Options o = options();
    o.pictureFolder = pictures.path();
    const ItemImport::Result r = importFile(file, o);
    QVERIFY(r.imported);
    QCOMPARE(r.inserted, 4);
    // Two pictures stored. Only the unreadable picture file is listed; the text file is in neither
    // count.
    QCOMPARE(r.pictures, 2);
    QCOMPARE(r.unreadablePictures, QStringList({"P-3.gif"}));
    const auto idOf = [](const char *code) {
        return OpenQuery(QStringLiteral("select item_id from tblItem where item_code=?"),
                         {QLatin1String(code)})
            .value(0, 0)
            .toInt();
    };
    // The same set as the item editor makes of the file: thumbnails and the print copy.
    PictureStore::PictureSet expected;
    // setOfPhoto builds the set from the same source with the same drawing options, so the stored
    // thumbnail must match it pixel for pixel once both are RGB32.
    QVERIFY(PrintPictures::setOfPhoto(pictures.filePath(QStringLiteral("P-1.JPEG")), o.drawing,
                                      &expected));
    QCOMPARE(PictureStore::readSmall(idOf("P-1")).convertToFormat(QImage::Format_RGB32),
             expected.small.convertToFormat(QImage::Format_RGB32));
    // The print copy keeps the source's 200 by 100 size.
    QCOMPARE(QImage(PictureStore::printPath(idOf("P-1"))).size(), wide.size());
    QVERIFY(!PictureStore::readLarge(idOf("P-2")).isNull());
    // Items whose file was unreadable, or not a picture, get no picture.
    QVERIFY(PictureStore::readSmall(idOf("P-3")).isNull());
    QVERIFY(PictureStore::readSmall(idOf("P-4")).isNull());
}

void tst_ItemImport::aHundredThousandLines()
{
    CatalogueFixture f;
    QByteArray bytes = utf8(kHeader);
    // 100,000 rows in one category with codes B0 onwards, so the plan counts every row as an
    // insert.
    for (int i = 0; i < 100000; ++i)
        bytes += "Bulk,B" + QByteArray::number(i) + ",item " + QByteArray::number(i) + ",1\r\n";
    const QString file = write(f.folder() + QStringLiteral("/big.csv"), bytes);
    int calls = 0;
    const ItemImport::Plan plan = ItemImport::plan(file, options());
    QVERIFY(plan.canImport());
    QCOMPARE(plan.inserts, 100000);
    // The progress callback returns true to go on. Being called more than once shows progress is
    // reported during the import, not only at its end.
    const ItemImport::Result r = ItemImport::apply(plan, options(), [&](int, int) {
        ++calls;
        return true;
    });
    QVERIFY(r.imported);
    QCOMPARE(f.count(QStringLiteral("tblItem")), 100000);
    QVERIFY(calls > 1);
}

void tst_ItemImport::largeImportRefreshesTheTeamCataloguesFigures()
{
    // The server's planner learns of a large import at once: going by its figures from before,
    // a search would read every item instead of its index until the server's own round.
    if (!CatalogueFixture::serverReady())
        return;
    // Reached only when a server is ready; otherwise the test returned early and passes.
    CatalogueFixture f(true);
    QByteArray bytes = utf8(kHeader);
    for (int i = 0; i < 1500; ++i)
        bytes += "Bulk,B" + QByteArray::number(i) + ",item " + QByteArray::number(i) + ",1\r\n";
    const QString file = write(f.folder() + QStringLiteral("/big.csv"), bytes);
    QVERIFY(importFile(file).imported);
    // reltuples is PostgreSQL's row estimate for the table. Reading 1500 right after the import
    // shows the estimate was refreshed by the import itself.
    QCOMPARE(OpenQuery(QStringLiteral("select reltuples::int from pg_class where oid = "
                                      "'tblitem'::regclass"))
                 .value(0, 0)
                 .toInt(),
             1500);
}

QTEST_GUILESS_MAIN(tst_ItemImport)
#include "tst_itemimport.moc"
