/*
 * Tests how the item list fills from the global query and owner, what keys, texts, ids and icons
 * its entries get, how a drag or a double click starts from it, and how entry captions are
 * wrapped, shortened and painted. ListHarness sets the globals mMain::gstrListSql and
 * gstrListOwner and then calls mShowListView, the same way the category tree asks for a list; it
 * also records the list's status text and counts the drags the list begins. The caption tests
 * measure text with CaptionDelegate::captionLines and compare grabs of the viewport's pixels
 * before and after the selection changes.
 */
#include "browser/ItemList.h"
#include "core/Globals.h"
#include "support/CatalogueFixture.h"
#include "ui/CaptionDelegate.h"
#include "ui/DragState.h"
#include "ui/Icons.h"

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

struct ListHarness {
    DragState drag;
    ItemList list{&drag};
    QString status;
    int begunDrags = 0;

    ListHarness()
    {
        QObject::connect(&list, &ItemList::statusMessage, [this](const QString &s) { status = s; });
        drag.beginDrag = [this](QWidget *, const QPixmap &) { ++begunDrags; };
        list.resize(500, 400);
    }
    // Returns mShowListView's result: false when the query fails, with the error text written to
    // error if one is given.
    bool fill(const QString &sql, const QString &owner = QStringLiteral("Categroy"),
              QString *error = nullptr)
    {
        mMain::gstrListSql = sql;
        mMain::gstrListOwner = owner;
        return list.mShowListView(error);
    }
    // Centre of the entry's rectangle for that row.
    QPoint pointOf(int row) const { return list.visualRect(list.entries()->index(row)).center(); }
    void moveWith(Qt::MouseButton button, const QPoint &from)
    {
        QWidget *vp = list.viewport();
        QTest::mousePress(vp, button, {}, from);
        const QPoint to = from + QPoint(30, 30);
        // The button is passed as a held button, which the mouse move QTest sends would not carry;
        // the move is 30 pixels right and 30 down.
        QMouseEvent move(QEvent::MouseMove, to, vp->mapToGlobal(to), Qt::NoButton, button,
                         Qt::NoModifier);
        QApplication::sendEvent(vp, &move);
        QTest::mouseRelease(vp, button, {}, to);
    }
};

// Compares pixels with the fixed image the list shows for an item that has no picture of its own.
static bool isStock(const QPixmap &icon)
{
    return icon.toImage() == Icons::fixSmallPicture(2).toImage();
}

class tst_ItemList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void categoryListWithAndWithoutPictures();
    void emptySqlAndNoRows();
    void templateListWithDeletedItem();
    void failingQueryIsReturned();
    void dragStartsOnlyFromAnEntry();
    void doubleClickOpensSelectedItem();
    void captionsWrapBeforeTheyShorten_data();
    void captionsWrapBeforeTheyShorten();
    void selectedCaptionIsNotCoveredByTheRowBelow_data();
    void selectedCaptionIsNotCoveredByTheRowBelow();
    void selectedCaptionsDoNotCoverEachOther();
};

void tst_ItemList::categoryListWithAndWithoutPictures()
{
    CatalogueFixture f;
    const qint32 cat = f.addCategory(1, QStringLiteral("c"));
    const qint32 red = f.addItem(cat, QStringLiteral("red"), true, Qt::red);
    const qint32 plain = f.addItem(cat, QStringLiteral("plain"));
    const qint32 blue = f.addItem(cat, QStringLiteral("blue"), true, Qt::blue);
    f.addItem(f.addCategory(1, QStringLiteral("other")), QStringLiteral("elsewhere"));
    ListHarness h;
    // The item in "other" is outside the query, so only the three items of c are listed.
    QVERIFY(h.fill(QStringLiteral("select * from tblitem where item_catid=%1").arg(cat)));

    QCOMPARE(h.status, QStringLiteral("Current record count:3"));
    QCOMPARE(h.list.entryCount(), 3);
    // Entry keys are "V" plus the item id, in the order the query returns the rows.
    QCOMPARE(h.list.entryKey(0), QStringLiteral("V%1").arg(red));
    QCOMPARE(h.list.entryText(1), QStringLiteral("plain"));
    QCOMPARE(h.list.entryId(2), blue);
    QCOMPARE(h.list.entries()->entryId(1), plain);
    // "plain" has no picture and shows the fixed image; each of the others shows its own picture.
    QVERIFY(isStock(h.list.entries()->icon(1)));
    // The pixel at (30, 30) falls inside the 64 by 64 icon and carries the colour the fixture gave
    // the item's picture.
    QCOMPARE(h.list.entries()->icon(0).toImage().pixelColor(30, 30), QColor(Qt::red));
    QCOMPARE(h.list.entries()->icon(2).toImage().pixelColor(30, 30), QColor(Qt::blue));
    QCOMPARE(h.list.entries()->icon(0).size(), QSize(64, 64));

    // Several entries selectable at once.
    h.list.setEntrySelected(0, true);
    h.list.setEntrySelected(2, true);
    QCOMPARE(h.list.selectedRows(), (QVector<int>{0, 2}));

    // Every fill starts afresh.
    QVERIFY(h.fill(QStringLiteral("select * from tblitem")));
    // All four items are listed, and the selection made above is gone.
    QCOMPARE(h.list.entryCount(), 4);
    QVERIFY(h.list.selectedRows().isEmpty());
}

void tst_ItemList::emptySqlAndNoRows()
{
    CatalogueFixture f;
    f.addItem(f.addCategory(1, QStringLiteral("c")), QStringLiteral("x"));
    ListHarness h;
    QVERIFY(h.fill(QStringLiteral("select * from tblitem")));
    // An empty query counts as success: the list is emptied and the root message is shown.
    QVERIFY(h.fill(QString()));
    QCOMPARE(h.status, QStringLiteral("Root category!"));
    QCOMPARE(h.list.entryCount(), 0);
    // A query that runs but returns no rows also succeeds, with its own status text.
    QVERIFY(h.fill(QStringLiteral("select * from tblitem where item_catid=999")));
    QCOMPARE(h.status, QStringLiteral("Record not found!"));
    QCOMPARE(h.list.entryCount(), 0);
}

void tst_ItemList::templateListWithDeletedItem()
{
    CatalogueFixture f;
    const qint32 cat = f.addCategory(1, QStringLiteral("c"));
    const qint32 kept = f.addItem(cat, QStringLiteral("kept"), true);
    const qint32 gone = f.addItem(cat, QStringLiteral("gone"), true);
    const qint32 tpl = f.addTemplate(0, 1);
    f.placeItem(tpl, gone);
    f.placeItem(tpl, kept);
    // The item row is deleted, but its row in the template is kept.
    f.exec(QStringLiteral("delete from tblItem where item_id=?"), {gone});
    ListHarness h;
    QVERIFY(h.fill(QStringLiteral("select * from tblTemplateImage where tpi_tplid=%1").arg(tpl),
                   QStringLiteral("Template")));
    QCOMPARE(h.list.entryCount(), 2);
    // Entries follow the order of the template rows, so the deleted item comes first, with its key
    // and an empty text.
    QCOMPARE(h.list.entryKey(0), QStringLiteral("V%1").arg(gone));
    QCOMPARE(h.list.entryText(0), QString());
    QCOMPARE(h.list.entryText(1), QStringLiteral("kept"));
    QVERIFY(!isStock(h.list.entries()->icon(0))); // its picture files outlived the row
}

void tst_ItemList::failingQueryIsReturned()
{
    CatalogueFixture f;
    ListHarness h;
    QString error;
    // The quote inside 'it's' breaks the SQL, so the query fails, the error is returned and the
    // list stays empty.
    QVERIFY(!h.fill(QStringLiteral("select * from tblitem where item_name like 'it's'"),
                    QStringLiteral("Categroy"), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(h.list.entryCount(), 0);
}

void tst_ItemList::dragStartsOnlyFromAnEntry()
{
    CatalogueFixture f;
    const qint32 cat = f.addCategory(1, QStringLiteral("c"));
    f.addItem(cat, QStringLiteral("a"));
    ListHarness h;
    h.list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.list));
    QVERIFY(h.fill(QStringLiteral("select * from tblitem")));
    QCoreApplication::processEvents(); // batched layout

    // Ten pixels in from the bottom right corner, where no entry lies: no entry is recorded as
    // pressed (-1) and no drag starts.
    h.moveWith(Qt::LeftButton,
               QPoint(h.list.viewport()->width() - 10, h.list.viewport()->height() - 10));
    QCOMPARE(h.list.mitmListDown, -1);
    QCOMPARE(h.begunDrags, 0);

    // A left drag from an entry records source kList and button 1.
    h.moveWith(Qt::LeftButton, h.pointOf(0));
    QCOMPARE(h.begunDrags, 1);
    QCOMPARE(h.drag.mstrDragSource, DragSource::kList);
    QCOMPARE(h.drag.mintDragButton, 1);
    h.list.mnuLvRightMenu->hide();
    // A right drag from the same entry records button 2.
    h.moveWith(Qt::RightButton, h.pointOf(0));
    QCOMPARE(h.begunDrags, 2);
    QCOMPARE(h.drag.mintDragButton, 2);
}

void tst_ItemList::doubleClickOpensSelectedItem()
{
    CatalogueFixture f;
    const qint32 cat = f.addCategory(1, QStringLiteral("c"));
    f.addItem(cat, QStringLiteral("a"));
    const qint32 b = f.addItem(cat, QStringLiteral("b"));
    ListHarness h;
    h.list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.list));
    QVERIFY(h.fill(QStringLiteral("select * from tblitem")));
    QCoreApplication::processEvents();
    QSignalSpy opened(&h.list, &ItemList::itemOpenRequested);

    // Double clicking empty space with nothing selected sends no open request.
    QTest::mouseDClick(h.list.viewport(), Qt::LeftButton, {},
                       QPoint(h.list.viewport()->width() - 5, h.list.viewport()->height() - 5));
    QCOMPARE(opened.count(), 0); // nothing selected: nothing opens

    // The click selects row 1, and the double click then asks to open it, leaving its id, b, in
    // glngItemId.
    QTest::mouseClick(h.list.viewport(), Qt::LeftButton, {}, h.pointOf(1));
    QTest::mouseDClick(h.list.viewport(), Qt::LeftButton, {}, h.pointOf(1));
    QCOMPARE(opened.count(), 1);
    QCOMPARE(mMain::glngItemId, b);

    // On empty space the selected entry opens, though the first press deselected it. A real
    // double click: press, release, then the second press arrives as the double click.
    mMain::glngItemId = 0;
    // glngItemId was reset above, so finding b again proves the second request set it.
    const QPoint empty(h.list.viewport()->width() - 5, h.list.viewport()->height() - 5);
    QTest::mouseClick(h.list.viewport(), Qt::LeftButton, {}, h.pointOf(1));
    QTest::mouseClick(h.list.viewport(), Qt::LeftButton, {}, empty);
    QTest::mouseDClick(h.list.viewport(), Qt::LeftButton, {}, empty);
    QCOMPARE(opened.count(), 2);
    QCOMPARE(mMain::glngItemId, b);
}

void tst_ItemList::captionsWrapBeforeTheyShorten_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("whole"); // shown whole on the two lines
    // Both names fit on the shown lines; the third does not and must be shortened.
    QTest::newRow("25 letters, one word") << "Stainlesssteelboltsm8x40" << true;
    QTest::newRow("25 characters, words") << "Oak dining table extended" << true;
    QTest::newRow("longer than two lines")
        << "Stainless steel hexagon bolts M8 x 40 with nuts and washers" << false;
}

// The whole caption of a name up to 25 characters is shown on the two lines under the picture;
// the selected entry and the tool tip show any name whole.
void tst_ItemList::captionsWrapBeforeTheyShorten()
{
    QFETCH(QString, name);
    QFETCH(bool, whole);
    CatalogueFixture f;
    f.addItem(f.addCategory(1, QStringLiteral("c")), name);
    ListHarness h;
    h.list.resize(800, 400);
    h.list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.list));
    QVERIFY(h.fill(QStringLiteral("select * from tblitem")));
    QCoreApplication::processEvents();

    const QModelIndex index = h.list.model()->index(0, 0);
    // The caption is given the entry's width less 4 pixels.
    const int width = h.list.visualRect(index).width() - 4;
    const QFontMetrics metrics = h.list.fontMetrics();
    const QStringList shown =
        CaptionDelegate::captionLines(name, h.list.font(), width, CaptionDelegate::kShownLines);
    QVERIFY(shown.size() <= CaptionDelegate::kShownLines);
    for (const QString &line : shown)
        QVERIFY2(metrics.horizontalAdvance(line) <= width, qPrintable(line));
    // Spaces are removed before comparing, because a line break can take the place of a space.
    const QString joined = shown.join(QString()).remove(QLatin1Char(' '));
    QCOMPARE(joined == QString(name).remove(QLatin1Char(' ')), whole);
    if (!whole)
        QVERIFY(shown.last().endsWith(QChar(0x2026)));

    // A limit of 0 lines means no limit: the whole name comes back, as the selected entry shows
    // it.
    const QStringList selected = CaptionDelegate::captionLines(name, h.list.font(), width, 0);
    QCOMPARE(selected.join(QString()).remove(QLatin1Char(' ')),
             QString(name).remove(QLatin1Char(' ')));
    // The tool tip always carries the whole name.
    QCOMPARE(index.data(Qt::ToolTipRole).toString(), name);
}

void tst_ItemList::selectedCaptionIsNotCoveredByTheRowBelow_data()
{
    QTest::addColumn<int>("before");      // red entries before the long-named one
    QTest::addColumn<int>("firstChosen"); // the selection runs from here to the long-named one
                                          // and its neighbour on the same row
    QTest::newRow("first entry") << 0 << 0;
    // With 40 entries before it, the long-named entry is reached only by scrolling, and every
    // entry from row 0 to its neighbour is selected.
    QTest::newRow("far down the list, with all before it") << 40 << 0;
}

// The whole caption of a selected entry reaches into the row below; that row is painted after
// it and must not cover it.
void tst_ItemList::selectedCaptionIsNotCoveredByTheRowBelow()
{
    QFETCH(int, before);
    QFETCH(int, firstChosen);
    CatalogueFixture f;
    const qint32 cat = f.addCategory(1, QStringLiteral("c"));
    // Red pictures make it easy to see at the probe whether a picture or a caption was painted
    // there.
    for (int i = 0; i < before; ++i)
        f.addItem(cat, QStringLiteral("red before %1").arg(i), true, Qt::red);
    f.addItem(cat, QStringLiteral("Stainless steel hexagon bolts M8 x 40 with nuts and washers, "
                                  "zinc plated, in boxes of two hundred for the trade"));
    for (int i = 0; i < 5; ++i)
        f.addItem(cat, QStringLiteral("red %1").arg(i), true, Qt::red);
    ListHarness h;
    h.list.resize(300, 500); // two entries to a row
    h.list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.list));
    QVERIFY(h.fill(
        QStringLiteral("select * from tblitem where item_catid=%1 order by item_id").arg(cat)));
    // The long-named entry is at row before; with two entries to a row, the entry at before + 2
    // sits directly under it. With 40, that is row 42 under row 40.
    const QModelIndex chosen = h.list.entries()->index(before);
    h.list.scrollTo(chosen, QAbstractItemView::PositionAtTop);
    QCoreApplication::processEvents();
    const QRect below = h.list.visualRect(h.list.entries()->index(before + 2));
    QVERIFY(below.top() > h.list.visualRect(chosen).bottom());

    // The top of the picture below, under the long caption's third and later lines.
    const QPoint probe(below.center().x(), below.top() + 6);
    // Six pixels below the top of the entry underneath, inside its picture.
    auto colourAtProbe = [&] { return h.list.viewport()->grab().toImage().pixelColor(probe); };
    QCOMPARE(colourAtProbe(), QColor(Qt::red));
    // Selects from firstChosen up to before + 1, which leaves the entry underneath unselected.
    h.list.selectionModel()->select(
        QItemSelection(h.list.entries()->index(firstChosen), h.list.entries()->index(before + 1)),
        QItemSelectionModel::Select);
    // Makes the long-named entry current without changing the selection.
    h.list.selectionModel()->setCurrentIndex(chosen, QItemSelectionModel::NoUpdate);
    QCoreApplication::processEvents();
    // The selected long caption, drawn over the picture below, must show at the probe in the
    // highlight colour.
    QCOMPARE(colourAtProbe(), h.list.palette().color(QPalette::Highlight));
}

// Several selected entries, one above the other: each caption stays readable in its own place,
// none is drawn into the entry below. The entry below looks the same whether the one above it is
// selected or not.
void tst_ItemList::selectedCaptionsDoNotCoverEachOther()
{
    CatalogueFixture f;
    const qint32 cat = f.addCategory(1, QStringLiteral("c"));
    // The long-named item is row 0, and "red 1" beside it is row 1; rows 2 and 3 are the next row
    // down.
    f.addItem(cat,
              QStringLiteral("Stainless steel hexagon bolts M8 x 40 with nuts and washers, zinc "
                             "plated, in boxes of two hundred for the trade, with a certificate "
                             "of origin and a test report for every batch delivered"));
    for (int i = 0; i < 3; ++i)
        f.addItem(cat, QStringLiteral("red %1").arg(i), true, Qt::red);
    ListHarness h;
    h.list.resize(300, 500); // two entries to a row: the bolts above "red 1"
    h.list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.list));
    QVERIFY(h.fill(
        QStringLiteral("select * from tblitem where item_catid=%1 order by item_id").arg(cat)));
    QCoreApplication::processEvents();
    // Row 2 lies directly under the long-named row 0.
    const QRect below = h.list.visualRect(h.list.entries()->index(2));
    QVERIFY(below.top() > h.list.visualRect(h.list.entries()->index(0)).bottom());
    auto belowAsShown = [&] { return h.list.viewport()->grab().toImage().copy(below); };

    // Only row 2 is selected, so nothing above it has an expanded caption.
    h.list.setEntrySelected(2, true);
    QCoreApplication::processEvents();
    const QImage alone = belowAsShown();
    // Now row 0 is selected too, with a long caption that would reach into row 2.
    h.list.selectAll();
    QCoreApplication::processEvents();
    // Row 2 is selected in both grabs, so it must look exactly the same whether or not row 0 above
    // it is selected.
    QVERIFY(belowAsShown() == alone);
}

QTEST_MAIN(tst_ItemList)
#include "tst_itemlist.moc"
