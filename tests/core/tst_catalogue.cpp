/*
 * Tests the catalogue lookups, deletes and SQL text helpers of mMain and SqlText against a
 * catalogue built by CatalogueFixture, once for each home that addHomes registers. init selects
 * that home before every case and fails the case on a warning about a statement that could not be
 * freed. Each case fills tables through the fixture, calls the functions under test, then counts
 * rows and pictures through the fixture to see what changed and what stayed. Some cases drop,
 * alter or guard tables so the database fails on purpose, then check that lookups report the
 * failure and that deletes undo their earlier steps.
 */
#include "core/Catalogue.h"
#include "core/PictureStore.h"
#include "core/SqlText.h"
#include "support/CatalogueFixture.h"

#include <QFile>
#include <QtTest>

class tst_Catalogue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Every case runs on a catalogue file and on a team catalogue.
    void initTestCase_data() { CatalogueFixture::addHomes(); }
    void init()
    {
        CatalogueFixture::chooseHome();
        // A change refused half way leaves no statement the server could not free.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Unable to free statement")));
    }
    void lookupsOnEmptyTables();
    void failedLookupIsNotNotFound();
    void namesWithQuotesAndWildcards_data();
    void namesWithQuotesAndWildcards();
    void idsAbove16Bits();
    void templateSummary();
    void deleteCategoryTreeRemovesEverythingBelow();
    void deleteCategoryTreeIsAllOrNothing();
    void deleteItemTakesItsTemplatePlaces();
    void itemJoinTemplateImageInPlacementOrder();
    void clipboardEntries();
    void quotingHelper();
};

void tst_Catalogue::lookupsOnEmptyTables()
{
    CatalogueFixture f;
    f.exec(QStringLiteral("delete from tblCategory"));
    f.exec(QStringLiteral("delete from tblTemplateType"));
    // With these tables emptied, each max-id lookup gives 0, each name lookup an empty string, and
    // each id-by-name lookup 0.
    QCOMPARE(mMain::GetMaxCategoryId(), 0);
    QCOMPARE(mMain::GetMaxItemId(), 0);
    QCOMPARE(mMain::GetMaxClientId(), 0);
    QCOMPARE(mMain::GetMaxTemplateId(), 0);
    QCOMPARE(mMain::GetCategoryIdByName(QStringLiteral("x")), 0);
    QCOMPARE(mMain::GetCategoryName(1), QString());
    QCOMPARE(mMain::GetItemName(1), QString());
    QCOMPARE(mMain::GetClientName(1), QString());
    QCOMPARE(mMain::GetClientIdByName(QStringLiteral("x")), 0);
    QVERIFY(!mMain::ClientNameExists(QStringLiteral("x")));
    QCOMPARE(mMain::GetTemplateTypeName(1), QString());
    QCOMPARE(mMain::GetTemplateTypeId(QStringLiteral("Detail")), 0);
    QCOMPARE(mMain::GetClipboardSort(), QString());
    QCOMPARE(mMain::GetTemplateSummary(1), QString());
}

// A duplicate-name check must not pass because the database could not answer it.
void tst_Catalogue::failedLookupIsNotNotFound()
{
    CatalogueFixture f;
    f.addClient(QStringLiteral("Acme"));
    QString error;
    QVERIFY(mMain::ClientNameExists(QStringLiteral("Acme"), &error));
    QCOMPARE(mMain::GetClientIdByName(QStringLiteral("Nobody"), &error), 0);
    QVERIFY2(error.isEmpty(), qPrintable(error)); // found and not found are no failures

    // Dropping the tables makes every lookup below fail at the database rather than find no row.
    f.exec(QStringLiteral("drop table tblClient"));
    f.exec(QStringLiteral("drop table tblCategory"));
    // The call still returns false, so only the error text tells a failure from an absent name.
    QVERIFY(!mMain::ClientNameExists(QStringLiteral("Acme"), &error));
    QVERIFY2(error.startsWith(QStringLiteral("The catalogue could not be read")),
             qPrintable(error));
    QVERIFY2(CatalogueFixture::saysTableMissing(error), qPrintable(error));
    // Cleared before each call so that a message left by the previous call cannot satisfy the next
    // check.
    error.clear();
    QCOMPARE(mMain::GetClientIdByName(QStringLiteral("Acme"), &error), 0);
    QVERIFY(!error.isEmpty());
    error.clear();
    QCOMPARE(mMain::GetCategoryIdByName(QStringLiteral("Pens"), &error), 0);
    QVERIFY(!error.isEmpty());
}

void tst_Catalogue::namesWithQuotesAndWildcards_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("lookalike"); // must not be found in its place
    // ONeil is what the name becomes if its quote is dropped.
    QTest::newRow("apostrophe") << "O'Neil"
                                << "ONeil";
    // 50xyoff would match 50%_off if the name were read as a LIKE pattern.
    QTest::newRow("wildcards") << "50%_off"
                               << "50xyoff";
    // Spliced into SQL text, this name would make the where clause true for every row, so a lookup
    // could return the lookalike's id.
    QTest::newRow("injection") << "x' or '1'='1"
                               << "x";
}

void tst_Catalogue::namesWithQuotesAndWildcards()
{
    QFETCH(QString, name);
    QFETCH(QString, lookalike);
    CatalogueFixture f;
    const qint32 cat = f.addCategory(1, name);
    f.addCategory(1, lookalike);
    const qint32 client = f.addClient(name);
    // The client lookalike gets a trailing !, so the lookalike exists only as a prefix of a stored
    // name, and ClientNameExists must not report it.
    f.addClient(lookalike + QStringLiteral("!"));

    QCOMPARE(mMain::GetCategoryIdByName(name), cat);
    QCOMPARE(mMain::GetCategoryIdByName(name.toUpper()), cat); // names compare without case
    QCOMPARE(mMain::GetClientIdByName(name), client);
    QVERIFY(mMain::ClientNameExists(name));
    QVERIFY(!mMain::ClientNameExists(lookalike));
}

void tst_Catalogue::idsAbove16Bits()
{
    CatalogueFixture f;
    // Both branches make the next category id 40001: the server restarts its identity there, and
    // SQLite's autoincrement continues from the stored sequence value 40000.
    f.exec(CatalogueFixture::onServer()
               ? QStringLiteral("alter table tblCategory alter column cat_id restart with 40001")
               : QStringLiteral("update sqlite_sequence set seq=40000 where name='tblCategory'"));
    const qint32 cat = f.addCategory(1, QStringLiteral("Big"));
    // 40001 exceeds 32767, the largest signed 16-bit value, so every lookup below must carry ids
    // at full width.
    QCOMPARE(cat, 40001);
    QCOMPARE(mMain::GetCategoryIdByName(QStringLiteral("Big")), 40001);
    QCOMPARE(mMain::GetMaxCategoryId(), 40001);
    QCOMPARE(mMain::GetCategoryName(40001), QStringLiteral("Big"));
}

void tst_Catalogue::templateSummary()
{
    CatalogueFixture f;
    const qint32 tpl = f.addTemplate(0, 1, QStringLiteral("Spring"));
    f.exec(QStringLiteral("update tblTemplate set tpl_printcontent='New', tpl_linkman='Lee', "
                          "tpl_linkphone='555' where tpl_id=?"),
           {tpl});
    // Four label and value pairs, each label followed by a colon and two spaces, joined by CR LF
    // with none after the last.
    QCOMPARE(mMain::GetTemplateSummary(tpl),
             QStringLiteral("Print Title:  Spring\r\nPrint Content:  New\r\nContact Man:  Lee\r\n"
                            "Contact Phone:  555"));
    // An id with no template gives an empty string.
    QCOMPARE(mMain::GetTemplateSummary(tpl + 1), QString());
}

void tst_Catalogue::deleteCategoryTreeRemovesEverythingBelow()
{
    CatalogueFixture f;
    // The tree is top, mid under top, deep under mid, and sibling beside top under category 1.
    // Item a sits in top, b in deep and kept in sibling.
    const qint32 top = f.addCategory(1, QStringLiteral("top"));
    const qint32 mid = f.addCategory(top, QStringLiteral("mid"));
    const qint32 deep = f.addCategory(mid, QStringLiteral("deep"));
    const qint32 sibling = f.addCategory(1, QStringLiteral("sibling"));
    const qint32 a = f.addItem(top, QStringLiteral("a"), true);
    const qint32 b = f.addItem(deep, QStringLiteral("b"), true);
    const qint32 kept = f.addItem(sibling, QStringLiteral("kept"), true);
    const qint32 tpl = f.addTemplate(0, 1);
    f.placeItem(tpl, b);
    f.placeItem(tpl, kept);

    QString error;
    QVERIFY2(mMain::DeleteCategoryTree(top, &error), qPrintable(error));

    // top, mid and deep go, which leaves category 1 and sibling.
    QCOMPARE(f.count(QStringLiteral("tblCategory")), 2); // root and sibling
    QCOMPARE(mMain::GetCategoryName(sibling), QStringLiteral("sibling"));
    QCOMPARE(f.count(QStringLiteral("tblItem")), 1);
    QCOMPARE(mMain::GetItemName(kept), QStringLiteral("kept"));
    for (const qint32 gone : {a, b})
        QVERIFY(f.hasNoPictures(gone));
    QVERIFY(f.hasPictures(kept));
    // The deleted items' places on templates go with them; the kept item's place stays.
    QCOMPARE(f.count(QStringLiteral("tblTemplateImage"), QStringLiteral("tpi_itemid=?"), {b}), 0);
    QCOMPARE(f.count(QStringLiteral("tblTemplateImage"), QStringLiteral("tpi_itemid=?"), {kept}),
             1);
}

void tst_Catalogue::deleteCategoryTreeIsAllOrNothing()
{
    CatalogueFixture f;
    const qint32 top = f.addCategory(1, QStringLiteral("top"));
    const qint32 child = f.addCategory(top, QStringLiteral("child"));
    const qint32 a = f.addItem(top, QStringLiteral("a"), true);
    const qint32 b = f.addItem(child, QStringLiteral("b"), true);
    // The second category's items cannot be deleted: the first deletes must be undone.
    f.refuse("refuse", "before delete", "tblItem", QStringLiteral("old.item_id=%1").arg(b),
             "refused");

    QString error;
    QVERIFY(!mMain::DeleteCategoryTree(top, &error));
    QVERIFY2(error.contains(QStringLiteral("refused")), qPrintable(error));
    // Category 1, top and child all remain, as do both items and their pictures, so nothing
    // removed before the refusal survives.
    QCOMPARE(f.count(QStringLiteral("tblCategory")), 3);
    QCOMPARE(f.count(QStringLiteral("tblItem")), 2);
    QVERIFY(f.hasPictures(a));
    QVERIFY(f.hasPictures(b));
}

void tst_Catalogue::deleteItemTakesItsTemplatePlaces()
{
    CatalogueFixture f;
    const qint32 cat = f.addCategory(1, QStringLiteral("c"));
    const qint32 item = f.addItem(cat, QStringLiteral("i"), true);
    const qint32 other = f.addItem(cat, QStringLiteral("o"));
    const qint32 tpl = f.addTemplate(0, 2);
    const qint32 tpl2 = f.addTemplate(0, 3);
    // item is placed on two templates and other on one, so exactly one place should remain.
    f.placeItem(tpl, item);
    f.placeItem(tpl2, item);
    f.placeItem(tpl, other);
    QVERIFY(mMain::DeleteItem(item));
    QCOMPARE(f.count(QStringLiteral("tblItem")), 1);
    QVERIFY(f.hasNoPictures(item));
    // Only item was given pictures, so no picture entry is left at all.
    QCOMPARE(f.pictureEntries(), 0);
    // A place of no item would print as a blank entry: it goes with the item.
    QCOMPARE(f.count(QStringLiteral("tblTemplateImage"), QStringLiteral("tpi_itemid=?"), {item}),
             0);
    QCOMPARE(f.count(QStringLiteral("tblTemplateImage")), 1);

    // A failed delete keeps the places with the row.
    f.refuse("refuse", "before delete", "tblItem", {}, "refused");
    QString error;
    QVERIFY(!mMain::DeleteItem(other, &error));
    QCOMPARE(f.count(QStringLiteral("tblTemplateImage"), QStringLiteral("tpi_itemid=?"), {other}),
             1);
}

void tst_Catalogue::itemJoinTemplateImageInPlacementOrder()
{
    CatalogueFixture f;
    const qint32 cat = f.addCategory(1, QStringLiteral("c"));
    const qint32 first = f.addItem(cat, QStringLiteral("first"));
    const qint32 second = f.addItem(cat, QStringLiteral("second"));
    const qint32 third = f.addItem(cat, QStringLiteral("third"));
    const qint32 tpl = f.addTemplate(0, 1);
    const qint32 other = f.addTemplate(0, 1);
    // third is placed before first although its id is higher, so the expected row order shows
    // placement order, not id order.
    f.placeItem(tpl, third);
    f.placeItem(other, second);
    f.placeItem(tpl, first);
    f.placeItem(tpl, 999); // a deleted item has no row to join

    const Recordset rs = mMain::OpenItemJoinTemplateImage(tpl);
    QVERIFY(rs.isValid());
    // Two rows: the place on item 999 has no item to join, and second lies on the other template.
    QCOMPARE(rs.recordCount(), 2);
    QCOMPARE(rs.value(0, rs.fieldIndex(QStringLiteral("item_name"))).toString(),
             QStringLiteral("third"));
    QCOMPARE(rs.value(1, rs.fieldIndex(QStringLiteral("item_id"))).toInt(), first);
    for (const char *column :
         {"item_code", "item_catid", "item_UnitAmount", "item_annotate", "item_lastmodifydate"})
        QVERIFY2(rs.fieldIndex(QString::fromLatin1(column)) >= 0, column);

    // Clearing one template's items leaves the other template's places alone.
    QVERIFY(mMain::ClearTemplateItems(tpl));
    QCOMPARE(mMain::OpenItemJoinTemplateImage(tpl).recordCount(), 0);
    QCOMPARE(mMain::OpenItemJoinTemplateImage(other).recordCount(), 1);
}

void tst_Catalogue::clipboardEntries()
{
    CatalogueFixture f;
    QVERIFY(mMain::AddClipboardEntry(5, QStringLiteral("cut"), QStringLiteral("file")));
    QVERIFY(mMain::AddClipboardEntry(6, QStringLiteral("cut"), QStringLiteral("file")));
    // Both entries carry the sort file, which GetClipboardSort reports.
    QCOMPARE(mMain::GetClipboardSort(), QStringLiteral("file"));
    // Both entries are expected to carry the same creation date, the one this count filters on.
    QCOMPARE(f.count(QStringLiteral("tblClipboard"), QStringLiteral("clpd_createdate=?"),
                     {QStringLiteral("2026-03-14")}),
             2);
    QVERIFY(mMain::ClearClipboard());
    QCOMPARE(mMain::GetClipboardSort(), QString());
}

void tst_Catalogue::quotingHelper()
{
    CatalogueFixture f;
    const qint32 cat = f.addCategory(1, QStringLiteral("c"));
    f.addItem(cat, QStringLiteral("50%_off"));
    f.addItem(cat, QStringLiteral("50 percent off"));
    f.addItem(cat, QStringLiteral("O'Neil"));
    // quote doubles the apostrophe and wraps the text in single quotes.
    QCOMPARE(SqlText::quote(QStringLiteral("O'Neil")), QStringLiteral("'O''Neil'"));

    // Builds a contains-search. likeLiteral escapes the keyword, and with the escape clause naming
    // the backslash, any % or _ in the keyword matches only itself.
    auto like = [](const QString &keyword) {
        return OpenQuery(QStringLiteral("select * from tblitem where item_name like ") +
                         SqlText::quote(QLatin1Char('%') + SqlText::likeLiteral(keyword) +
                                        QLatin1Char('%')) +
                         QStringLiteral(" escape '\\'"))
            .recordCount();
    };
    // With live wildcards, 50%_ would also match 50 percent off, so one hit shows the wildcards
    // are escaped.
    QCOMPARE(like(QStringLiteral("50%_")), 1);
    QCOMPARE(like(QStringLiteral("'n")), 1);
    // o'neil finds O'Neil, so matching ignores case and the apostrophe survives quoting.
    QCOMPARE(like(QStringLiteral("o'neil")), 1);
}

QTEST_GUILESS_MAIN(tst_Catalogue)
#include "tst_catalogue.moc"
