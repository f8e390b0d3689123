/*
 * Drives the main window's search bar over a small catalogue and checks what it lists, the status
 * text it leaves and the list state it writes to mMain's globals. Each test builds a fresh
 * Catalogue, which fills the fixture and loads the window before renaming one category, so the
 * category combo still shows the old name. The search test is data-driven: each row picks
 * keywords, a field index and a category index, clicks Search and compares the listed names and
 * the status line. The other tests cover keywords made only of blanks, and Return in the keyword
 * box starting a search.
 */
#include "browser/CategoryTree.h"
#include "browser/ItemList.h"
#include "browser/SearchBar.h"
#include "core/Globals.h"
#include "mainwindow/frmMain.h"
#include "support/CatalogueFixture.h"
#include "support/ScriptedPrompts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

class tst_SearchBar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void combos();
    void search_data();
    void search();
    void blankKeywordsRefused();
    void enterRunsSearch();
};

namespace
{

// Pens twice (the first one wins), a sub-category below the first, and Pencils, which is
// renamed after the combo was filled.
struct Catalogue {
    // Declared before main, so the fixture and the scripted prompts are constructed before the
    // window and destroyed after it.
    CatalogueFixture fixture;
    ScriptedPrompts prompts;
    frmMain main;
    Catalogue()
    {
        const qint32 pens = fixture.addCategory(1, QStringLiteral("Pens"));
        const qint32 pencils = fixture.addCategory(1, QStringLiteral("Pencils"));
        // A second category with the first one's name; the combo lists both, and the row that
        // picks index 1 expects only the first Pens' item.
        const qint32 pens2 = fixture.addCategory(1, QStringLiteral("Pens"));
        // Refills sits under the first Pens; the row for index 1 expects its red refill left out,
        // so a category search does not reach sub-categories.
        const qint32 refills = fixture.addCategory(pens, QStringLiteral("Refills"));
        fixture.addItem(pens, QStringLiteral("red pen"));
        fixture.addItem(pens, QStringLiteral("blue pen"));
        fixture.addItem(pens2, QStringLiteral("red pen two"));
        fixture.addItem(pencils, QStringLiteral("red pencil"));
        fixture.addItem(refills, QStringLiteral("red refill"));
        // Holds a LIKE wildcard; the row searching 50% expects only this item, so the percent sign
        // is matched as itself.
        fixture.addItem(pencils, QStringLiteral("50% off"));
        // Load fills the combos from the catalogue as it stands; the rename below comes after, so
        // index 2 still reads Pencils while the table says Crayons.
        main.Load();
        fixture.exec(QStringLiteral("update tblCategory set cat_name='Crayons' where cat_id=?"),
                     {pencils});
    }
    // Display texts of the list's entries in list order, read through entryCount and entryText.
    QStringList listed() const
    {
        QStringList names;
        for (int i = 0; i < main.lvListView->entryCount(); ++i)
            names << main.lvListView->entryText(i);
        return names;
    }
};

} // namespace

void tst_SearchBar::combos()
{
    Catalogue c;
    const SearchBar *bar = c.main.fraSearch;
    // Index 0 is All fields and is selected on load; the search rows choose fields 0, 1 and 2 by
    // index.
    QCOMPARE(bar->cboFields->count(), 4);
    QCOMPARE(bar->cboFields->currentText(), QStringLiteral("All fields"));
    QCOMPARE(bar->cboFields->itemText(3), QStringLiteral("Character"));
    QStringList categories;
    for (int i = 0; i < bar->CboSubcat->count(); ++i)
        categories << bar->CboSubcat->itemText(i);
    // After the leading All category, categories follow in the order they were added, duplicates
    // kept, and index 0 is selected.
    QCOMPARE(categories,
             (QStringList{"All category", "Pens", "Pencils", "Pens", "Refills"})); // no root
    QCOMPARE(bar->CboSubcat->currentIndex(), 0);
}

void tst_SearchBar::search_data()
{
    // field and category are combo indexes: field 0 is All fields, category 0 All category, 1 the
    // first Pens, 2 the renamed Pencils.
    QTest::addColumn<QString>("keywords");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("category"); // index in CboSubcat
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("status");

    // Blanks around the keyword are ignored; with field 0 and category 0 every item holding red is
    // listed.
    QTest::newRow("all fields, all categories")
        << "  red  " << 0 << 0 << QStringList{"red pen", "red pen two", "red pencil", "red refill"}
        << "Current record count:4";
    // Blank-separated keywords find items matching either: blue finds the blue pen, pencil the red
    // pencil.
    QTest::newRow("any of two keywords")
        << "blue pencil" << 2 << 0 << QStringList{"blue pen", "red pencil"}
        << "Current record count:2";
    QTest::newRow("first of two same-named categories, not its sub-category")
        << "red" << 2 << 1 << QStringList{"red pen"} << "Current record count:1";
    // The combo's name no longer names a category, so no category restricts the search and all
    // four red items are listed.
    QTest::newRow("renamed category searches everywhere")
        << "red" << 2 << 2 << QStringList{"red pen", "red pen two", "red pencil", "red refill"}
        << "Current record count:4";
    QTest::newRow("number field") << "C-blue" << 1 << 0 << QStringList{"blue pen"}
                                  << "Current record count:1";
    QTest::newRow("wildcard matched literally")
        << "50%" << 0 << 0 << QStringList{"50% off"} << "Current record count:1";
    // An apostrophe must neither break the statement nor raise a prompt; it simply matches
    // nothing.
    QTest::newRow("quote is no error")
        << "O'Neil" << 0 << 0 << QStringList{} << "Record not found!";
    QTest::newRow("no match") << "zzz" << 0 << 0 << QStringList{} << "Record not found!";
}

void tst_SearchBar::search()
{
    QFETCH(QString, keywords);
    QFETCH(int, field);
    QFETCH(int, category);
    QFETCH(QStringList, expected);
    QFETCH(QString, status);
    Catalogue c;
    SearchBar *bar = c.main.fraSearch;
    // Every item is listed first, so the checks afterwards show the search replaced that list.
    c.main.mShowAll(); // something to replace
    // Index and list key are set away from their defaults; a search is expected to put the index
    // back to 1 and clear the key.
    c.main.tvCategroyView->mintCategoryIndex = 3;
    mMain::gstrListKey = QStringLiteral("C3"); // as after a press on a category
    bar->txtKeyWords->setText(keywords);
    bar->cboFields->setCurrentIndex(field);
    bar->CboSubcat->setCurrentIndex(category);
    bar->cmdSearch->click();

    QCOMPARE(c.listed(), expected);
    QCOMPARE(c.main.statusText(), status);
    QCOMPARE(mMain::gstrListOwner, QStringLiteral("Categroy"));
    QCOMPARE(mMain::gstrListKey, QString()); // found anywhere: no category to paste into
    // A statement over the item table (the index may lead the way to its rows).
    QVERIFY(
        mMain::gstrListSql.contains(QRegularExpression(QStringLiteral("(from|join) tblitem "))));
    QCOMPARE(c.main.tvCategroyView->mintCategoryIndex, 1);
    QVERIFY(c.prompts.asked.isEmpty());
}

// Keywords of blanks only are refused with a status message; the statement and six items from
// mShowAll remain, yet the tree index is still reset to 1.
void tst_SearchBar::blankKeywordsRefused()
{
    Catalogue c;
    c.main.mShowAll();
    c.main.tvCategroyView->mintCategoryIndex = 3;
    c.main.fraSearch->txtKeyWords->setText(QStringLiteral("   "));
    c.main.fraSearch->cmdSearch->click();
    QCOMPARE(c.main.statusText(), QStringLiteral("Please enter keyword!"));
    QCOMPARE(mMain::gstrListSql, QStringLiteral("select * from tblitem"));
    QCOMPARE(c.main.lvListView->entryCount(), 6);
    QCOMPARE(c.main.tvCategroyView->mintCategoryIndex, 1);
}

// Return in the keyword box runs the same search as the button, with the default field and
// category.
void tst_SearchBar::enterRunsSearch()
{
    Catalogue c;
    QLineEdit *box = c.main.fraSearch->txtKeyWords;
    box->setText(QStringLiteral("refill"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(c.listed(), QStringList{QStringLiteral("red refill")});
}

QTEST_MAIN(tst_SearchBar)
#include "tst_searchbar.moc"
