/*
 * Drives the item editor dialog frmItemDetail against a fixture catalogue, with ScriptedPrompts
 * recording every message box and file dialog instead of showing it. A test sets mMain::glngItemId
 * before constructing the dialog to open a stored item, or leaves it 0 to start a new one. It then
 * types through d.fields, imports pictures through d.picture, saves with cmdSave_Click or a button
 * click, and reads the row back with column(). The globals glngItemId and gblnRefreshItemTable are
 * shared with the dialog and are checked after saves and closes. Picture files are checked at the
 * PictureStore paths.
 */
#include "TestPictures.h"
#include "core/Catalogue.h"
#include "core/Globals.h"
#include "core/ItemTransfer.h"
#include "core/PictureStore.h"
#include "core/Recordset.h"
#include "items/ItemBoxes.h"
#include "items/ItemFields.h"
#include "items/PictureArea.h"
#include "items/ThumbnailCanvas.h"
#include "items/frmItemDetail.h"
#include "support/CatalogueFixture.h"
#include "support/ScriptedPrompts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace
{

// Reads one column of the stored row as text. A missing row gives the marker <no row>, so a
// comparison with an empty value still fails.
QString column(qint32 itemId, const QString &name)
{
    const Recordset rs =
        OpenQuery(QStringLiteral("select * from tblItem where item_id=?"), {itemId});
    return rs.recordCount() ? rs.value(name).toString() : QStringLiteral("<no row>");
}

// The index is the box number that fields uses. The tests pass plain numbers (8 name, 12 spec, 1
// code, as the stored columns below confirm) as well as ItemBox values.
void setBox(frmItemDetail &d, int index, const QString &text)
{
    d.fields->setText(index, text);
}

// Writes a solid dark-green JPEG of the given size and returns the path, so the call can be used
// inline as an argument.
QString writeJpeg(const QString &path, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    image.save(path, "JPG");
    return path;
}

// Returns the size only when the file's content is BMP, whatever its name. Any other format gives
// an invalid QSize, which never equals a real size.
QSize storedSize(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.format() == "bmp" ? reader.size() : QSize();
}

} // namespace

class tst_ItemDetail : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Error boxes from the dialog are expected to carry this application name as their title, as
    // checked further down.
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("KELSAR")); }
    void newItemSavedTwiceIsOneRow();
    void emptyNameRefused();
    void storedItemKeepsItsDates();
    void categoryOnOpening_data();
    void categoryOnOpening();
    void pickingACategory();
    void noCategoryBelowTheTop();
    void missingItemReportsTheError();
    void longStoredTextIsNotCut();
    void escapeClosesFromAnyBox();
    void choosingPictures_data();
    void choosingPictures();
    void browseAsksWithTitleAndFilter();
    void savingWritesBothPictureFiles();
    void failedPictureWriteDoesNotDuplicateTheItem_data();
    void failedPictureWriteDoesNotDuplicateTheItem();
    void saveAfterAChangeElsewhere_data();
    void saveAfterAChangeElsewhere();
};

// The first save inserts a row and turns the dialog into an editor of that stored row, so the
// second save updates it. The count therefore stays at one.
void tst_ItemDetail::newItemSavedTwiceIsOneRow()
{
    CatalogueFixture f;
    ScriptedPrompts prompts;
    const qint32 chairs = f.addCategory(1, QStringLiteral("Chairs"));
    f.addCategory(1, QStringLiteral("Tables"));

    frmItemDetail d;
    QVERIFY(d.mblnNewItem);
    // With no item open, Chairs is preselected and its id is written into the Category box.
    QCOMPARE(d.fields->cboSubCat->currentText(), QStringLiteral("Chairs"));
    QCOMPARE(d.fields->text(ItemBox::Category), QString::number(chairs));
    QVERIFY(d.fields->lblCreateDate->text().isEmpty());

    setBox(d, 8, QStringLiteral("  Desk "));
    setBox(d, 12, QStringLiteral("two\nlines"));
    QVERIFY(d.cmdSave_Click());
    QCOMPARE(f.count(QStringLiteral("tblItem")), 1);
    // After an insert, the global item id and the Id box both hold the highest id, which is the
    // new row's id.
    const qint32 id = mMain::GetMaxItemId();
    QCOMPARE(mMain::glngItemId, id);
    QCOMPARE(d.fields->text(ItemBox::Id), QString::number(id));
    QVERIFY(!d.mblnNewItem);
    // A successful save raises the flag that tells the item table to reload.
    QVERIFY(mMain::gblnRefreshItemTable);
    // The name is stored as typed, spaces included; only the empty-name check looks through the
    // spaces.
    QCOMPARE(column(id, QStringLiteral("item_name")), QStringLiteral("  Desk ")); // as typed
    QCOMPARE(column(id, QStringLiteral("item_catid")), QString::number(chairs));
    QCOMPARE(column(id, QStringLiteral("item_spec")), QStringLiteral("two\nlines"));
    QCOMPARE(column(id, QStringLiteral("item_createdate")), QStringLiteral("2026-03-14"));
    QCOMPARE(column(id, QStringLiteral("item_lastmodifydate")), QStringLiteral("2026-03-14"));

    setBox(d, 1, QStringLiteral("D-1"));
    QVERIFY(d.cmdSave_Click());
    QCOMPARE(f.count(QStringLiteral("tblItem")), 1);
    QCOMPARE(column(id, QStringLiteral("item_code")), QStringLiteral("D-1"));
    QVERIFY(prompts.asked.isEmpty());

    // Exit clears the global item id and closes the dialog as rejected.
    d.cmdExit->click();
    QCOMPARE(mMain::glngItemId, 0);
    QCOMPARE(d.result(), int(QDialog::Rejected));
}

// A name of spaces only counts as empty. The result is one warning with only an OK button, no row,
// no modify date, and the dialog stays open.
void tst_ItemDetail::emptyNameRefused()
{
    CatalogueFixture f;
    ScriptedPrompts prompts;
    f.addCategory(1, QStringLiteral("Chairs"));
    frmItemDetail d;
    d.show();
    setBox(d, 8, QStringLiteral("   "));
    d.cmdSaveExit->click();
    QCOMPARE(prompts.asked.size(), 1);
    QCOMPARE(prompts.asked[0].text, QStringLiteral("Please enter item name!"));
    QCOMPARE(prompts.asked[0].title, QStringLiteral("Warning!"));
    QCOMPARE(prompts.asked[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(f.count(QStringLiteral("tblItem")), 0);
    QVERIFY(d.fields->lblModifyDate->text().isEmpty());
    QVERIFY(d.isVisible()); // a refused save does not close
}

void tst_ItemDetail::storedItemKeepsItsDates()
{
    CatalogueFixture f;
    ScriptedPrompts prompts;
    const qint32 cat = f.addCategory(1, QStringLiteral("Chairs"));
    const qint32 id = f.addItem(cat, QStringLiteral("Stool"));
    // Puts an old create date and a NULL modify date directly into the row.
    f.exec(QStringLiteral("update tblItem set item_createdate='2020-01-02', "
                          "item_lastmodifydate=null where item_id=?"),
           {id});

    mMain::glngItemId = id;
    frmItemDetail d;
    QVERIFY(!d.mblnNewItem);
    QCOMPARE(d.fields->text(ItemBox::Name), QStringLiteral("Stool"));
    QCOMPARE(d.fields->lblCreateDate->text(), QStringLiteral("2020-01-02"));
    QVERIFY(d.fields->lblModifyDate->text().isEmpty());
    // Saving keeps the stored create date and fills in the modify date only because it was NULL.
    QVERIFY(d.cmdSave_Click());
    QCOMPARE(column(id, QStringLiteral("item_createdate")), QStringLiteral("2020-01-02"));
    QCOMPARE(column(id, QStringLiteral("item_lastmodifydate")), QStringLiteral("2026-03-14"));

    // A date already there is not refreshed by a later save.
    f.exec(QStringLiteral("update tblItem set item_lastmodifydate='2021-05-06' where item_id=?"),
           {id});
    // A new dialog is needed so that it loads the modify date just set by SQL.
    mMain::glngItemId = id;
    frmItemDetail again;
    QVERIFY(again.cmdSave_Click());
    QCOMPARE(column(id, QStringLiteral("item_lastmodifydate")), QStringLiteral("2021-05-06"));
    QCOMPARE(f.count(QStringLiteral("tblItem")), 1);
}

void tst_ItemDetail::categoryOnOpening_data()
{
    // which is a key into ids in categoryOnOpening giving the item's category. storedCategory is
    // the key expected in item_catid after an unchanged save.
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("comboText");
    QTest::addColumn<QString>("storedCategory"); // after opening and saving unchanged

    QTest::newRow("below the top") << "tables"
                                   << "Tables"
                                   << "tables";
    QTest::newRow("top level: nothing selected, id kept") << "root"
                                                          << ""
                                                          << "root";
    QTest::newRow("gone: nothing selected, id kept") << "gone"
                                                     << ""
                                                     << "gone";
    // Two categories share a name: the item stays in its own.
    QTest::newRow("shared name keeps its own") << "second-twin"
                                               << "Twin"
                                               << "second-twin";
}

void tst_ItemDetail::categoryOnOpening()
{
    QFETCH(QString, which);
    QFETCH(QString, comboText);
    QFETCH(QString, storedCategory);
    CatalogueFixture f;
    ScriptedPrompts prompts;
    QHash<QString, qint32> ids;
    // Category 1 is the top level and is never offered in the combo. The id 999 has no category
    // row.
    ids[QStringLiteral("root")] = 1;
    f.addCategory(1, QStringLiteral("Chairs"));
    ids[QStringLiteral("tables")] = f.addCategory(1, QStringLiteral("Tables"));
    // Two categories are both named Twin, one under the top and one under Tables, so only the id
    // tells them apart.
    ids[QStringLiteral("first-twin")] = f.addCategory(1, QStringLiteral("Twin"));
    ids[QStringLiteral("second-twin")] =
        f.addCategory(ids[QStringLiteral("tables")], QStringLiteral("Twin"));
    ids[QStringLiteral("gone")] = 999;
    const qint32 item = f.addItem(ids.value(which), QStringLiteral("Thing"));

    mMain::glngItemId = item;
    frmItemDetail d;
    // The top level and a missing category both show an empty combo, yet the save must keep the
    // item's own category id.
    QCOMPARE(d.fields->cboSubCat->currentText(), comboText);
    QVERIFY(d.cmdSave_Click());
    QCOMPARE(column(item, QStringLiteral("item_catid")),
             QString::number(ids.value(storedCategory)));
}

void tst_ItemDetail::pickingACategory()
{
    CatalogueFixture f;
    ScriptedPrompts prompts;
    f.addCategory(1, QStringLiteral("Chairs"));
    const qint32 tables = f.addCategory(1, QStringLiteral("Tables"));
    // The item starts in a missing category, so the combo opens with nothing selected.
    const qint32 item = f.addItem(999, QStringLiteral("Orphan"));
    mMain::glngItemId = item;
    frmItemDetail d;
    QCOMPARE(d.fields->cboSubCat->currentIndex(), -1);
    // Index 1 is Tables, after Chairs at 0. setCurrentIndex does not emit activated, so the user's
    // pick is signalled by hand.
    d.fields->cboSubCat->setCurrentIndex(1);
    Q_EMIT d.fields->cboSubCat->activated(1); // the user's pick
    QCOMPARE(d.fields->text(ItemBox::Category), QString::number(tables));
    QCOMPARE(d.fields->cboSubCat->currentText(), QStringLiteral("Tables"));
    QCOMPARE(d.fields->cboSubCat->count(), 2); // refilled, not appended to
    QVERIFY(d.cmdSave_Click());
    QCOMPARE(column(item, QStringLiteral("item_catid")), QString::number(tables));
}

void tst_ItemDetail::noCategoryBelowTheTop()
{
    CatalogueFixture f;
    ScriptedPrompts prompts;
    frmItemDetail d;
    // With no category below the top, the combo is empty and the Category box holds 0. That 0 is
    // what gets stored as the item's category.
    QCOMPARE(d.fields->cboSubCat->count(), 0);
    QCOMPARE(d.fields->text(ItemBox::Category), QStringLiteral("0"));
    setBox(d, 8, QStringLiteral("Loose"));
    QVERIFY(d.cmdSave_Click());
    QCOMPARE(column(mMain::GetMaxItemId(), QStringLiteral("item_catid")), QStringLiteral("0"));
}

void tst_ItemDetail::missingItemReportsTheError()
{
    CatalogueFixture f;
    ScriptedPrompts prompts;
    f.addCategory(1, QStringLiteral("Chairs"));
    // No row has id 77. The dialog opens as an existing item with empty boxes, and its save must
    // fail and report the id instead of inserting.
    mMain::glngItemId = 77;
    frmItemDetail d;
    QVERIFY(!d.mblnNewItem);
    QVERIFY(d.fields->text(ItemBox::Name).isEmpty());
    setBox(d, 8, QStringLiteral("Ghost"));
    QVERIFY(!d.cmdSave_Click());
    QCOMPARE(f.count(QStringLiteral("tblItem")), 0);
    QCOMPARE(prompts.asked.size(), 1);
    QCOMPARE(prompts.asked[0].title, QStringLiteral("KELSAR"));
    QVERIFY2(prompts.asked[0].text.contains(QStringLiteral("77")),
             qPrintable(prompts.asked[0].text));
    // A failed save leaves the refresh flag unset.
    QVERIFY(!mMain::gblnRefreshItemTable);
}

// A name stored longer than the box allows (a drag copy may reach 25 characters) must survive
// opening and saving the item.
void tst_ItemDetail::longStoredTextIsNotCut()
{
    CatalogueFixture f;
    ScriptedPrompts prompts;
    const qint32 cat = f.addCategory(1, QStringLiteral("Chairs"));
    // The name is 25 characters and the spec 120, both over the typing limits checked below.
    const QString longName = QStringLiteral("Copy Very long chair name");
    const QString longSpec(120, QLatin1Char('s'));
    const qint32 item = f.addItem(cat, longName);
    f.exec(QStringLiteral("update tblItem set item_spec=? where item_id=?"), {longSpec, item});
    mMain::glngItemId = item;
    frmItemDetail d;
    QVERIFY(d.cmdSave_Click());
    QCOMPARE(column(item, QStringLiteral("item_name")), longName);
    QCOMPARE(column(item, QStringLiteral("item_spec")), longSpec);

    // What the user types is held to the limits.
    mMain::glngItemId = 0;
    frmItemDetail fresh;
    auto *name = static_cast<QLineEdit *>(fresh.fields->box(ItemBox::Name));
    // 30 characters typed into the name keep 22. 100 typed into the spec keep 96.
    QTest::keyClicks(name, QString(30, QLatin1Char('n')));
    QCOMPARE(name->text().size(), 22);
    QWidget *specBox = fresh.fields->box(ItemBox::Spec);
    QTest::keyClicks(specBox, QString(100, QLatin1Char('x')));
    QCOMPARE(fresh.fields->text(ItemBox::Spec).size(), 96);
}

void tst_ItemDetail::escapeClosesFromAnyBox()
{
    CatalogueFixture f;
    ScriptedPrompts prompts;
    const qint32 cat = f.addCategory(1, QStringLiteral("Chairs"));
    mMain::glngItemId = f.addItem(cat, QStringLiteral("Stool"));
    frmItemDetail d;
    d.show();
    // The window must be active for the focus and the key events to reach the spec box.
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QWidget *specBox = d.fields->box(ItemBox::Spec);
    specBox->setFocus();
    QTest::keyClicks(specBox, QStringLiteral("changed"));
    // Escape closes the dialog from inside a text box. The typed spec never reaches the row, and
    // the global id is cleared.
    QTest::keyClick(specBox, Qt::Key_Escape);
    QVERIFY(!d.isVisible());
    QCOMPARE(mMain::glngItemId, 0);
    QCOMPARE(column(mMain::GetMaxItemId(), QStringLiteral("item_spec")), QString()); // not saved
}

void tst_ItemDetail::choosingPictures_data()
{
    // taken says whether importFile accepts the file; message is the one prompt expected, or empty
    // for none. The rows show that a four-letter or unlisted extension is refused without a word.
    // A listed extension in any case is accepted, and the content then decides the format, so a
    // file named .bmp holding a JPEG is read. A listed name holding text is refused with an error.
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("content"); // "jpeg", "gif" or "text"
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("message");

    QTest::newRow("mixed-case extension") << "photo.JpG"
                                          << "jpeg" << true << "";
    QTest::newRow("upper-case gif") << "anim.GIF"
                                    << "gif" << true << "";
    QTest::newRow("content decides, not the name") << "photo.bmp"
                                                   << "jpeg" << true << "";
    QTest::newRow("four-letter extension ignored") << "photo.jpeg"
                                                   << "jpeg" << false << "";
    QTest::newRow("other extension ignored") << "photo.png"
                                             << "jpeg" << false << "";
    QTest::newRow("text named as a picture") << "notes.jpg"
                                             << "text" << false << "Open file error!";
}

void tst_ItemDetail::choosingPictures()
{
    QFETCH(QString, fileName);
    QFETCH(QString, content);
    QFETCH(bool, taken);
    QFETCH(QString, message);
    CatalogueFixture f;
    ScriptedPrompts prompts;
    f.addCategory(1, QStringLiteral("Chairs"));
    QTemporaryDir pictures;
    // An earlier picture is imported first, so a refused import can be shown to leave it in place.
    const QString earlier = writeJpeg(pictures.filePath(QStringLiteral("earlier.jpg")), {40, 40});
    const QString path = pictures.filePath(fileName);
    if (content == QLatin1String("jpeg")) {
        writeJpeg(path, {600, 400});
    } else if (content == QLatin1String("gif")) {
        QVERIFY(writeTwoFrameGif(path));
    } else {
        QFile text(path);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("hello");
    }

    frmItemDetail d;
    QVERIFY(d.picture->importFile(earlier));
    const QImage before = d.picture->picBigThumb->image();
    // Clears whatever the first import recorded, so only prompts from the import under test are
    // counted.
    prompts.asked.clear();

    QCOMPARE(d.picture->importFile(path), taken);
    QCOMPARE(prompts.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (taken) {
        QCOMPARE(d.picture->txtPicFile->text(), QFileInfo(path).absoluteFilePath());
        // A 600x400 photo and a 4x4 GIF both give a 306x306 large thumbnail and a 64x64 small one.
        QCOMPARE(d.picture->picBigThumb->image().size(), QSize(306, 306));
        QCOMPARE(d.picture->picThumb->image().size(), QSize(64, 64));
        QVERIFY(d.picture->picBigThumb->image() != before);
    } else {
        QCOMPARE(d.picture->txtPicFile->text(), QFileInfo(earlier).absoluteFilePath());
        QCOMPARE(d.picture->picBigThumb->image(), before);
    }
}

void tst_ItemDetail::browseAsksWithTitleAndFilter()
{
    CatalogueFixture f;
    ScriptedPrompts prompts;
    frmItemDetail d;
    // No file answer is scripted, so the dialog counts as cancelled. Its recorded request still
    // shows the title and a filter that starts with the BMP pattern.
    d.picture->cmdBrowse->click(); // cancelled: nothing changes, nothing said
    QCOMPARE(prompts.asked.size(), 1);
    QCOMPARE(prompts.asked[0].kind, QStringLiteral("file"));
    QCOMPARE(prompts.asked[0].title, QStringLiteral("Please select picture:"));
    QVERIFY(prompts.asked[0].text.startsWith(QStringLiteral("Picture File(*.BMP")));
    QVERIFY(d.picture->txtPicFile->text().isEmpty());
    QVERIFY(!d.picture->picThumb->hasImage());

    QTemporaryDir pictures;
    // The scripted answer is returned by the next file dialog, so this second click imports a.jpg.
    prompts.fileAnswers << writeJpeg(pictures.filePath(QStringLiteral("a.jpg")), {80, 80});
    d.picture->cmdBrowse->click();
    QVERIFY(d.picture->picThumb->hasImage());
}

// Three separate scopes, each with its own dialog: leave after choosing a picture, save with no
// picture, and save with one.
void tst_ItemDetail::savingWritesBothPictureFiles()
{
    CatalogueFixture f;
    ScriptedPrompts prompts;
    const qint32 cat = f.addCategory(1, QStringLiteral("Chairs"));
    const qint32 withPicture = f.addItem(cat, QStringLiteral("Old"), true, Qt::red);
    QTemporaryDir pictures;
    const QString jpeg = writeJpeg(pictures.filePath(QStringLiteral("a.jpg")), {600, 400});

    {
        // Choosing and then leaving without saving keeps the stored pair.
        mMain::glngItemId = withPicture;
        frmItemDetail d;
        // The stored large file reads as 304x304, unlike the 306x306 an import makes, so this
        // shows the file on disk was loaded.
        QCOMPARE(d.picture->picBigThumb->image().size(), QSize(304, 304)); // the stored file
        QVERIFY(d.picture->importFile(jpeg));
        d.cmdExit->click();
        // The small file still has the fixture's red, because leaving without saving writes
        // nothing.
        QCOMPARE(QImage(PictureStore::smallPath(withPicture), "BMP").pixelColor(30, 30),
                 QColor(Qt::red));
    }
    {
        // Saving without choosing creates no files.
        mMain::glngItemId = 0;
        frmItemDetail d;
        d.fields->setText(ItemBox::Name, QStringLiteral("No picture"));
        QVERIFY(d.cmdSave_Click());
        // After the insert, glngItemId holds the new id, so no large or print file exists for it.
        QVERIFY(!QFile::exists(PictureStore::largePath(mMain::glngItemId)));
        QVERIFY(!QFile::exists(PictureStore::printPath(mMain::glngItemId)));
        QVERIFY(!d.picture->picThumb->hasImage());
    }
    {
        mMain::glngItemId = withPicture;
        frmItemDetail d;
        QVERIFY(d.picture->importFile(jpeg));
        QVERIFY(d.cmdSave_Click());
        QCOMPARE(storedSize(PictureStore::largePath(withPicture)), QSize(306, 306));
        QCOMPARE(storedSize(PictureStore::smallPath(withPicture)), QSize(64, 64));
        const QImage stored(PictureStore::smallPath(withPicture), "BMP");
        // The photo is wider than tall, so the square thumbnail is padded. The corner has the
        // palette's button colour, and the centre stays within 8 of dark green to allow for JPEG
        // loss.
        QCOMPARE(stored.pixelColor(0, 0), QApplication::palette().color(QPalette::Button));
        QVERIFY(qAbs(stored.pixelColor(30, 30).green() - QColor(Qt::darkGreen).green()) < 8);
        // Only this one item's large file is in the folder after the save.
        QCOMPARE(QDir(PictureStore::largeFolder()).entryList(QDir::Files).size(), 1);
        // The photo itself for paper, beside the thumbnails: not enlarged, a JPEG.
        QImageReader print(PictureStore::printPath(withPicture));
        // The print copy is checked by content: it must be a JPEG at the photo's own 600x400, not
        // scaled up.
        print.setDecideFormatFromContent(true);
        QCOMPARE(print.format(), QByteArray("jpeg"));
        QCOMPARE(print.size(), QSize(600, 400));
    }
}

void tst_ItemDetail::failedPictureWriteDoesNotDuplicateTheItem_data()
{
    // false makes a plain file stand where the large-picture folder should be. true makes a folder
    // with a subfolder stand where item 1's large picture should be.
    QTest::addColumn<bool>("placing");
    QTest::newRow("pictures cannot be written") << false;
    QTest::newRow("pictures cannot be put in place") << true;
}

// Pictures that cannot be written leave nothing stored; pictures written but not put in place
// leave the row stored. Either way the error is shown and a second save stores the item once.
void tst_ItemDetail::failedPictureWriteDoesNotDuplicateTheItem()
{
    QFETCH(bool, placing);
    CatalogueFixture f;
    ScriptedPrompts prompts;
    f.addCategory(1, QStringLiteral("Chairs"));
    QTemporaryDir pictures;
    const QString jpeg = writeJpeg(pictures.filePath(QStringLiteral("a.jpg")), {100, 50});
    // A folder where the new item's picture should go; a file where the picture folder should be.
    const QString blocker = placing ? PictureStore::largePath(1) : PictureStore::largeFolder();
    QVERIFY(QDir(blocker).removeRecursively());
    if (placing) {
        QVERIFY(QDir().mkpath(blocker + QStringLiteral("/x")));
    } else {
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    frmItemDetail d;
    d.show();
    d.fields->setText(ItemBox::Name, QStringLiteral("Lamp"));
    QVERIFY(d.picture->importFile(jpeg));
    d.cmdSaveExit->click();
    QVERIFY(d.isVisible()); // failed: stays open
    QCOMPARE(prompts.asked.size(), 1);
    QCOMPARE(prompts.asked[0].title, QStringLiteral("KELSAR"));
    // When writing fails, nothing is stored. When only the placing fails, the row is already in
    // the table.
    QCOMPARE(f.count(QStringLiteral("tblItem")), placing ? 1 : 0);
    QCOMPARE(mMain::gblnRefreshItemTable, placing); // a stored row is there for the table

    // Removing the blocker and recreating the folder lets the second Save and Exit succeed. The
    // count stays at 1, so the retry updates the row saved before and inserts no second one.
    QVERIFY(placing ? QDir(blocker).removeRecursively() : QFile::remove(blocker));
    QVERIFY(QDir().mkpath(PictureStore::largeFolder()));
    d.cmdSaveExit->click();
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(mMain::glngItemId, 0);
    QCOMPARE(f.count(QStringLiteral("tblItem")), 1);
    // The picture now sits under the new item's id at the import size.
    QCOMPARE(storedSize(PictureStore::largePath(mMain::GetMaxItemId())), QSize(306, 306));
}

void tst_ItemDetail::saveAfterAChangeElsewhere_data()
{
    QTest::addColumn<QString>("change"); // what the other window or program did
    QTest::addColumn<bool>("reload");    // the answer to "load the record as it is stored now?"
    QTest::newRow("renamed in another editor, typed values kept") << "rename" << false;
    QTest::newRow("renamed in another editor, reloaded") << "rename" << true;
    QTest::newRow("dropped on another category") << "drop" << false;
}

// The design writes every column back: without the version a second editor's save would put
// back what the first one changed.
void tst_ItemDetail::saveAfterAChangeElsewhere()
{
    // Dialog a loads the item first. Then b saves a rename, or ItemTransfer moves the item to
    // Other, so what a loaded is out of date.
    QFETCH(QString, change);
    QFETCH(bool, reload);
    CatalogueFixture f;
    ScriptedPrompts prompts;
    const qint32 lights = f.addCategory(1, QStringLiteral("Lights"));
    const qint32 other = f.addCategory(1, QStringLiteral("Other"));
    const qint32 id = f.addItem(lights, QStringLiteral("Lamp"));
    mMain::glngItemId = id;
    frmItemDetail a;
    if (change == QLatin1String("rename")) {
        frmItemDetail b;
        setBox(b, ItemBox::Name, QStringLiteral("Lamp renamed by B"));
        QVERIFY(b.cmdSave_Click());
    } else {
        QVERIFY(ItemTransfer::mEditItemCategory({id}, other));
    }
    const QString stored = column(id, QStringLiteral("item_name"));
    const QString storedCategory = column(id, QStringLiteral("item_catid"));

    setBox(a, ItemBox::Price, QStringLiteral("9.90"));
    // The single scripted answer decides whether a reloads the stored record.
    prompts.messageAnswers = {reload ? QMessageBox::Yes : QMessageBox::No};
    QVERIFY(!a.cmdSave_Click());
    QCOMPARE(prompts.asked.size(), 1);
    QVERIFY2(prompts.texts().at(0).contains(
                 QStringLiteral("was changed in another window or at another desk")),
             qPrintable(prompts.texts().at(0)));
    // The refused save writes nothing: the name and category stay as the other change left them,
    // and the price stays empty.
    QCOMPARE(column(id, QStringLiteral("item_name")), stored);
    QCOMPARE(column(id, QStringLiteral("item_catid")), storedCategory);
    QCOMPARE(column(id, QStringLiteral("item_price")), QString());
    if (!reload) {
        QCOMPARE(a.fields->text(ItemBox::Price), QStringLiteral("9.90")); // nothing typed is lost
        return;
    }
    // Yes reloads the stored row: the other editor's name appears and the typed price is gone. It
    // is typed again, and this time the save goes through.
    QCOMPARE(a.fields->text(ItemBox::Name), stored);
    QCOMPARE(a.fields->text(ItemBox::Price), QString());
    setBox(a, ItemBox::Price, QStringLiteral("9.90"));
    QVERIFY(a.cmdSave_Click()); // on the stored record, the save goes through
    QCOMPARE(column(id, QStringLiteral("item_name")), stored);
    QCOMPARE(column(id, QStringLiteral("item_price")), QStringLiteral("9.90"));
}

// QTEST_MAIN creates a QApplication, which the dialog and its widgets need.
QTEST_MAIN(tst_ItemDetail)
#include "tst_itemdetail.moc"
