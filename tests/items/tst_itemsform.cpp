/*
 * Qt Test suite for the frmItems record form, which shows one item at a time and pages through a
 * result set. It covers paging, search, add, cancel, save, update and delete, key navigation, the
 * category combo, the single open form, layout on resize and two forms saving one item. Each test
 * slot after initTestCase builds a fresh Catalogue, and most also build a ScriptedPrompts that
 * records every message box the form raises and answers from a queue. Assertions read the form's
 * status panels, the enabled state of its toolbar actions, its field texts and row counts taken
 * through the fixture. The globals in mMain carry state between tests and form, so a test sets
 * glngItemId before constructing a form it wants opened on one item.
 */
#include "core/Catalogue.h"
#include "core/Globals.h"
#include "core/PictureStore.h"
#include "core/Recordset.h"
#include "items/ItemBoxes.h"
#include "items/ItemFields.h"
#include "items/PictureArea.h"
#include "items/ThumbnailCanvas.h"
#include "items/frmItems.h"
#include "support/CatalogueFixture.h"
#include "support/ScriptedPrompts.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QtTest>

namespace
{

QString status(int record, int count)
{
    // Count comes before record in the text even though record is the first parameter: status(2,
    // 3) gives "Record count:3   Current Record:2".
    return QStringLiteral("Record count:%1   Current Record:%2").arg(count).arg(record);
}

// First, Previous, Next, Last, Add, Cancel, Update, Delete as 0/1.
QString toolStates(const frmItems &form)
{
    // One character per action in the fixed order listed above, so "00001011" reads as only Add,
    // Update and Delete enabled.
    QString s;
    // The order of this list is what gives each position of the returned string its meaning;
    // reordering it changes every expected string in the tests.
    for (const QAction *a : {form.tlbFirst, form.tlbParvis, form.tlbNext, form.tlbLast,
                             form.tlbAddNew, form.tlbCancel, form.tlbUpdate, form.tlbDelete})
        s += a->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// Members initialise in declaration order, so f exists before any addCategory or addItem call. The
// tests rely on the form listing Arm chair, Big table and Camp chair as records 1, 2 and 3. Only
// Arm chair is expected to have a stored picture.
struct Catalogue {
    CatalogueFixture f;
    qint32 chairs = f.addCategory(1, QStringLiteral("Chairs"));
    qint32 tables = f.addCategory(1, QStringLiteral("Tables"));
    qint32 a = f.addItem(chairs, QStringLiteral("Arm chair"), true);
    qint32 b = f.addItem(tables, QStringLiteral("Big table"));
    qint32 c = f.addItem(chairs, QStringLiteral("Camp chair"));
};

} // namespace

class tst_ItemsForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("KELSAR")); }
    void openedOnOneItem();
    void pagingIsClamped();
    void search_data();
    void search();
    void addThenCancel();
    void addAndSave();
    void saveWhileSearching_data();
    void saveWhileSearching();
    void showAllInAddModeSavesACopy();
    void failedPicturesLeaveAddMode();
    void updateAndItsErrors();
    void deleteRecords();
    void keysMoveThroughRecords();
    void categoryComboKeepsItsRecordOnArrows();
    void sameNamedCategoriesKeepTheirItems();
    void showFormBringsTheOpenOneForward();
    void resizeCentresTheFrame();
    void updateAfterAChangeElsewhere();
};

// With glngItemId set before construction, the form holds only that item: record 1 of 1, with all
// four navigation actions off.
void tst_ItemsForm::openedOnOneItem()
{
    Catalogue cat;
    mMain::glngItemId = cat.b;
    frmItems form;
    QCOMPARE(form.statusPanel(1), status(1, 1));
    QCOMPARE(toolStates(form), QStringLiteral("00001011"));
    QCOMPARE(form.fields->text(ItemBox::Name), QStringLiteral("Big table"));
    QCOMPARE(form.fields->cboSubCat->currentText(), QStringLiteral("Tables"));
    QCOMPARE(form.mlngItemId, cat.b);

    // Show All drops the one-item filter and starts again at the first of the three rows.
    form.mShowAll();
    QCOMPARE(form.statusPanel(1), status(1, 3));
    QCOMPARE(form.fields->text(ItemBox::Name), QStringLiteral("Arm chair"));
    QVERIFY(form.picture->picThumb->hasImage()); // its stored picture
    QCOMPARE(form.fields->cboSubCat->currentText(), QStringLiteral("Chairs"));
}

// Moves past either end stay on the end record, and the toolbar disables the directions that lead
// nowhere.
void tst_ItemsForm::pagingIsClamped()
{
    Catalogue cat;
    frmItems form;
    QCOMPARE(form.mstrSql, QStringLiteral("select * from tblitem"));
    QCOMPARE(toolStates(form), QStringLiteral("00111011"));
    form.mMovePrevious(); // before the first
    QCOMPARE(form.mlngCurrentRecord, 1);
    form.mMoveNext();
    QCOMPARE(form.statusPanel(1), status(2, 3));
    QCOMPARE(toolStates(form), QStringLiteral("11111011"));
    QCOMPARE(form.fields->text(ItemBox::Name), QStringLiteral("Big table"));
    QVERIFY(!form.picture->picThumb->hasImage());
    form.mMoveLast();
    form.mMoveNext(); // beyond the last
    QCOMPARE(form.statusPanel(1), status(3, 3));
    QCOMPARE(toolStates(form), QStringLiteral("11001011"));
    QCOMPARE(form.mlngItemId, cat.c);
    form.mMoveFirst();
    QCOMPARE(form.fields->text(ItemBox::Name), QStringLiteral("Arm chair"));
    // mShowRecord takes the record number by reference and writes back the clamped value: 99
    // becomes 3 and -5 becomes 1 with three rows.
    qint32 far = 99;
    form.mShowRecord(form.mstrSql, far);
    QCOMPARE(far, 3);
    qint32 before = -5;
    form.mShowRecord(form.mstrSql, before);
    QCOMPARE(before, 1);
}

// The keyword is matched literally, so quotes and the LIKE wildcards % and _ in user text must not
// change the result.
void tst_ItemsForm::search_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("names"); // every row the search pages through
    QTest::addColumn<QString>("panel1");

    QTest::newRow("part of a name")
        << "chair" << QStringList{"Arm chair", "Camp chair"} << status(1, 2);
    // An apostrophe in the keyword must neither break the statement nor raise an error prompt.
    QTest::newRow("apostrophe") << "O'N" << QStringList{"O'Neil stool"} << status(1, 1);
    QTest::newRow("percent is literal") << "50%" << QStringList{"50% off"} << status(1, 1);
    QTest::newRow("underscore is literal") << "a_b" << QStringList{"a_b"} << status(1, 1);
    // With no match the first panel shows this text instead of a count, the fields are blank and
    // only Add, Update and Delete stay enabled.
    QTest::newRow("no match") << "zzz" << QStringList{} << "Database not record!";
}

void tst_ItemsForm::search()
{
    QFETCH(QString, keyword);
    QFETCH(QStringList, names);
    QFETCH(QString, panel1);
    Catalogue cat;
    ScriptedPrompts prompts;
    // Near misses sit beside each literal case: "500 nails" would match "50%" if % were a
    // wildcard, and "axb" would match "a_b" if _ matched any character.
    for (const char *name : {"O'Neil stool", "50% off", "500 nails", "a_b", "axb"})
        cat.f.addItem(cat.chairs, QString::fromUtf8(name));
    frmItems form;
    form.txtSearch->setText(keyword);
    form.cmdSearchCode->click();
    QCOMPARE(form.statusPanel(1), panel1);
    QStringList seen;
    // Pages once per expected row, collecting each shown name; panel1 already checked that the
    // result holds no more rows than these.
    for (int i = 0; i < names.size(); ++i) {
        seen << form.fields->text(ItemBox::Name);
        form.mMoveNext();
    }
    QCOMPARE(seen, names);
    if (names.isEmpty()) {
        QVERIFY(form.fields->text(ItemBox::Name).isEmpty());
        QCOMPARE(toolStates(form), QStringLiteral("00001011"));
    }
    // No case, the empty result included, may raise a prompt.
    QVERIFY(prompts.asked.isEmpty());
}

// Add mode blanks the fields, turns Add into Save, and locks navigation, search, Update and Delete
// until the add is saved or cancelled.
void tst_ItemsForm::addThenCancel()
{
    Catalogue cat;
    ScriptedPrompts prompts;
    frmItems form;
    form.mMoveNext();
    form.tlbAddNew->trigger();
    QVERIFY(form.mblnNewItem);
    QCOMPARE(form.statusPanel(2), QStringLiteral("Add record!"));
    QCOMPARE(toolStates(form), QStringLiteral("00001100"));
    QCOMPARE(form.tlbAddNew->text(), QStringLiteral("Save"));
    QCOMPARE(form.mnuAdd->text(), QStringLiteral("Save"));
    QVERIFY(!form.txtSearch->isEnabled() && !form.cmdSearchCode->isEnabled());
    QVERIFY(!form.mnuUpdate->isEnabled() && !form.mnuDelete->isEnabled());
    QVERIFY(form.fields->text(ItemBox::Name).isEmpty());
    QCOMPARE(form.fields->lblCreateDate->text(), QStringLiteral("2026-03-14"));
    // A new record has no item id until it is saved.
    QCOMPARE(form.mlngItemId, 0);

    form.fields->setText(ItemBox::Name, QStringLiteral("scribble"));
    // Cancel discards the typed name, returns to the record shown before the add (Big table, 2 of
    // 3) and stores nothing.
    form.tlbCancel->trigger();
    QVERIFY(!form.mblnNewItem);
    QCOMPARE(form.fields->text(ItemBox::Name), QStringLiteral("Big table"));
    QCOMPARE(form.statusPanel(1), status(2, 3));
    QCOMPARE(form.statusPanel(2), QStringLiteral("Cancel add!"));
    QCOMPARE(toolStates(form), QStringLiteral("11111011"));
    QCOMPARE(form.tlbAddNew->text(), QStringLiteral("Add"));
    QCOMPARE(form.mnuAdd->text(), QStringLiteral("Add"));
    QVERIFY(form.txtSearch->isEnabled());
    QCOMPARE(cat.f.count(QStringLiteral("tblItem")), 3);
}

// Triggering Add a second time is the Save. An empty name is refused with one prompt, and the form
// stays in add mode.
void tst_ItemsForm::addAndSave()
{
    Catalogue cat;
    ScriptedPrompts prompts;
    QTemporaryDir pictures;
    QImage photo(100, 50, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    const QString jpeg = pictures.filePath(QStringLiteral("p.jpg"));
    QVERIFY(photo.save(jpeg, "JPG"));

    frmItems form;
    form.mMoveNext(); // Big table, filed under Tables
    form.mnuAdd->trigger();
    form.mnuAdd->trigger(); // Save without a name
    QCOMPARE(prompts.texts(), QStringList{QStringLiteral("Please enter item name!")});
    QVERIFY(form.mblnNewItem);

    form.fields->setText(ItemBox::Name, QStringLiteral("Desk"));
    QVERIFY(form.picture->importFile(jpeg));
    // An imported 100x50 picture is shown as a 304x304 large thumbnail, and the large file saved
    // for the item has the same size.
    QCOMPARE(form.picture->picBigThumb->image().size(), QSize(304, 304));
    form.mnuAdd->trigger();
    QVERIFY(!form.mblnNewItem);
    QCOMPARE(cat.f.count(QStringLiteral("tblItem")), 4);
    // The new item's id is taken as the highest id stored, and the form now points at it as record
    // 4 of 4.
    const qint32 id = mMain::GetMaxItemId();
    QCOMPARE(form.mlngItemId, id);
    QCOMPARE(form.statusPanel(1), status(4, 4));
    QCOMPARE(form.statusPanel(2), QStringLiteral("Add succeeded!"));
    QCOMPARE(form.fields->text(ItemBox::Name), QStringLiteral("Desk"));
    QVERIFY(mMain::gblnRefreshListView);
    // A new item starts in the category shown last.
    QCOMPARE(cat.f.count(QStringLiteral("tblItem"), QStringLiteral("item_id=? and item_catid=?"),
                         {id, cat.tables}),
             1);
    QImageReader large(PictureStore::largePath(id));
    // Reads the size from the file's bytes, whatever its name suggests.
    large.setDecideFormatFromContent(true);
    QCOMPARE(large.size(), QSize(304, 304));
    QVERIFY(QFile::exists(PictureStore::smallPath(id)));
}

// A save made while a search is active: a name matching the keyword joins the result and is shown
// last, while any other name leaves the last match shown and the count unchanged. The row is
// stored in both cases.
void tst_ItemsForm::saveWhileSearching_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("panel1");

    QTest::newRow("matches: shown at the end") << "Deck chair"
                                               << "Deck chair" << status(3, 3);
    QTest::newRow("no match: the last match") << "Lamp"
                                              << "Camp chair" << status(2, 2);
}

void tst_ItemsForm::saveWhileSearching()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QFETCH(QString, panel1);
    Catalogue cat;
    ScriptedPrompts prompts;
    frmItems form;
    form.txtSearch->setText(QStringLiteral("chair"));
    form.cmdSearchCode->click();
    form.tlbAddNew->trigger();
    form.fields->setText(ItemBox::Name, name);
    form.tlbAddNew->trigger();
    QCOMPARE(form.fields->text(ItemBox::Name), shown);
    QCOMPARE(form.statusPanel(1), panel1);
    QCOMPARE(cat.f.count(QStringLiteral("tblItem")), 4);
}

// Show All in add mode stays in add mode but loads Arm chair's fields, so the next Save stores a
// second row with that name.
void tst_ItemsForm::showAllInAddModeSavesACopy()
{
    Catalogue cat;
    ScriptedPrompts prompts;
    frmItems form;
    form.tlbAddNew->trigger();
    form.tlbShowAll->trigger();
    QVERIFY(form.mblnNewItem);
    QCOMPARE(form.fields->text(ItemBox::Name), QStringLiteral("Arm chair"));
    form.tlbAddNew->trigger();
    QCOMPARE(cat.f.count(QStringLiteral("tblItem"), QStringLiteral("item_name='Arm chair'")), 2);
}

// The row is stored but its pictures cannot be put in place: the error is shown and the form
// leaves add mode, so that pressing Save again cannot store the item twice. Pictures that cannot
// even be written store nothing, and the form stays in add mode.
void tst_ItemsForm::failedPicturesLeaveAddMode()
{
    // Pictures are stored in two steps. A failure before the row is written stores nothing and
    // keeps add mode; a failure after the row is written still leaves add mode.
    Catalogue cat;
    ScriptedPrompts prompts;
    QTemporaryDir pictures;
    QImage photo(80, 80, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    const QString bmp = pictures.filePath(QStringLiteral("p.bmp"));
    QVERIFY(photo.save(bmp, "BMP"));
    // A plain file put where the small-picture folder belongs means nothing can be written there.
    QVERIFY(QDir(PictureStore::smallFolder()).removeRecursively());
    QFile blocker(PictureStore::smallFolder());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    frmItems form;
    form.tlbAddNew->trigger();
    form.fields->setText(ItemBox::Name, QStringLiteral("Lamp"));
    QVERIFY(form.picture->importFile(bmp));
    form.tlbAddNew->trigger();
    // Exactly one prompt reports the failure, and the row is not stored.
    QCOMPARE(prompts.asked.size(), 1);
    QVERIFY(form.mblnNewItem);
    QCOMPARE(cat.f.count(QStringLiteral("tblItem"), QStringLiteral("item_name='Lamp'")), 0);

    // Written, but a folder stands where the new item's large picture goes.
    QVERIFY(blocker.remove());
    QVERIFY(QDir().mkpath(PictureStore::smallFolder()));
    // This assumes the new item gets id cat.c + 1. A directory, made non-empty by its child,
    // stands at that item's large-picture path, so the picture cannot be put in place after the
    // row is written.
    QVERIFY(QDir().mkpath(PictureStore::largePath(cat.c + 1) + QStringLiteral("/x")));
    form.tlbAddNew->trigger();
    QCOMPARE(prompts.asked.size(), 2);
    QCOMPARE(prompts.asked[1].title, QStringLiteral("KELSAR"));
    QVERIFY(!form.mblnNewItem);
    QCOMPARE(form.tlbAddNew->text(), QStringLiteral("Add"));
    // The second panel stays empty because the add did not fully succeed, yet the stored row is
    // counted and shown as 4 of 4.
    QVERIFY(form.statusPanel(2).isEmpty()); // no success reported
    QCOMPARE(form.statusPanel(1), status(4, 4));
    QCOMPARE(cat.f.count(QStringLiteral("tblItem"), QStringLiteral("item_name='Lamp'")), 1);
    QVERIFY(mMain::gblnRefreshListView);
}

void tst_ItemsForm::updateAndItsErrors()
{
    Catalogue cat;
    ScriptedPrompts prompts;
    frmItems form;
    // Clearing the flag first proves that the Update itself sets it.
    mMain::gblnRefreshListView = false;
    form.fields->setText(ItemBox::Code, QStringLiteral("NEW-CODE"));
    form.tlbUpdate->trigger();
    QCOMPARE(form.statusPanel(2), QStringLiteral("Update succeeded!"));
    QVERIFY(mMain::gblnRefreshListView);
    QCOMPARE(cat.f.count(QStringLiteral("tblItem"), QStringLiteral("item_code='NEW-CODE'")), 1);
    QCOMPARE(form.statusPanel(1), status(1, 3));

    // The shown row was deleted elsewhere: the update fails and says so.
    cat.f.exec(QStringLiteral("delete from tblItem where item_id=?"), {cat.a});
    // The shown row is gone, so Update writes nothing and raises one prompt titled with the
    // application name.
    form.tlbUpdate->trigger();
    QCOMPARE(prompts.asked.size(), 1);
    QCOMPARE(prompts.asked[0].title, QStringLiteral("KELSAR"));
    QCOMPARE(cat.f.count(QStringLiteral("tblItem")), 2);

    // A name of only a space counts as empty and gets the same refusal as an add without a name.
    form.fields->setText(ItemBox::Name, QStringLiteral(" "));
    form.tlbUpdate->trigger();
    QCOMPARE(prompts.asked.last().text, QStringLiteral("Please enter item name!"));
}

// The first confirmation is answered No, so nothing is deleted. Later confirmations are answered
// from the queue's default, which the next deletes show to be a yes.
void tst_ItemsForm::deleteRecords()
{
    Catalogue cat;
    ScriptedPrompts prompts;
    frmItems form;

    prompts.messageAnswers << QMessageBox::No;
    form.tlbDelete->trigger();
    QCOMPARE(prompts.asked[0].text, QStringLiteral("You sure delete?"));
    QCOMPARE(prompts.asked[0].title, QStringLiteral("Sure!"));
    QCOMPARE(cat.f.count(QStringLiteral("tblItem")), 3);

    form.tlbDelete->trigger(); // Arm chair and its pictures; the next row moves up
    QVERIFY(!QFile::exists(PictureStore::largePath(cat.a)));
    QCOMPARE(form.fields->text(ItemBox::Name), QStringLiteral("Big table"));
    QCOMPARE(form.statusPanel(1), status(1, 2));
    QCOMPARE(form.statusPanel(2), QStringLiteral("Delete succeeded!"));
    QVERIFY(mMain::gblnRefreshListView);

    form.mMoveLast();
    // Deleting the last record shows the record that is now last rather than an empty form.
    form.mnuDelete->trigger(); // the last row: the new last one is shown
    QCOMPARE(form.fields->text(ItemBox::Name), QStringLiteral("Big table"));

    // Deleted elsewhere meanwhile: still reported as done.
    cat.f.exec(QStringLiteral("delete from tblItem where item_id=?"), {cat.b});
    // The row was already removed elsewhere; the delete still reports success, and with no rows
    // left the form shows the empty state.
    form.mnuDelete->trigger();
    QCOMPARE(form.statusPanel(2), QStringLiteral("Delete succeeded!"));
    QCOMPARE(form.statusPanel(1), QStringLiteral("Database not record!"));
    QVERIFY(form.fields->text(ItemBox::Name).isEmpty());
    QCOMPARE(form.fields->lblModifyDate->text(), QStringLiteral("2026-03-14"));
    QCOMPARE(toolStates(form), QStringLiteral("00001011"));
    // Four confirmations: the refused one and three deletes.
    QCOMPARE(prompts.texts().count(QStringLiteral("You sure delete?")), 4);
    QCOMPARE(prompts.asked.size(), 4); // no error on the way
}

void tst_ItemsForm::keysMoveThroughRecords()
{
    Catalogue cat;
    ScriptedPrompts prompts;
    // Created on the heap with delete-on-close so that Escape can destroy it, and the QPointer
    // becomes null when that happens.
    auto *form = new frmItems;
    form->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<frmItems> alive(form);
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form));
    QWidget *specBox = form->fields->box(ItemBox::Spec);
    specBox->setFocus();

    // Record keys work even from the multi-line Spec box: Down and Up move one record,
    // Ctrl+PageDown goes to the last, Home to the first and End to the last.
    QTest::keyClick(specBox, Qt::Key_Down);
    QCOMPARE(form->mlngCurrentRecord, 2);
    QTest::keyClick(specBox, Qt::Key_Up); // in a multi-line box too
    QCOMPARE(form->mlngCurrentRecord, 1);
    QTest::keyClick(specBox, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(form->mlngCurrentRecord, 3);
    QTest::keyClick(specBox, Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier); // not Ctrl alone
    QCOMPARE(form->mlngCurrentRecord, 2);
    QTest::keyClick(specBox, Qt::Key_Home);
    QCOMPARE(form->mlngCurrentRecord, 1);
    QTest::keyClick(specBox, Qt::Key_End);
    QCOMPARE(form->mlngCurrentRecord, 3);
    QCOMPARE(form->statusPanel(1), status(3, 3));

    // In add mode neither the arrows nor Escape act: the record stays at 3 and the form stays
    // open.
    form->tlbAddNew->trigger(); // add mode ignores the keys, Escape included
    QTest::keyClick(specBox, Qt::Key_Up);
    QTest::keyClick(specBox, Qt::Key_Escape);
    QVERIFY(form->isVisible());
    QCOMPARE(form->mlngCurrentRecord, 3);
    form->tlbCancel->trigger();

    // Set just before Escape so that the reset to 0 on close can be seen.
    mMain::glngItemId = cat.b;
    QTest::keyClick(specBox, Qt::Key_Escape);
    QTRY_VERIFY(alive.isNull());
    QCOMPARE(mMain::glngItemId, 0);
}

// Down in the category combo moves to the next record and does nothing more: the record now
// shown keeps its category, also after Update.
void tst_ItemsForm::categoryComboKeepsItsRecordOnArrows()
{
    // Desks gives the combo an entry below the one shown, so Down could change the category if the
    // combo took the key itself.
    Catalogue cat;
    cat.f.addCategory(1, QStringLiteral("Desks")); // an entry below the one shown next
    ScriptedPrompts prompts;
    mMain::glngItemId = 0;
    frmItems form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QComboBox *combo = form.fields->cboSubCat;
    combo->setFocus();
    QCOMPARE(combo->currentText(), QStringLiteral("Chairs")); // Arm chair
    // Down moves the form to record 2 instead, and the combo shows Big table's stored category.
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(form.mlngCurrentRecord, 2);
    QCOMPARE(combo->currentText(), QStringLiteral("Tables")); // Big table, as stored
    // The Update writes Tables back, not a category chosen by the key press.
    form.tlbUpdate->trigger();
    QCOMPARE(OpenQuery(QStringLiteral("select item_catid from tblItem where item_id=?"), {cat.b})
                 .value(0, 0)
                 .toInt(),
             cat.tables);
}

// Two categories of one name under different parents: saving an item unchanged keeps it in
// its own (the editor's own test has the same case).
void tst_ItemsForm::sameNamedCategoriesKeepTheirItems()
{
    Catalogue cat;
    ScriptedPrompts prompts;
    // A second "Chairs" under Tables. The Category box holds the id as text, so a lookup by name
    // cannot move the item into the first Chairs.
    const qint32 second = cat.f.addCategory(cat.tables, QStringLiteral("Chairs"));
    const qint32 item = cat.f.addItem(second, QStringLiteral("Garden chair"));
    auto storedCategory = [item] {
        return OpenQuery(QStringLiteral("select item_catid from tblItem where item_id=?"), {item})
            .value(0, 0)
            .toInt();
    };

    mMain::glngItemId = item;
    frmItems form;
    QCOMPARE(form.fields->text(ItemBox::Category), QString::number(second));
    form.tlbUpdate->trigger();
    QCOMPARE(storedCategory(), second);
    QVERIFY(prompts.asked.isEmpty());
}

void tst_ItemsForm::showFormBringsTheOpenOneForward()
{
    Catalogue cat;
    QMainWindow main;
    main.show();
    mMain::glngItemId = cat.b;
    // showForm parents the form to the main window and opens it on glngItemId.
    QPointer<frmItems> form = frmItems::showForm(&main);
    QVERIFY(form->isVisible());
    QCOMPARE(form->fields->text(ItemBox::Name), QStringLiteral("Big table"));

    mMain::glngItemId = cat.c; // a second double click: the open form takes no new id
    // While a form is open, showForm returns that same form and ignores the new glngItemId.
    QCOMPARE(frmItems::showForm(&main), form.data());
    QCOMPARE(form->fields->text(ItemBox::Name), QStringLiteral("Big table"));

    // Exit destroys the form and clears glngItemId, so the next showForm builds a new form over
    // all three items.
    form->tlbExit->trigger();
    QTRY_VERIFY(form.isNull());
    QCOMPARE(mMain::glngItemId, 0);
    QPointer<frmItems> again = frmItems::showForm(&main);
    QVERIFY(again);
    QCOMPARE(again->statusPanel(1), status(1, 3)); // all items this time
    QCOMPARE(again->parentWidget(), &main);        // goes with the main window
}

void tst_ItemsForm::resizeCentresTheFrame()
{
    Catalogue cat;
    frmItems form;
    form.show();
    form.resize(1100, 600);
    // Waits until the layout has applied the new width before positions are read.
    QTRY_COMPARE(form.centralWidget()->width(), 1100);
    // The fields frame is centred and then shifted 3 px left: with a 700 px frame, left is (1100 -
    // 700) / 2 - 3 = 197. The thumbnail and search frames keep fixed offsets of 9 and 363 from it.
    const int left = (1100 - form.fraFields->width()) / 2 - 3;
    QCOMPARE(form.fraFields->x(), left);
    QCOMPARE(form.picture->picThumb->x(), left + 9);
    QCOMPARE(form.fraSearch->x(), left + 363);
    const int top = form.fraFields->y();
    form.resize(1300, 800);
    QTRY_COMPARE(form.centralWidget()->width(), 1300);
    // A taller window changes only horizontal placement, so the frame keeps its top.
    QCOMPARE(form.fraFields->y(), top); // nothing moves vertically
}

// Two record forms on the same item: the second Update is refused instead of writing back the
// first one's change.
void tst_ItemsForm::updateAfterAChangeElsewhere()
{
    // Both forms load Big table. B saves first, so A's values are stale when it saves.
    Catalogue cat;
    ScriptedPrompts prompts;
    mMain::glngItemId = cat.b;
    frmItems a;
    frmItems b;
    b.fields->setText(ItemBox::Name, QStringLiteral("Big table by B"));
    b.tlbUpdate->trigger();
    QVERIFY(prompts.asked.isEmpty());
    a.fields->setText(ItemBox::Price, QStringLiteral("120"));
    // The Yes answers the conflict prompt. A's change is not written: the stored row keeps B's
    // name and an empty price.
    prompts.messageAnswers = {QMessageBox::Yes};
    a.tlbUpdate->trigger();
    QCOMPARE(prompts.asked.size(), 1);
    QVERIFY2(prompts.texts().at(0).contains(QStringLiteral("was changed in another window")),
             qPrintable(prompts.texts().at(0)));
    QCOMPARE(cat.f.count(QStringLiteral("tblItem"),
                         QStringLiteral("item_name='Big table by B' and item_price=''")),
             1);
    // Reloaded: the form shows the stored record and its next Update goes through.
    QCOMPARE(a.fields->text(ItemBox::Name), QStringLiteral("Big table by B"));
    a.fields->setText(ItemBox::Price, QStringLiteral("120"));
    // After the reload A's copy is current, so the same change now saves without any prompt.
    a.tlbUpdate->trigger();
    QCOMPARE(prompts.asked.size(), 1);
    QCOMPARE(cat.f.count(QStringLiteral("tblItem"),
                         QStringLiteral("item_name='Big table by B' and item_price='120'")),
             1);
}

// QTEST_MAIN creates the QApplication that the widgets need, and the moc include is required
// because the Q_OBJECT test class is declared in this source file.
QTEST_MAIN(tst_ItemsForm)
#include "tst_itemsform.moc"
