/*
 * Qt Test cases for moving, copying, deleting and pasting items between categories and templates,
 * and for the clipboard table that carries a cut or copy list between those steps. A category
 * paste goes in two steps: planCategoryPaste sorts the entries read back by ClipboardStore::read
 * into moves, copies and refusals, and applyCategoryPaste carries the plan out. Template pastes
 * split the same way into planTemplatePaste and applyTemplatePaste. After each success, each
 * statement refused by a fixture trigger and each target deleted before the change, the cases
 * compare rows, picture files and clipboard rows.
 */
#include "core/Catalogue.h"
#include "core/CategoryStore.h"
#include "core/ClipboardStore.h"
#include "core/Database.h"
#include "core/ItemTransfer.h"
#include "core/PictureStore.h"
#include "core/Recordset.h"
#include "core/TemplateStore.h"
#include "support/CatalogueFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QtTest>

namespace
{

QColor smallColour(qint32 itemId)
{
    // One pixel of the item's small picture is enough to tell which source picture a copy
    // received.
    return PictureStore::readSmall(itemId).pixelColor(5, 5);
}

QString itemName(qint32 itemId)
{
    return mMain::GetItemName(itemId);
}

// Planning failures end the whole run through qFatal, so every case that calls this assumes that a
// plan can be made.
ClipboardStore::CategoryPaste planned(const QVector<ClipboardStore::Entry> &entries, qint32 target)
{
    ClipboardStore::CategoryPaste plan;
    QString error;
    if (!ClipboardStore::planCategoryPaste(entries, target, &plan, &error))
        qFatal("the paste could not be planned: %s", qPrintable(error));
    return plan;
}

// A failed read also ends the run through qFatal rather than failing only one case.
QVector<ClipboardStore::Entry> clipboard()
{
    QVector<ClipboardStore::Entry> entries;
    if (!ClipboardStore::read(&entries))
        qFatal("the clipboard could not be read");
    return entries;
}

} // namespace

class tst_ItemTransfer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Every case runs on a catalogue file and on a team catalogue.
    void initTestCase_data() { CatalogueFixture::addHomes(); }
    // Runs before each case and selects the home that belongs to the current row of
    // initTestCase_data.
    void init() { CatalogueFixture::chooseHome(); }
    void copyName_data();
    void copyName();
    void copyKeepsColumnsAndPictures();
    void moveSeveralInOneGo();
    void clipboardKeepsIdsAbove16Bits();
    void cutPaste();
    void copyPasteTwice();
    void failedPasteLeavesNoRowsAndNoPictures();
    void templatePaste();
    void categoryPasteLeavesTemplateEntries();
    void targetDeletedElsewhereChangesNothing_data();
    void targetDeletedElsewhereChangesNothing();
    void failedLookUpStopsThePlan();
    void deleteKeepsRowAndPicturesTogether();
    void olderCatalogueKeepsItsClipboard();
};

void tst_ItemTransfer::copyName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("sameCategory");
    QTest::addColumn<QString>("expected");
    // Names of up to 20 characters gain the five-character "Copy " prefix in their own category
    // and reach 25 characters. A 21-character name would reach 26, so it keeps its name
    // unprefixed. The last row shows that characters are counted rather than bytes: it uses 20
    // copies of one non-Latin character. A copy into another category always keeps the name.
    const QString twenty(20, QLatin1Char('n'));
    const QString twentyOne(21, QLatin1Char('n'));
    QTest::newRow("own category") << QStringLiteral("Lamp") << true << QStringLiteral("Copy Lamp");
    QTest::newRow("other category") << QStringLiteral("Lamp") << false << QStringLiteral("Lamp");
    QTest::newRow("25 with prefix") << twenty << true << QStringLiteral("Copy ") + twenty;
    QTest::newRow("26 with prefix") << twentyOne << true << twentyOne;
    QTest::newRow("Chinese, 25 characters") << QString(20, QChar(0x706F)) << true
                                            << QStringLiteral("Copy ") + QString(20, QChar(0x706F));
}

// The drag copy and the paste of a copy name their records by the same rule.
void tst_ItemTransfer::copyName()
{
    QFETCH(QString, name);
    QFETCH(bool, sameCategory);
    QFETCH(QString, expected);
    CatalogueFixture f;
    const qint32 a = f.addCategory(1, QStringLiteral("A"));
    const qint32 b = f.addCategory(1, QStringLiteral("B"));
    const qint32 item = f.addItem(a, name);
    const qint32 target = sameCategory ? a : b;

    ItemTransfer::Copies dragged;
    // The second member of each Copies pair is read here as the id of the new item.
    QVERIFY(ItemTransfer::mAddItemCategory({item}, target, &dragged));
    QCOMPARE(dragged.size(), 1);
    QCOMPARE(itemName(dragged.at(0).second), expected);

    // The same item then goes through the clipboard path (fill, read, plan, apply), and its copy
    // must carry the same name as the dragged one.
    QVERIFY(ClipboardStore::fill({item}, ClipboardStore::kModeCopy, ClipboardStore::kSortFile));
    QVector<ClipboardStore::Entry> entries;
    QVERIFY(ClipboardStore::read(&entries));
    ItemTransfer::Copies pasted;
    QVERIFY(ClipboardStore::applyCategoryPaste(planned(entries, target), target, &pasted));
    QCOMPARE(pasted.size(), 1);
    QCOMPARE(itemName(pasted.at(0).second), expected);
}

void tst_ItemTransfer::copyKeepsColumnsAndPictures()
{
    CatalogueFixture f;
    const qint32 a = f.addCategory(1, QStringLiteral("A"));
    const qint32 b = f.addCategory(1, QStringLiteral("B"));
    const qint32 withPictures = f.addItem(a, QStringLiteral("Lamp"), true, Qt::blue);
    const qint32 without = f.addItem(a, QStringLiteral("Bare"));
    // Filling these columns lets the copy of withPictures be checked column by column, dates
    // included.
    f.exec(QStringLiteral("update tblItem set item_price='9.5', item_annotate='note', "
                          "item_createdate='2020-01-02', item_lastmodifydate='2021-03-04' "
                          "where item_id=?"),
           {withPictures});
    // A stray file under the id the copy of the bare item will get must not be inherited. (A
    // picture row of a team catalogue cannot outlive its item.)
    const qint32 nextId = without + 3;
    QImage stray(64, 64, QImage::Format_RGB32);
    stray.fill(Qt::yellow);
    if (!CatalogueFixture::onServer())
        QVERIFY(PictureStore::writePictures(nextId, stray, stray));

    ItemTransfer::Copies copies;
    // The list holds a missing id 999 and the bare item twice. The missing id is skipped, while
    // the duplicate is copied twice, which gives three copies.
    QVERIFY(ItemTransfer::mAddItemCategory({withPictures, 999, without, without}, b, &copies));
    QCOMPARE(copies.size(), 3); // the missing item is passed over
    const qint32 copy = copies.at(0).second;
    const Recordset rs = OpenQuery(QStringLiteral("select * from tblItem where item_id=?"), {copy});
    QCOMPARE(rs.value(QStringLiteral("item_catid")).toInt(), b);
    QCOMPARE(rs.text(QStringLiteral("item_code")), QStringLiteral("C-Lamp"));
    QCOMPARE(rs.text(QStringLiteral("item_price")), QStringLiteral("9.5"));
    QCOMPARE(rs.text(QStringLiteral("item_annotate")), QStringLiteral("note"));
    QCOMPARE(rs.text(QStringLiteral("item_createdate")), QStringLiteral("2020-01-02"));
    QCOMPARE(rs.text(QStringLiteral("item_lastmodifydate")), QStringLiteral("2021-03-04"));
    QVERIFY(f.hasPictures(copy));
    // The copy's small picture is blue like its source's, so the picture content itself is copied.
    QCOMPARE(smallColour(copy), QColor(Qt::blue));
    QCOMPARE(copies.at(2).second, nextId);
    QVERIFY(f.hasNoPictures(nextId));
    QVERIFY(f.hasPictures(withPictures)); // the source keeps its own
}

void tst_ItemTransfer::moveSeveralInOneGo()
{
    CatalogueFixture f;
    const qint32 a = f.addCategory(1, QStringLiteral("A"));
    const qint32 b = f.addCategory(1, QStringLiteral("B"));
    const qint32 i1 = f.addItem(a, QStringLiteral("one"), true);
    const qint32 i2 = f.addItem(a, QStringLiteral("two"));
    const qint32 i3 = f.addItem(a, QStringLiteral("three"));
    // A move changes only item_catid, so i1's pictures, which are named by its id, stay valid.
    QVERIFY(ItemTransfer::mEditItemCategory({i1, i2}, b));
    QCOMPARE(f.count(QStringLiteral("tblItem"), QStringLiteral("item_catid=?"), {b}), 2);
    QVERIFY(f.hasPictures(i1)); // named by the id, which does not change

    // A failure on the last row leaves the earlier ones where they were.
    f.refuse("refuse", "before update", "tblItem", "new.item_name='three'", "refused");
    QString error;
    // The trigger rejects the update that moves "three". Moving i1 and i3 back therefore fails,
    // and i1's move is undone as well, so both i1 and i2 still count in b.
    QVERIFY(!ItemTransfer::mEditItemCategory({i1, i3}, a, &error));
    QVERIFY(error.contains(QStringLiteral("refused")));
    QCOMPARE(f.count(QStringLiteral("tblItem"), QStringLiteral("item_catid=?"), {b}), 2);
}

void tst_ItemTransfer::clipboardKeepsIdsAbove16Bits()
{
    CatalogueFixture f;
    // 40000 does not fit a signed 16-bit integer and 70000 does not fit an unsigned one. Both must
    // read back unchanged and in order, together with the mode and the sort.
    QVERIFY(ClipboardStore::fill({40000, 70000}, ClipboardStore::kModeCut,
                                 ClipboardStore::kSortTemplate));
    QVector<ClipboardStore::Entry> entries;
    QVERIFY(ClipboardStore::read(&entries));
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(0).objectId, 40000);
    QCOMPARE(entries.at(1).objectId, 70000);
    QCOMPARE(entries.at(1).mode, QStringLiteral("cut"));
    QCOMPARE(mMain::GetClipboardSort(), QStringLiteral("template"));
    // A new cut or copy replaces the old one.
    QVERIFY(ClipboardStore::fill({5}, ClipboardStore::kModeCopy, ClipboardStore::kSortFile));
    QVERIFY(ClipboardStore::read(&entries));
    // Only one entry is read back, so the second fill replaced the earlier rows instead of adding
    // to them.
    QCOMPARE(entries.size(), 1);
    QCOMPARE(f.count(QStringLiteral("tblClipboard"), QStringLiteral("clpd_createdate=?"),
                     {QStringLiteral("2026-03-14")}),
             1);
}

void tst_ItemTransfer::cutPaste()
{
    CatalogueFixture f;
    const qint32 a = f.addCategory(1, QStringLiteral("A"));
    const qint32 b = f.addCategory(1, QStringLiteral("B"));
    const qint32 i1 = f.addItem(a, QStringLiteral("one"), true);
    const qint32 i2 = f.addItem(b, QStringLiteral("two"));
    // An item inserted directly with id 40000, so that the move path also handles ids above 16
    // bits.
    const qint32 big = 40000;
    f.exec(QStringLiteral("insert into tblItem (item_id, item_catid, item_name) values (?, ?, "
                          "'big')"),
           {big, a});
    // The cut lists i1 and big from category a, i2, which is already in b, and 999, which does not
    // exist.
    QVERIFY(ClipboardStore::fill({i1, i2, big, 999}, ClipboardStore::kModeCut,
                                 ClipboardStore::kSortFile));
    QVector<ClipboardStore::Entry> entries;
    QVERIFY(ClipboardStore::read(&entries));

    // Planning into b turns i1 and big into moves and refuses i2, which is already there. 999
    // appears in none of the lists, so a missing id is dropped without a word. A plan made from a
    // cut clears the clipboard.
    const ClipboardStore::CategoryPaste plan = planned(entries, b);
    QCOMPARE(plan.moves, (QVector<qint32>{i1, big}));
    QCOMPARE(plan.refused, QVector<qint32>{i2}); // already there: one warning
    QVERIFY(plan.copies.isEmpty());
    QVERIFY(plan.clearClipboard);
    QVERIFY(ClipboardStore::applyCategoryPaste(plan, b));
    QCOMPARE(f.count(QStringLiteral("tblItem"), QStringLiteral("item_catid=?"), {b}), 3);
    // Three items in b and three in all: i1, i2 and big, with no new rows.
    QCOMPARE(f.count(QStringLiteral("tblItem")), 3); // moved, not copied
    QVERIFY(f.hasPictures(i1));
    QCOMPARE(f.count(QStringLiteral("tblClipboard")), 0); // a cut is pasted once
}

void tst_ItemTransfer::copyPasteTwice()
{
    CatalogueFixture f;
    const qint32 a = f.addCategory(1, QStringLiteral("A"));
    const qint32 i1 = f.addItem(a, QStringLiteral("one"), true, Qt::green);
    const qint32 i2 = f.addItem(a, QStringLiteral("two"));
    QVERIFY(ClipboardStore::fill({i1, i2}, ClipboardStore::kModeCopy, ClipboardStore::kSortFile));
    // A copy leaves the clipboard in place, so the same entries can be pasted twice. Each round
    // makes fresh copies in the source's own category, so after two rounds each "Copy" name occurs
    // twice and both clipboard rows remain.
    for (int round = 0; round < 2; ++round) {
        QVector<ClipboardStore::Entry> entries;
        QVERIFY(ClipboardStore::read(&entries));
        const ClipboardStore::CategoryPaste plan = planned(entries, a);
        QVERIFY(!plan.clearClipboard);
        ItemTransfer::Copies copies;
        QVERIFY(ClipboardStore::applyCategoryPaste(plan, a, &copies));
        QCOMPARE(copies.size(), 2);
        QCOMPARE(smallColour(copies.at(0).second), QColor(Qt::green));
        // The source of the second copy had no pictures, and its copy must not gain any.
        QVERIFY(f.hasNoPictures(copies.at(1).second));
    }
    QCOMPARE(f.count(QStringLiteral("tblItem"), QStringLiteral("item_name='Copy one'")), 2);
    QCOMPARE(f.count(QStringLiteral("tblItem"), QStringLiteral("item_name='Copy two'")), 2);
    QCOMPARE(f.count(QStringLiteral("tblClipboard")), 2);
}

void tst_ItemTransfer::failedPasteLeavesNoRowsAndNoPictures()
{
    CatalogueFixture f;
    const qint32 a = f.addCategory(1, QStringLiteral("A"));
    const qint32 b = f.addCategory(1, QStringLiteral("B"));
    const qint32 i1 = f.addItem(a, QStringLiteral("one"), true);
    const qint32 i2 = f.addItem(a, QStringLiteral("boom"), true);
    // Pasting into b keeps names unprefixed, so the copy of i2 is still named "boom" and its
    // insert hits the trigger after i1's copy was already made.
    f.refuse("refuse", "before insert", "tblItem", "new.item_name='boom'", "disk full");
    QVERIFY(ClipboardStore::fill({i1, i2}, ClipboardStore::kModeCopy, ClipboardStore::kSortFile));
    QVector<ClipboardStore::Entry> entries;
    QVERIFY(ClipboardStore::read(&entries));
    QString error;
    // The error names the failing item's id and carries the trigger's message. The copy of i1 and
    // its pictures are undone, so only the two sources and their two picture entries remain.
    QVERIFY(!ClipboardStore::applyCategoryPaste(planned(entries, b), b, nullptr, &error));
    QVERIFY2(error.contains(QStringLiteral("item %1").arg(i2)), qPrintable(error));
    QVERIFY(error.contains(QStringLiteral("disk full")));
    QCOMPARE(f.count(QStringLiteral("tblItem")), 2);
    QCOMPARE(f.pictureEntries(), 2);
}

void tst_ItemTransfer::categoryPasteLeavesTemplateEntries()
{
    CatalogueFixture f;
    const qint32 a = f.addCategory(1, QStringLiteral("A"));
    const qint32 b = f.addCategory(1, QStringLiteral("B"));
    const qint32 i1 = f.addItem(a, QStringLiteral("one"));
    const qint32 tpl = f.addTemplate(0, 1);
    f.placeItem(tpl, i1);
    // Both modes are tried with kSortTemplate, and neither may touch the clipboard or the
    // category.
    for (const QString &mode : {ClipboardStore::kModeCut, ClipboardStore::kModeCopy}) {
        QVERIFY(ClipboardStore::fill({i1}, mode, ClipboardStore::kSortTemplate));
        const ClipboardStore::CategoryPaste plan = planned(clipboard(), b);
        // Taken from a template's list, the item is neither refiled nor copied.
        QCOMPARE(plan.fromTemplate, 1);
        QVERIFY(plan.moves.isEmpty() && plan.copies.isEmpty() && plan.refused.isEmpty());
        QVERIFY(!plan.clearClipboard);
    }
}

void tst_ItemTransfer::targetDeletedElsewhereChangesNothing_data()
{
    QTest::addColumn<QString>("change");
    // Each row label chooses one operation aimed at a category, template or client that is deleted
    // before the operation runs.
    for (const char *change :
         {"drop items on a category", "drop copies on a category", "paste a cut into a category",
          "paste a copy into a category", "move a category under another",
          "move a deleted category", "drop items on a template", "move items to a template",
          "paste into a template", "move a template to a client"})
        QTest::newRow(change) << QString::fromLatin1(change);
}

void tst_ItemTransfer::targetDeletedElsewhereChangesNothing()
{
    QFETCH(QString, change);
    CatalogueFixture f;
    const qint32 a = f.addCategory(1, QStringLiteral("A"));
    const qint32 gone = f.addCategory(1, QStringLiteral("Gone"));
    const qint32 i1 = f.addItem(a, QStringLiteral("one"), true);
    const qint32 i2 = f.addItem(a, QStringLiteral("two"));
    const qint32 client = f.addClient(QStringLiteral("Gone Ltd"));
    const qint32 tpl = f.addTemplate(0, 1);
    const qint32 goneTpl = f.addTemplate(0, 2);
    f.placeItem(tpl, i1);
    // Only the label that contains "cut" fills the clipboard in cut mode. Every other label
    // copies.
    const bool cut = change.contains(QLatin1String("cut"));
    QVERIFY(ClipboardStore::fill({i1, i2},
                                 cut ? ClipboardStore::kModeCut : ClipboardStore::kModeCopy,
                                 ClipboardStore::kSortFile));
    // Another program deletes the targets after this one drew its trees.
    f.exec(QStringLiteral("delete from tblCategory where cat_id=?"), {gone});
    f.exec(QStringLiteral("delete from tblTemplate where tpl_id=?"), {goneTpl});
    f.exec(QStringLiteral("delete from tblClient where clt_id=?"), {client});
    // A text snapshot of every row, compared afterwards to prove that the refused change wrote
    // nothing.
    const QString before = f.everyRow();

    QString error;
    // done starts true, so a label that matches no branch fails the check below.
    bool done = true;
    if (change == QLatin1String("drop items on a category"))
        done = ItemTransfer::mEditItemCategory({i1, i2}, gone, &error);
    else if (change == QLatin1String("drop copies on a category"))
        done = ItemTransfer::mAddItemCategory({i1, i2}, gone, nullptr, &error);
    else if (change.startsWith(QLatin1String("paste a")))
        done =
            ClipboardStore::applyCategoryPaste(planned(clipboard(), gone), gone, nullptr, &error);
    else if (change == QLatin1String("move a category under another"))
        done = CategoryStore::mEditCategoryParent(a, gone, &error);
    else if (change == QLatin1String("move a deleted category"))
        done = CategoryStore::mEditCategoryParent(gone, a, &error);
    else if (change == QLatin1String("drop items on a template"))
        done = TemplateStore::addItems({i1, i2}, goneTpl, nullptr, &error);
    else if (change == QLatin1String("move items to a template"))
        done = TemplateStore::moveItems({i1}, tpl, goneTpl, nullptr, &error);
    else if (change == QLatin1String("paste into a template"))
        done = ClipboardStore::applyTemplatePaste({i1, i2}, goneTpl, &error);
    else if (change == QLatin1String("move a template to a client"))
        done = TemplateStore::mEditTemplate(tpl, client, false, &error);

    QVERIFY(!done);
    QVERIFY2(error.contains(QStringLiteral("no longer exists")), qPrintable(error));
    QCOMPARE(f.everyRow(), before);
    // Only i1 was given pictures, so exactly one picture entry must remain.
    QCOMPARE(f.pictureEntries(), 1);
}

void tst_ItemTransfer::failedLookUpStopsThePlan()
{
    CatalogueFixture f;
    const qint32 a = f.addCategory(1, QStringLiteral("A"));
    const qint32 i1 = f.addItem(a, QStringLiteral("one"));
    QVERIFY(ClipboardStore::fill({i1}, ClipboardStore::kModeCut, ClipboardStore::kSortFile));
    const QVector<ClipboardStore::Entry> entries = clipboard();
    // Renaming tblItem makes the item lookup fail with a missing-table error instead of finding no
    // row.
    f.exec(QStringLiteral("alter table tblItem rename to tblItemAway"));
    ClipboardStore::CategoryPaste plan;
    QString error;
    // Not "the item is gone": the paste must not pass it over.
    QVERIFY(!ClipboardStore::planCategoryPaste(entries, a, &plan, &error));
    // The error must say that a table is missing.
    QVERIFY2(CatalogueFixture::saysTableMissing(error), qPrintable(error));
}

void tst_ItemTransfer::templatePaste()
{
    CatalogueFixture f;
    const qint32 a = f.addCategory(1, QStringLiteral("A"));
    const qint32 i1 = f.addItem(a, QStringLiteral("one"));
    const qint32 i2 = f.addItem(a, QStringLiteral("two"));
    const qint32 t1 = f.addTemplate(0, 1);
    const qint32 t2 = f.addTemplate(0, 2);
    f.placeItem(t1, i1);
    f.placeItem(t1, i2);
    f.placeItem(t2, i2);
    // Cut from the first template: pasting places, never moves, and leaves the clipboard.
    QVERIFY(
        ClipboardStore::fill({i1, i2}, ClipboardStore::kModeCut, ClipboardStore::kSortTemplate));
    QVector<ClipboardStore::Entry> entries;
    QVERIFY(ClipboardStore::read(&entries));
    // Cut mode from a template list: t1 keeps both of its entries, the clipboard keeps its two
    // rows and the items stay in a.
    const QVector<qint32> add = ClipboardStore::planTemplatePaste(entries, t2);
    QCOMPARE(add, QVector<qint32>{i1}); // i2 is there already
    QVERIFY(ClipboardStore::applyTemplatePaste(add, t2));
    QCOMPARE(f.count(QStringLiteral("tblTemplateImage"), QStringLiteral("tpi_tplid=?"), {t2}), 2);
    QCOMPARE(f.count(QStringLiteral("tblTemplateImage"), QStringLiteral("tpi_tplid=?"), {t1}), 2);
    QCOMPARE(f.count(QStringLiteral("tblClipboard")), 2);
    QCOMPARE(f.count(QStringLiteral("tblItem"), QStringLiteral("item_catid=?"), {a}), 2);

    // Another desk placed the item between the plan and the paste: placed once, no complaint.
    const qint32 t3 = f.addTemplate(0, 3);
    // The plan for t3 is made while t3 is still empty, and i2 is placed before the paste is
    // applied. The apply must skip i2 quietly, which leaves two entries.
    const QVector<qint32> late = ClipboardStore::planTemplatePaste(entries, t3);
    QCOMPARE(late, (QVector<qint32>{i1, i2}));
    f.placeItem(t3, i2);
    QString error;
    QVERIFY2(ClipboardStore::applyTemplatePaste(late, t3, &error), qPrintable(error));
    QCOMPARE(f.count(QStringLiteral("tblTemplateImage"), QStringLiteral("tpi_tplid=?"), {t3}), 2);
}

void tst_ItemTransfer::deleteKeepsRowAndPicturesTogether()
{
    CatalogueFixture f;
    const qint32 a = f.addCategory(1, QStringLiteral("A"));
    const qint32 i1 = f.addItem(a, QStringLiteral("one"), true);
    const qint32 i2 = f.addItem(a, QStringLiteral("two"), true);
    const qint32 i3 = f.addItem(a, QStringLiteral("three"), true);

    // The small picture of i2 cannot be moved away: the delete stops there and undoes itself,
    // i1 included, whose row and pictures come back. (A picture row goes with its item.)
    QString error;
    // The set-aside step applies only to a file home. On a server the three items still keep their
    // pictures, as checked below.
    if (!CatalogueFixture::onServer()) {
        // A directory with a child inside, at the path where i2's small picture would be set
        // aside, blocks that step. The error then names the file by i2's id with the .tu suffix.
        QVERIFY(QDir().mkpath(PictureStore::pendingPath(PictureStore::smallPath(i2),
                                                        PictureStore::Pending::SetAside) +
                              QStringLiteral("/x")));
        QVERIFY(!ItemTransfer::deleteItems({i1, i2, i3}, &error));
        QVERIFY2(error.contains(QStringLiteral("%1.tu").arg(i2)), qPrintable(error));
    }
    QCOMPARE(f.count(QStringLiteral("tblItem")), 3);
    QVERIFY(f.hasPictures(i1));
    QVERIFY(f.hasPictures(i2));
    QVERIFY(f.hasPictures(i3));

    // The row cannot be deleted: its pictures are put back.
    f.refuse("refuse", "before delete", "tblItem", QStringLiteral("old.item_id=%1").arg(i3),
             "locked");
    QVERIFY(!ItemTransfer::deleteItems({i3}, &error));
    QVERIFY(error.contains(QStringLiteral("locked")));
    QVERIFY(f.hasPictures(i3));
    QCOMPARE(f.pictureEntries(), 3); // none aside
}

// A catalogue made before clipboard rows named their desk gains the column on open, keeping its
// rows: in a file they stay the one desk's and paste as before; on a server they belong to no
// desk, and the catalogue says which version it now is.
void tst_ItemTransfer::olderCatalogueKeepsItsClipboard()
{
    CatalogueFixture f;
    const qint32 a = f.addCategory(1, QStringLiteral("A"));
    const qint32 b = f.addCategory(1, QStringLiteral("B"));
    const qint32 item = f.addItem(a, QStringLiteral("one"));
    QVERIFY(ClipboardStore::fill({item}, ClipboardStore::kModeCut, ClipboardStore::kSortFile));
    // Dropping clpd_desk rebuilds the older layout, with one cut row still in it. On a server the
    // version marker is lowered to 1 as well.
    f.exec(QStringLiteral("alter table tblClipboard drop column clpd_desk"));
    if (CatalogueFixture::onServer())
        f.exec(QStringLiteral("update kelsar_catalogue set catalogue_version=1"));
    // The address is kept before the close so that the same server can be reopened.
    const ServerAddress server = Database::server();
    Database::close();

    QString error;
    QVERIFY2(CatalogueFixture::onServer() ? Database::openServer(server, &error)
                                          : Database::open(&error),
             qPrintable(error));
    // After the reopen the column exists again, and the old row has an empty desk.
    QCOMPARE(f.count(QStringLiteral("tblClipboard"), QStringLiteral("clpd_desk=''")), 1);
    if (CatalogueFixture::onServer()) {
        QCOMPARE(OpenQuery(QStringLiteral("select catalogue_version from kelsar_catalogue"))
                     .value(0, 0)
                     .toInt(),
                 4); // what this version writes
        // On a server a row with an empty desk belongs to no desk, so this desk reads no entries.
        QVERIFY(clipboard().isEmpty());
        return;
    }
    // In a file the old row still pastes, and the cut moves the item into b.
    QVERIFY(ClipboardStore::applyCategoryPaste(planned(clipboard(), b), b));
    QCOMPARE(f.count(QStringLiteral("tblItem"), QStringLiteral("item_catid=?"), {b}), 1);
}

QTEST_GUILESS_MAIN(tst_ItemTransfer)
#include "tst_itemtransfer.moc"
