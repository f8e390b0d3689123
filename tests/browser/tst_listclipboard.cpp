#include "browser/CategoryTree.h"
#include "browser/ItemList.h"
#include "browser/SearchBar.h"
#include "core/Catalogue.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/PictureStore.h"
#include "mainwindow/frmMain.h"
#include "support/CatalogueFixture.h"
#include "support/ScriptedPrompts.h"
#include "ui/KeyedTree.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

namespace
{

const QString kSamePlace = QStringLiteral("源路径与目标路径相同或目标路径已有此文件，不能复制！");

// The main window over a small catalogue: Pens with two items (pictures), Toys with one.
struct Loaded {
    CatalogueFixture fixture;
    ScriptedPrompts prompts;
    std::unique_ptr<frmMain> main;
    qint32 pens = 0;
    qint32 toys = 0;
    qint32 redPen = 0;

    Loaded()
    {
        pens = fixture.addCategory(1, QStringLiteral("Pens"));
        toys = fixture.addCategory(1, QStringLiteral("Toys"));
        redPen = fixture.addItem(pens, QStringLiteral("red pen"), true, Qt::red);
        fixture.addItem(pens, QStringLiteral("blue pen"), true, Qt::blue);
        fixture.addItem(toys, QStringLiteral("ball"));
        start();
    }
    // A fresh main window, as after a restart.
    void start()
    {
        main = std::make_unique<frmMain>();
        main->Load();
        main->setWindowState(Qt::WindowNoState);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    }
    ItemList *list() const { return main->lvListView; }
    void press(qint32 catId)
    {
        CategoryTree *tree = main->tvCategroyView;
        QTreeWidgetItem *node = tree->nodeByKey(QStringLiteral("C") + QString::number(catId));
        QVERIFY(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(node).center());
    }
    // The template's items in the list, by a press on its node.
    void listTemplate(qint32 templateId)
    {
        KeyedTree *templates = main->tvTemplateView;
        main->showTemplateView();
        templates->expandAll();
        QTreeWidgetItem *node = templates->nodeByKey(QStringLiteral("T%1").arg(templateId));
        QVERIFY(node);
        // On its picture: the row itself may reach beyond the narrow tree.
        const QRect row = templates->visualItemRect(node);
        QTest::mouseClick(templates->viewport(), Qt::LeftButton, {},
                          QPoint(row.left() + 8, row.center().y()));
        QCOMPARE(mMain::gstrListOwner, mMain::kOwnerTemplate);
    }
    int itemsIn(qint32 catId) const
    {
        return fixture.count(QStringLiteral("tblItem"), QStringLiteral("item_catid=?"), {catId});
    }
};

} // namespace

class tst_ListClipboard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cutPasteMovesOnce();
    void cutPasteIntoSameCategoryWarnsPerItem();
    void copySurvivesRestartAndPastesAgain();
    void pasteIntoTemplate();
    void failedPasteNamesWhatFailed();
    void deleteAsksFirst();
    void deleteOnTemplateListRemovesOnlyThePlaces();
    void templateEntriesAreNotRefiledByACategoryPaste();
    void pasteGoesToTheListedCategory_data();
    void pasteGoesToTheListedCategory();
    void pasteAndDeleteActOnTheListedTemplate_data();
    void pasteAndDeleteActOnTheListedTemplate();
    void longListIsPaintedThenCountedAndReadsTheRestOnScrolling();
    void longListChangedBeforeItIsScrolledIsFilledAgain();
};

void tst_ListClipboard::cutPasteMovesOnce()
{
    Loaded l;
    l.press(l.pens);
    l.main->mnuSelectAll->trigger();
    l.main->mnuCut->trigger();
    QCOMPARE(l.list()->entryCount(), 2); // a cut item stays visible until pasted
    l.press(l.toys);
    QVERIFY(l.list()->mnulvPaste->isEnabled());
    l.list()->mnulvPaste->trigger();
    QCOMPARE(l.itemsIn(l.toys), 3);
    QCOMPARE(l.list()->entryCount(), 3);
    QVERIFY(QFile::exists(PictureStore::largePath(l.redPen)));
    QCOMPARE(mMain::GetClipboardSort(), QString());

    // The entry stays on until the next press, but there is nothing left to paste.
    l.main->mnuPaste->trigger();
    QCOMPARE(l.fixture.count(QStringLiteral("tblItem")), 3);
    QVERIFY(l.prompts.asked.isEmpty());
}

void tst_ListClipboard::cutPasteIntoSameCategoryWarnsPerItem()
{
    Loaded l;
    l.press(l.pens);
    l.list()->mnuLvSelectAll->trigger();
    l.list()->mnuLvCut->trigger();
    // Paste is offered from the next press on a tree node.
    l.press(l.toys);
    l.press(l.pens);
    l.main->mnuPaste->trigger();
    QCOMPARE(l.prompts.texts(), (QStringList{kSamePlace, kSamePlace}));
    QCOMPARE(l.prompts.asked.at(0).title, QStringLiteral("Warning!"));
    QCOMPARE(l.itemsIn(l.pens), 2);
    QCOMPARE(l.fixture.count(QStringLiteral("tblClipboard")), 0);
}

void tst_ListClipboard::copySurvivesRestartAndPastesAgain()
{
    Loaded l;
    l.press(l.pens);
    l.list()->setEntrySelected(0, true);
    l.main->mnuCopy->trigger();

    l.main.reset();
    Database::close();
    QString error;
    QVERIFY2(Database::open(&error), qPrintable(error));
    l.start();
    l.press(l.pens);
    QVERIFY(l.main->mnuPaste->isEnabled());
    l.main->mnuPaste->trigger();
    l.main->mnuPaste->trigger();
    QCOMPARE(l.fixture.count(QStringLiteral("tblItem"), QStringLiteral("item_name='Copy red pen'")),
             2);
    QCOMPARE(l.list()->entryCount(), 4);
    for (qint32 copy : {l.redPen + 3, l.redPen + 4})
        QCOMPARE(QImage(PictureStore::smallPath(copy), "BMP").pixelColor(3, 3), QColor(Qt::red));

    l.press(l.toys);
    l.main->mnuPaste->trigger();
    QCOMPARE(l.fixture.count(QStringLiteral("tblItem"),
                             QStringLiteral("item_catid=? and item_name='red pen'"), {l.toys}),
             1);
}

void tst_ListClipboard::pasteIntoTemplate()
{
    Loaded l;
    const qint32 tpl = l.fixture.addTemplate(0, 1);
    l.fixture.placeItem(tpl, l.redPen);
    l.press(l.pens);
    l.main->mnuSelectAll->trigger();
    l.main->mnuCut->trigger();

    l.listTemplate(tpl);
    QVERIFY(l.main->mnuPaste->isEnabled());
    l.main->mnuPaste->trigger();
    QCOMPARE(l.list()->entryCount(), 2); // the red pen is not placed twice
    QCOMPARE(l.itemsIn(l.pens), 2);      // a cut onto a template moves nothing
    QCOMPARE(l.fixture.count(QStringLiteral("tblClipboard")), 2);
}

void tst_ListClipboard::failedPasteNamesWhatFailed()
{
    Loaded l;
    l.press(l.pens);
    l.main->mnuSelectAll->trigger();
    l.main->mnuCopy->trigger();
    l.fixture.exec(QStringLiteral("create trigger refuse before insert on tblItem when "
                                  "new.item_name like '%blue%' begin select raise(abort, 'no "
                                  "room'); end"));
    l.press(l.toys);
    l.main->mnuPaste->trigger();
    QCOMPARE(l.prompts.asked.size(), 1);
    const QString text = l.prompts.asked.at(0).text;
    QVERIFY2(text.contains(QStringLiteral("item %1").arg(l.redPen + 1)) &&
                 text.contains(QStringLiteral("no room")),
             qPrintable(text));
    QCOMPARE(l.prompts.asked.at(0).title, QStringLiteral("KELSAR"));
    QCOMPARE(l.fixture.count(QStringLiteral("tblItem")), 3); // the red pen's copy went too
}

void tst_ListClipboard::deleteAsksFirst()
{
    Loaded l;
    l.press(l.pens);
    l.list()->setEntrySelected(0, true);
    l.prompts.messageAnswers = {QMessageBox::No};
    l.list()->mnuLvDelete->trigger();
    QCOMPARE(l.prompts.texts(), QStringList{QStringLiteral("You sure delete?")});
    QCOMPARE(l.itemsIn(l.pens), 2);

    l.main->mnuDelete->trigger();
    QCOMPARE(l.itemsIn(l.pens), 1);
    QCOMPARE(l.list()->entryCount(), 1);
    QVERIFY(!QFile::exists(PictureStore::largePath(l.redPen)));
    QVERIFY(!QFile::exists(PictureStore::smallPath(l.redPen)));
}

void tst_ListClipboard::deleteOnTemplateListRemovesOnlyThePlaces()
{
    Loaded l;
    const qint32 tpl = l.fixture.addTemplate(0, 1);
    const qint32 other = l.fixture.addTemplate(0, 2);
    l.fixture.placeItem(tpl, l.redPen);
    l.fixture.placeItem(other, l.redPen);
    l.listTemplate(tpl);
    l.list()->selectAll();
    l.list()->mnuLvDelete->trigger();
    QCOMPARE(l.list()->entryCount(), 0);
    QCOMPARE(l.fixture.count(QStringLiteral("tblTemplateImage")), 1);
    QCOMPARE(l.itemsIn(l.pens), 2);
}

void tst_ListClipboard::templateEntriesAreNotRefiledByACategoryPaste()
{
    Loaded l;
    const qint32 tpl = l.fixture.addTemplate(0, 1);
    l.fixture.placeItem(tpl, l.redPen);
    l.press(l.toys); // the category tree's selection stays on Toys
    l.listTemplate(tpl);
    l.list()->selectAll();
    l.main->mnuCut->trigger();
    l.listTemplate(tpl); // the template's list offers Paste for what was cut from it
    QVERIFY(l.main->mnuPaste->isEnabled());
    // A search lists items without a press on a tree: Paste is still offered.
    l.main->fraSearch->txtKeyWords->setText(QStringLiteral("pen"));
    l.main->fraSearch->cmdSearch->click();
    QVERIFY(l.main->mnuPaste->isEnabled());
    l.main->mnuPaste->trigger();
    // A search lists no category to paste into; whatever it answers, the item is not refiled.
    QCOMPARE(l.prompts.asked.size(), 1);
    QCOMPARE(l.itemsIn(l.pens), 2);
    QCOMPARE(mMain::GetClipboardSort(), QStringLiteral("template"));
}

void tst_ListClipboard::pasteGoesToTheListedCategory_data()
{
    QTest::addColumn<bool>("byArrow"); // Toys listed by its expand arrow, else by a press and Up
    QTest::newRow("expand arrow") << true;
    QTest::newRow("press, then the Up key") << false;
}

// The tree's selection can stay on or move to another node than the one whose items are
// listed; a paste goes where the list shows, never to the node merely selected.
void tst_ListClipboard::pasteGoesToTheListedCategory()
{
    QFETCH(bool, byArrow);
    Loaded l;
    l.fixture.addCategory(l.toys, QStringLiteral("Balls")); // gives Toys an expand arrow
    l.main->showTreeView();
    CategoryTree *tree = l.main->tvCategroyView;
    QTreeWidgetItem *pensNode = tree->nodeByKey(QStringLiteral("C%1").arg(l.pens));
    QTreeWidgetItem *toysNode = tree->nodeByKey(QStringLiteral("C%1").arg(l.toys));
    l.press(l.pens);
    l.list()->setEntrySelected(0, true);
    l.main->mnuCopy->trigger();

    if (byArrow) {
        const QRect row = tree->visualItemRect(toysNode);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          QPoint(row.left() - tree->indentation() / 2, row.center().y()));
        QVERIFY(toysNode->isExpanded());
    } else {
        l.press(l.toys);
        QTest::keyClick(tree, Qt::Key_Up);
    }
    QCOMPARE(tree->selectedNode(), pensNode);
    QCOMPARE(l.list()->entryCount(), 1); // the ball: Toys is listed
    QVERIFY(l.main->mnuPaste->isEnabled());
    l.main->mnuPaste->trigger();
    QCOMPARE(l.itemsIn(l.toys), 2);
    QCOMPARE(l.itemsIn(l.pens), 2);
    QCOMPARE(l.list()->entryCount(), 2);
    QVERIFY(l.prompts.asked.isEmpty());
}

void tst_ListClipboard::pasteAndDeleteActOnTheListedTemplate_data()
{
    QTest::addColumn<bool>("paste"); // else Delete
    QTest::newRow("paste") << true;
    QTest::newRow("delete") << false;
}

// The arrow keys move the template tree's selection without listing: Paste and Delete still act
// on the template whose items the list shows.
void tst_ListClipboard::pasteAndDeleteActOnTheListedTemplate()
{
    QFETCH(bool, paste);
    Loaded l;
    const qint32 shown = l.fixture.addTemplate(0, 1);
    const qint32 other = l.fixture.addTemplate(0, 2);
    l.fixture.placeItem(shown, l.redPen);
    l.fixture.placeItem(other, l.redPen);
    l.press(l.pens);
    l.list()->setEntrySelected(1, true); // the blue pen
    l.main->mnuCopy->trigger();
    l.listTemplate(shown);
    KeyedTree *templates = l.main->tvTemplateView;
    QTest::keyClick(templates, Qt::Key_Down); // the second style's group
    QTest::keyClick(templates, Qt::Key_Down); // the other template
    QCOMPARE(KeyedTree::nodeKey(templates->selectedNode()), QStringLiteral("T%1").arg(other));

    if (paste) {
        l.main->mnuPaste->trigger();
    } else {
        l.main->mnuSelectAll->trigger();
        l.main->mnuDelete->trigger();
    }
    const QString placed = QStringLiteral("tpi_tplid=?");
    QCOMPARE(l.fixture.count(QStringLiteral("tblTemplateImage"), placed, {shown}), paste ? 2 : 0);
    QCOMPARE(l.fixture.count(QStringLiteral("tblTemplateImage"), placed, {other}), 1);
    QCOMPARE(l.list()->entryCount(), paste ? 2 : 0);
}

QTEST_MAIN(tst_ListClipboard)
#include "tst_listclipboard.moc"

void tst_ListClipboard::longListIsPaintedThenCountedAndReadsTheRestOnScrolling()
{
    Loaded l;
    const int total = 2623; // more than four batches of names: Select All shows progress
    l.fixture.addItems(l.toys, total - 1, false);
    QString status;
    connect(l.list(), &ItemList::statusMessage, this, [&](const QString &s) { status = s; });
    // A press offers the edit commands without counting the list first.
    l.press(l.toys);
    QCOMPARE(status, QString());
    QVERIFY(l.list()->mnuLvSelectAll->isEnabled());
    QTRY_COMPARE(status, QStringLiteral("Current record count:%1").arg(total));
    l.press(l.pens); // so that the press below lists the toys afresh

    // A search lists in its own order; the names follow the ids through every batch.
    l.fixture.exec(QStringLiteral("update tblItem set item_name='n' || (100000 - item_id)"));
    mMain::gstrListOwner = mMain::kOwnerCategory;
    mMain::gstrListSql = QStringLiteral("select * from tblitem where item_catid=%1 order by "
                                        "item_name")
                             .arg(l.toys);
    bool paintedBeforeCounted = false;
    QObject painted;
    connect(l.list(), &ItemList::statusMessage, this, [&](const QString &s) {
        if (!s.isEmpty())
            paintedBeforeCounted = painted.property("painted").toBool();
    });
    struct PaintSeen : QObject {
        QObject *seen;
        explicit PaintSeen(QObject *seen) : seen(seen) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                seen->setProperty("painted", true);
            return false;
        }
    } paintSeen(&painted);
    l.list()->viewport()->installEventFilter(&paintSeen);
    l.main->mShowListView();
    IconListModel *model = l.list()->entries();
    // The first screen does not wait for the count: it is read once that screen is painted.
    QCOMPARE(status, QString());
    QTRY_COMPARE(status, QStringLiteral("Current record count:%1").arg(total));
    QVERIFY(paintedBeforeCounted);
    l.list()->viewport()->removeEventFilter(&paintSeen);
    QCOMPARE(l.list()->entryCount(), total);
    QVERIFY(model->rowCount() < total); // the rest is read as the list scrolls

    // Scrolling to the end again and again brings every entry, in the statement's order.
    QScrollBar *bar = l.list()->verticalScrollBar();
    for (int i = 0; i < 20 && model->canFetchMore({}); ++i) {
        bar->setValue(bar->maximum());
        QTest::qWait(20);
    }
    QCOMPARE(model->rowCount(), total);
    QStringList shown, named;
    QSet<qint32> shownIds;
    for (int row = 0; row < total; ++row) {
        shown << model->data(model->index(row), Qt::DisplayRole).toString();
        named << QStringLiteral("n%1").arg(100000 - l.list()->entryId(row));
        shownIds << l.list()->entryId(row);
    }
    QCOMPARE(shown, named);
    QStringList sorted = shown;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(shown, sorted);
    QCOMPARE(shownIds.size(), total);

    // Select All on a freshly pressed list takes every entry, also those not yet scrolled to.
    l.press(l.toys);
    QVERIFY(model->rowCount() < total);
    l.main->mnuSelectAll->trigger();
    QCOMPARE(l.list()->selectedItemIds().size(), total);
    l.main->mnuCopy->trigger();
    QCOMPARE(l.fixture.count(QStringLiteral("tblClipboard")), total);
}

void tst_ListClipboard::longListChangedBeforeItIsScrolledIsFilledAgain()
{
    Loaded l;
    l.fixture.addItems(l.toys, 1799, false);
    l.press(l.toys);
    QCOMPARE(l.list()->entryCount(), 1800);
    QVERIFY(l.list()->entries()->rowCount() < 1800);
    // Another program removes items, among those listed first and beyond them, before the list
    // reads the rest.
    l.fixture.exec(QStringLiteral("delete from tblItem where item_catid=? and item_id % 7 = 0"),
                   {l.toys});
    const int left = l.itemsIn(l.toys);
    QVERIFY(left < 1800);
    // Read whole while it is found changed (saving it as a template), the list names only
    // entries it lists.
    const QVector<qint32> listed = l.list()->entryIds();
    QCOMPARE(listed.size(), l.list()->entryCount());
    QVERIFY(!listed.contains(0));
    l.main->mnuSelectAll->trigger();
    QTRY_COMPARE(l.list()->entryCount(), left);
    l.list()->fetchAllEntries();
    const Recordset rs = OpenQuery(
        QStringLiteral("select item_id, item_name from tblItem where item_catid=%1").arg(l.toys));
    QCOMPARE(rs.recordCount(), left);
    for (int row = 0; row < left; ++row) {
        QCOMPARE(l.list()->entryId(row), rs.value(row, 0).toInt());
        QCOMPARE(l.list()->entryText(row), rs.value(row, 1).toString());
    }
}
