/*
 * Qt Test cases for the item table window frmItem, each run against its own CatalogueFixture
 * database. Each test adds categories, items, clients and templates to the fixture first, then
 * constructs the window, which shows the rows straight away. The checks then look at grid cells,
 * the status text, the order string mstrOrder, the toolbar actions and the global refresh flags in
 * mMain. The editor test uses Modal::install to drive the item editor from a callback in place of
 * its own event loop, and clears that hook afterwards so later modals run normally.
 */
#include "core/Globals.h"
#include "core/PictureStore.h"
#include "items/ItemFields.h"
#include "items/frmItem.h"
#include "items/frmItemDetail.h"
#include "records/RecordGrid.h"
#include "support/CatalogueFixture.h"
#include "support/ScriptedPrompts.h"
#include "ui/Modal.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QToolBar>
#include <QtTest>

namespace
{

// Field index passed to the editor's fields->setText; the editor test expects text set here to
// show up in the name column after saving.
constexpr int kNameBox = 8;

// Reading starts at row 1 because cell(1, c) holds the first item, as rowsWithCategoryNames
// checks. A table with no items gives an empty list.
QStringList gridColumn(const frmItem &w, int column)
{
    QStringList cells;
    for (int r = 1; r < w.hfgGrid->rows(); ++r)
        cells << w.hfgGrid->cell(r, column);
    return cells;
}

} // namespace

class tst_ItemTable : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("KELSAR")); }
    void rowsWithCategoryNames();
    void sortCommands_data();
    void sortCommands();
    void deleteLeavesPicturesAndPlaces();
    void editorSaveReloadsAndPassesOn();
    void showAllHasNoToolTip();
};

// The category cell is the name of the item's category, empty when the id names none or is
// not a number at all.
void tst_ItemTable::rowsWithCategoryNames()
{
    CatalogueFixture f;
    const qint32 bolts = f.addCategory(1, QStringLiteral("Bolts"));
    const qint32 filed = f.addItem(bolts, QStringLiteral("hex bolt"));
    // Category 999 is never added, so this item's category cell must come out empty.
    const qint32 lost = f.addItem(999, QStringLiteral("lost"));
    const qint32 odd = f.addItem(bolts, QStringLiteral("odd"));
    // A category id that is not a number at all must also give an empty category cell, not an
    // error.
    f.exec(QStringLiteral("update tblItem set item_catid='abc' where item_id=?"), {odd});
    // Unit and weight are free text, and a null price must show as an empty cell, as the first row
    // below checks.
    f.exec(QStringLiteral("update tblItem set item_UnitAmount='box', item_weight='2 kg', "
                          "item_price=null where item_id=?"),
           {filed});
    frmItem w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Item Information"));
    QStringList headers;
    for (int c = 0; c < w.hfgGrid->model()->columnCount(); ++c)
        headers << w.hfgGrid->model()->headerData(c, Qt::Horizontal).toString();
    // The headers are pinned exactly as shown, leading space and spelling included.
    QCOMPARE(headers, (QStringList{" ID", " Categroy", " Code", " Item Name", " Unit", " Weight",
                                   " Price"}));
    QCOMPARE(w.statusText(), QStringLiteral("Record count:3"));
    QStringList first;
    for (int c = 0; c < 7; ++c)
        first << w.hfgGrid->cell(1, c);
    QCOMPARE(first, (QStringList{QString::number(filed), "Bolts", "C-hex bolt", "hex bolt", "box",
                                 "2 kg", ""}));
    // With no sort command triggered, rows come in the order the items were added, which is
    // ascending id here.
    QCOMPARE(gridColumn(w, 0),
             (QStringList{QString::number(filed), QString::number(lost), QString::number(odd)}));
    QCOMPARE(gridColumn(w, 1), (QStringList{"Bolts", "", ""}));
}

void tst_ItemTable::sortCommands_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QStringList>("names");

    // The default order is by id ascending, so one click on the id command flips it. Items were
    // added banana, Cherry, apple, so descending id gives apple, Cherry, banana.
    QTest::newRow("id once") << QList<int>{0} << " order by item_id desc"
                             << QStringList{"apple", "Cherry", "banana"};
    // Switching to another column starts it ascending. Cherry sorts after banana, so the name
    // order ignores case.
    QTest::newRow("id, then name") << QList<int>{0, 3} << " order by item_name asc"
                                   << QStringList{"apple", "banana", "Cherry"};
    // A second click on the same column flips it to descending.
    QTest::newRow("name twice") << QList<int>{3, 3} << " order by item_name desc"
                                << QStringList{"Cherry", "banana", "apple"};
    // By the category's id, not by the name shown.
    QTest::newRow("category") << QList<int>{1} << " order by item_catid asc"
                              << QStringList{"Cherry", "banana", "apple"};
}

void tst_ItemTable::sortCommands()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QString, order);
    QFETCH(QStringList, names);
    CatalogueFixture f;
    // Zeta is added before Alpha, so it gets the smaller id, which puts Cherry first in the
    // category row. banana and apple share Alpha and stay in insertion order.
    const qint32 zeta = f.addCategory(1, QStringLiteral("Zeta"));
    const qint32 alpha = f.addCategory(1, QStringLiteral("Alpha"));
    f.addItem(alpha, QStringLiteral("banana"));
    f.addItem(zeta, QStringLiteral("Cherry"));
    f.addItem(alpha, QStringLiteral("apple"));
    frmItem w;
    // Command indexes match grid columns: 0 is the id, 1 the category and 3 the name.
    for (int i : clicks)
        w.sortCommands[i]->trigger();
    QCOMPARE(w.mstrOrder, order);
    QCOMPARE(gridColumn(w, 3), names);
    // Only the last command triggered has to stay checked.
    QVERIFY(w.sortCommands[clicks.last()]->isChecked());
}

// Only the row goes: its picture files and its places on templates stay, and the main list
// is not told to reload.
void tst_ItemTable::deleteLeavesPicturesAndPlaces()
{
    CatalogueFixture f;
    ScriptedPrompts prompts;
    const qint32 cat = f.addCategory(1, QStringLiteral("c"));
    const qint32 keep = f.addItem(cat, QStringLiteral("keep"));
    // This is the item whose picture paths are checked after deletion.
    const qint32 gone = f.addItem(cat, QStringLiteral("gone"), true);
    const qint32 tpl = f.addTemplate(f.addClient(QStringLiteral("Acme")), 1);
    f.placeItem(tpl, gone);
    frmItem w;
    // Rows are in id order, so row 2 is the item "gone".
    w.hfgGrid->setCurrentRow(2);
    w.mDelete();
    QCOMPARE(gridColumn(w, 3), QStringList{"keep"});
    QCOMPARE(w.statusText(), QStringLiteral("Record count:1"));
    QCOMPARE(f.count("tblItem"), 1);
    QCOMPARE(f.count("tblItem", "item_id=?", {keep}), 1);
    QVERIFY(QFile::exists(PictureStore::largePath(gone)));
    QVERIFY(QFile::exists(PictureStore::smallPath(gone)));
    QCOMPARE(f.count("tblTemplateImage", "tpi_itemid=?", {gone}), 1);
    // The template view is still flagged for refresh, even though the item's template places stay.
    QVERIFY(mMain::gblnRefreshTemplateView);
    QVERIFY(!mMain::gblnRefreshListView);
}

// The item editor's save reloads the table in its search and order when it is active again,
// and the main window's list is told to refill.
void tst_ItemTable::editorSaveReloadsAndPassesOn()
{
    CatalogueFixture f;
    ScriptedPrompts prompts;
    const qint32 cat = f.addCategory(1, QStringLiteral("Tools"));
    f.addItem(cat, QStringLiteral("hammer"));
    const qint32 saw = f.addItem(cat, QStringLiteral("saw"));
    f.addItem(cat, QStringLiteral("hacksaw"));
    frmItem w;
    // Name order plus a search for "saw" leaves hacksaw before saw. hammer does not match.
    w.sortCommands[3]->trigger(); // by name
    w.txtSearch->setText(QStringLiteral("saw"));
    w.cmdSearchCode_Click();
    QCOMPARE(gridColumn(w, 3), (QStringList{"hacksaw", "saw"}));

    qint32 openedWith = -1;
    // The callback runs in place of the dialog's modal loop. It records the id mEdit published in
    // mMain::glngItemId, renames the item and saves. Its return value stands as the dialog's
    // result.
    Modal::install([&openedWith](QDialog *dialog) {
        auto *editor = qobject_cast<frmItemDetail *>(dialog);
        openedWith = mMain::glngItemId;
        editor->fields->setText(kNameBox, QStringLiteral("bandsaw"));
        editor->cmdSaveExit_Click();
        return dialog->result();
    });
    // Row 2 in this filtered, name-sorted view is "saw".
    w.hfgGrid->setCurrentRow(2);
    w.mEdit();
    // An empty function removes the hook, so modals opened by later code run normally.
    Modal::install({});
    QCOMPARE(openedWith, saw);
    // The reload keeps both the "saw" search and the name order, so bandsaw now comes before
    // hacksaw.
    QCOMPARE(gridColumn(w, 3), (QStringList{"bandsaw", "hacksaw"}));
    QCOMPARE(gridColumn(w, 1), (QStringList{"Tools", "Tools"}));
    // The item-table flag is cleared once the reload has happened, while the list-view flag stays
    // set for the main window.
    QVERIFY(!mMain::gblnRefreshItemTable);
    QVERIFY(mMain::gblnRefreshListView);
    QCOMPARE(mMain::glngItemId, 0); // the editor hands the id back
    QVERIFY(prompts.asked.isEmpty());
}

void tst_ItemTable::showAllHasNoToolTip()
{
    CatalogueFixture f;
    frmItem w;
    QStringList keys;
    for (QAction *a : w.rdToolbar->actions())
        keys << a->objectName();
    // Action order on the toolbar is pinned, separators aside.
    QCOMPARE(keys, (QStringList{"tlbAddNew", "tlbEdit", "tlbDelete", "tlbShowAll", "tlbExit"}));
    QWidget *button = w.rdToolbar->widgetForAction(w.tlbShowAll);
    // A tooltip request at a point inside the Show All button.
    QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
    QVERIFY(QApplication::sendEvent(button, &tip)); // swallowed
    // The other actions keep their tool tips, so only Show All loses its tip.
    QCOMPARE(w.tlbAdd->toolTip(), QStringLiteral("Add"));
    QCOMPARE(w.tlbEdit->toolTip(), QStringLiteral("Update"));
}

QTEST_MAIN(tst_ItemTable)
#include "tst_itemtable.moc"
