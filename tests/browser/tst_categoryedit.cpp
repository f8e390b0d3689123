/*
 * Tests the commands that add, rename and delete categories, and the decisions taken when a
 * category or list entries are dropped onto the category tree. Each test builds a catalogue with
 * CatalogueFixture, puts a Harness window over it, answers the message and input boxes through
 * ScriptedPrompts, and then checks both the tree nodes and the rows in the database. Drags are
 * simulated by filling the shared DragState and sending the drag events straight to the tree's
 * viewport. The pure functions CategoryDrop::accepts and CategoryDrop::dropAction are checked
 * separately against a data table.
 */
#include "browser/CategoryDrop.h"
#include "browser/CategoryEditor.h"
#include "browser/CategoryTree.h"
#include "browser/ItemList.h"
#include "core/Globals.h"
#include "core/PictureStore.h"
#include "support/CatalogueFixture.h"
#include "support/ScriptedPrompts.h"
#include "ui/DragState.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QMenu>
#include <QMimeData>
#include <QtTest>

using CategoryDrop::Action;

// The category tree with its editor beside a list, wired as the main window wires them.
struct Harness {
    QWidget window;
    // Shared by the tree and the list: the list writes the drag source and button into it, and the
    // tree reads them when something is dropped on it.
    DragState drag;
    CategoryTree *tree;
    ItemList *list;

    Harness()
    {
        auto *layout = new QHBoxLayout(&window);
        tree = new CategoryTree(&drag, &window);
        list = new ItemList(&drag, &window);
        // No variable holds the editor; the tests reach its add, rename and delete commands only
        // through the tree's menu actions.
        new CategoryEditor(tree);
        layout->addWidget(tree);
        layout->addWidget(list);
        // Both signals refill the list from the globals the tree has just set, the same way a
        // click on a node does in the main window.
        QObject::connect(tree, &CategoryTree::listRequested,
                         [this] { list->mShowListView(nullptr); });
        QObject::connect(tree, &CategoryTree::listRefillRequested,
                         [this] { list->mShowListView(nullptr); });
        // Starting a drag does nothing here, so no real drag runs; the tests send the drag events
        // themselves through dropAt.
        drag.beginDrag = [](QWidget *, const QPixmap &) {};
        window.resize(600, 400);
        // Builds the nodes before expanding them all, so every node has a visible rectangle that
        // pointOf can aim at.
        tree->showTreeView();
        tree->expandAll();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // Tree nodes are keyed "C" plus the category id; with id 7 the key is "C7". A null result
    // means the tree has no node for that id.
    QTreeWidgetItem *nodeOf(qint32 catId) const
    {
        return tree->nodeByKey(QStringLiteral("C%1").arg(catId));
    }
    QPoint pointOf(QTreeWidgetItem *node) const { return tree->visualItemRect(node).center(); }
    void showItemsOf(qint32 catId)
    {
        // A real click, so the tree handles the press itself and sends listRequested, which fills
        // the list with that category's items.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, pointOf(nodeOf(catId)));
    }

    // Sends the drag events of a drop of the current drag onto a point of the tree; true when the
    // tree took it.
    bool dropAt(const QPoint &p, const QString &source, int button)
    {
        // Source and button must be set before the events go out, because the tree decides what to
        // do from these fields and not from the mime data.
        drag.mstrDragSource = source;
        drag.mintDragButton = button;
        QMimeData data;
        data.setData(QString::fromLatin1(DragState::mimeType()), source.toUtf8());
        const Qt::DropActions actions = Qt::MoveAction | Qt::CopyAction;
        QDragEnterEvent enter(p, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &enter);
        QDragMoveEvent move(p, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &move);
        // Whether the tree will take a drop on the node under the point is decided during the move
        // event. The drop event is sent even when that answer is no, so the tests can also show
        // that a refused drop changes nothing.
        const bool accepted = move.isAccepted();
        QDropEvent drop(QPointF(p), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &drop);
        return accepted;
    }
};

class tst_CategoryEdit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void addAsksAgainWithTheReason();
    void renameRefusesOwnNameAndVanishedRow();
    void deleteAsksWithWhatItCovers();
    void dropDecisions_data();
    void dropDecisions();
    void dragCategoryOntoAnother();
    void dragEntriesWithLeftButton();
    void dragEntriesWithRightButton();
    void deleteStopsWhenItsQuestionCannotBeWorkedOut();
    void dropOnCategoryDeletedElsewhere();
};

void tst_CategoryEdit::addAsksAgainWithTheReason()
{
    CatalogueFixture f;
    const qint32 tools = f.addCategory(1, QStringLiteral("Tools"));
    Harness h;
    ScriptedPrompts prompts;
    // The first answer is 11 characters once trimmed, more than the limit of 10 in the prompt.
    // "TOOLS" is refused as a duplicate of "Tools", so names are compared without regard to case.
    // The third answer is stored with its outer spaces trimmed.
    prompts.inputAnswers = {{QStringLiteral(" abcdefghijk "), true},
                            {QStringLiteral("TOOLS"), true},
                            {QStringLiteral("  螺丝刀工具  "), true}};
    // The new category is added under the selected node, which here is the root.
    h.tree->selectNode(h.tree->node(1));
    h.tree->mnuTvAdd->trigger();

    // Each refused answer asks again, with the reason placed in front of the same prompt and
    // separated from it by a blank line.
    const QString prompt = QStringLiteral("Please enter new category name(10<)");
    QCOMPARE(prompts.texts(),
             (QStringList{prompt, QStringLiteral(" * New category name is long!\n\n") + prompt,
                          QStringLiteral(" * Category name existed,please try again other!\n\n") +
                              prompt}));
    QCOMPARE(prompts.asked.at(0).title, QStringLiteral("Add category"));
    // The new row takes the next id after Tools, the last category that was added.
    const qint32 id = tools + 1;
    QCOMPARE(f.count(QStringLiteral("tblCategory"),
                     QStringLiteral("cat_id=? and cat_parentid=1 and cat_name=?"),
                     {id, QStringLiteral("螺丝刀工具")}),
             1);
    QTreeWidgetItem *added = h.nodeOf(id);
    QVERIFY(added);
    QCOMPARE(added->parent(), h.tree->node(1));
    QCOMPARE(added->text(0), QStringLiteral("螺丝刀工具"));
    QCOMPARE(h.tree->selectedNode(), h.tree->node(1)); // the new node is not selected

    // A cancelled box changes nothing.
    prompts.asked.clear();
    h.tree->mnuTvAdd->trigger();
    QCOMPARE(prompts.asked.size(), 1);
    // The three rows are the root, Tools and the category added above.
    QCOMPARE(f.count(QStringLiteral("tblCategory")), 3);
}

void tst_CategoryEdit::renameRefusesOwnNameAndVanishedRow()
{
    CatalogueFixture f;
    const qint32 tools = f.addCategory(1, QStringLiteral("Tools"));
    const qint32 gone = f.addCategory(1, QStringLiteral("Gone"));
    Harness h;
    ScriptedPrompts prompts;
    // Renaming Tools to "Tools" is refused as a name that already exists, so the box asks a second
    // time before "Spanners" is taken.
    prompts.inputAnswers = {{QStringLiteral("Tools"), true}, {QStringLiteral("Spanners"), true}};
    h.tree->selectNode(h.nodeOf(tools));
    h.tree->mnuTvRename->trigger();
    QCOMPARE(prompts.asked.size(), 2);
    QVERIFY(prompts.asked.at(1).text.startsWith(QStringLiteral(" * Category name existed")));
    QCOMPARE(prompts.asked.at(0).title, QStringLiteral("Rename category"));
    QCOMPARE(h.nodeOf(tools)->text(0), QStringLiteral("Spanners"));
    QCOMPARE(f.count(QStringLiteral("tblCategory"), QStringLiteral("cat_name='Spanners'")), 1);

    // The row is removed from the database while its node stays in the tree, so the rename can no
    // longer find the category it is meant to change.
    f.exec(QStringLiteral("delete from tblCategory where cat_id=?"), {gone});
    prompts.asked.clear();
    prompts.inputAnswers = {{QStringLiteral("Back"), true}};
    h.tree->selectNode(h.nodeOf(gone));
    h.tree->mnuTvRename->trigger();
    QCOMPARE(prompts.texts().last(), QStringLiteral("System error!"));
    QCOMPARE(prompts.asked.last().title, QStringLiteral("KELSAR"));
    // The failed rename leaves the node's text as it was.
    QCOMPARE(h.nodeOf(gone)->text(0), QStringLiteral("Gone"));

    // The root keeps its name whatever is asked.
    prompts.asked.clear();
    // With the root selected, both rename and delete return without opening any box.
    h.tree->selectNode(h.tree->node(1));
    h.tree->mnuTvRename->trigger();
    h.tree->mnuTvDelete->trigger();
    QVERIFY(prompts.asked.isEmpty());
}

void tst_CategoryEdit::deleteAsksWithWhatItCovers()
{
    CatalogueFixture f;
    const qint32 a = f.addCategory(1, QStringLiteral("A"));
    const qint32 a1 = f.addCategory(a, QStringLiteral("A1"));
    const qint32 item = f.addItem(a1, QStringLiteral("bolt"), true);
    const qint32 empty = f.addCategory(1, QStringLiteral("Empty"));
    Harness h;
    ScriptedPrompts prompts;

    h.tree->selectNode(h.nodeOf(empty));
    h.tree->mnuTvDelete->trigger();
    // An empty category is asked about with the bare question and no cover lines; once the answer
    // is given, its node is gone.
    QCOMPARE(prompts.texts(), QStringList{QStringLiteral("You sure delete?")});
    QCOMPARE(prompts.asked.at(0).title, QStringLiteral("Warning!"));
    QVERIFY(!h.nodeOf(empty));

    prompts.asked.clear();
    // The first answer, No, goes to A's question and keeps A; the second, Yes, goes to A1's
    // question.
    prompts.messageAnswers = {QMessageBox::No, QMessageBox::Yes};
    h.tree->selectNode(h.nodeOf(a));
    h.tree->mnuTvDelete->trigger();
    // A has a sub category but no items of its own, so only the sub category line is added to its
    // question.
    QCOMPARE(prompts.texts(), QStringList{QStringLiteral(" * Cover sub category\n\n"
                                                         "You sure delete?")});
    QVERIFY(h.nodeOf(a));
    h.tree->selectNode(h.nodeOf(a1));
    h.tree->mnuTvDelete->trigger();
    // A1 has no children but holds one item, so its question carries only the file line. Deleting
    // A1 also removes the item's row and its small picture.
    QCOMPARE(prompts.texts().last(), QStringLiteral(" * Cover file!\n\nYou sure delete?"));
    QVERIFY(!h.nodeOf(a1));
    QCOMPARE(f.count(QStringLiteral("tblItem")), 0);
    QVERIFY(!QFile::exists(PictureStore::smallPath(item)));
    QCOMPARE(f.count(QStringLiteral("tblCategory")), 2); // the root and A
}

void tst_CategoryEdit::deleteStopsWhenItsQuestionCannotBeWorkedOut()
{
    CatalogueFixture f;
    const qint32 a = f.addCategory(1, QStringLiteral("A"));
    f.addItem(a, QStringLiteral("bolt"));
    Harness h;
    ScriptedPrompts prompts;
    // Renaming the item table makes the query that counts the category's items fail.
    f.exec(QStringLiteral("alter table tblItem rename to tblItemAway"));
    h.tree->selectNode(h.nodeOf(a));
    h.tree->mnuTvDelete->trigger();
    // The question would have lost its " * Cover file!" line: nothing is asked or deleted.
    QCOMPARE(prompts.asked.size(), 1);
    // Instead of the delete question, a single message says the category could not be deleted.
    QVERIFY2(prompts.texts().at(0).startsWith(QStringLiteral("The category could not be deleted")),
             qPrintable(prompts.texts().at(0)));
    QVERIFY(h.nodeOf(a));
    // Two rows, the root and A, both still there.
    QCOMPARE(f.count(QStringLiteral("tblCategory")), 2);
}

void tst_CategoryEdit::dropOnCategoryDeletedElsewhere()
{
    CatalogueFixture f;
    const qint32 a = f.addCategory(1, QStringLiteral("A"));
    const qint32 gone = f.addCategory(1, QStringLiteral("Gone"));
    f.addItem(a, QStringLiteral("one"));
    f.addItem(a, QStringLiteral("two"));
    Harness h;
    ScriptedPrompts prompts;
    h.showItemsOf(a);
    h.list->selectAll();
    // Another program deletes the category after this tree was drawn.
    f.exec(QStringLiteral("delete from tblCategory where cat_id=?"), {gone});
    // The drop is still accepted, because the node for the deleted category is still in the tree
    // when the drag passes over it; only the drop itself finds that the row is gone.
    QVERIFY(h.dropAt(h.pointOf(h.nodeOf(gone)), DragSource::kList, 1));
    QCOMPARE(prompts.asked.size(), 1);
    QVERIFY2(prompts.texts().at(0).contains(QStringLiteral("no longer exists")),
             qPrintable(prompts.texts().at(0)));
    // Both items stay in A, which means nothing was moved.
    QCOMPARE(f.count(QStringLiteral("tblItem"), QStringLiteral("item_catid=?"), {a}), 2);
    QVERIFY(!h.nodeOf(gone)); // the tree was redrawn without it
    // Once the tree is redrawn, the node that was selected before the drop, A, is selected again.
    QCOMPARE(h.tree->selectedNode(), h.nodeOf(a));
}

void tst_CategoryEdit::dropDecisions_data()
{
    // "target" is a node index, with 0 for empty space; "inside" is true when the target is the
    // dragged node or lies below it; "button" is 1 for the left button and 2 for the right.
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("inside");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<Action>("action");
    const QString tree = DragSource::kCategoryTree;
    const QString list = DragSource::kList;
    const QString cat = mMain::kOwnerCategory;
    const QString tpl = mMain::kOwnerTemplate;
    // A category dropped on another category always moves, whichever button is used and whichever
    // owner the list has.
    QTest::newRow("category onto another")
        << tree << 3 << false << 1 << cat << true << Action::MoveCategory;
    QTest::newRow("category, right button")
        << tree << 3 << false << 2 << tpl << true << Action::MoveCategory;
    QTest::newRow("category onto the root")
        << tree << 1 << false << 1 << cat << true << Action::MoveCategory;
    // The node itself or one of its own descendants is refused as the target of a category drop.
    QTest::newRow("category onto itself or below")
        << tree << 4 << true << 1 << cat << false << Action::MoveCategory;
    QTest::newRow("empty space") << tree << 0 << false << 1 << cat << false << Action::MoveCategory;
    // The list's owner decides what a left-button drop does: category entries are moved and
    // template entries are copied. A right-button drop leaves the choice to a menu.
    QTest::newRow("entries, left") << list << 3 << false << 1 << cat << true << Action::MoveItems;
    QTest::newRow("template entries, left")
        << list << 3 << false << 1 << tpl << true << Action::CopyItems;
    QTest::newRow("entries, right")
        << list << 3 << false << 2 << cat << true << Action::AskMoveOrCopy;
    // Entries are refused on the root, although a category may still be dropped there.
    QTest::newRow("entries onto the root")
        << list << 1 << false << 1 << cat << false << Action::MoveItems;
    // A drag from the template tree is refused outright and leads to no action.
    QTest::newRow("from the template tree")
        << DragSource::kTemplateTree << 3 << false << 1 << cat << false << Action::None;
}

void tst_CategoryEdit::dropDecisions()
{
    QFETCH(QString, source);
    QFETCH(int, target);
    QFETCH(bool, inside);
    QFETCH(int, button);
    QFETCH(QString, owner);
    QFETCH(bool, accepted);
    QFETCH(Action, action);
    // accepts only decides whether the drop is taken; dropAction decides what it does. Either can
    // be checked without any widget.
    QCOMPARE(CategoryDrop::accepts(source, target, inside), accepted);
    QCOMPARE(CategoryDrop::dropAction(source, button, owner), action);
}

void tst_CategoryEdit::dragCategoryOntoAnother()
{
    CatalogueFixture f;
    const qint32 a = f.addCategory(1, QStringLiteral("A"));
    const qint32 a1 = f.addCategory(a, QStringLiteral("A1"));
    const qint32 b = f.addCategory(1, QStringLiteral("B"));
    Harness h;

    // Onto its own child: refused, nothing moves.
    h.tree->mnodCategoryDown = h.nodeOf(a);
    // mnodCategoryDown, set on the line above, stands in for the press on A that would have
    // started this drag. Dropping A on its own child A1 is refused.
    QVERIFY(!h.dropAt(h.pointOf(h.nodeOf(a1)), DragSource::kCategoryTree, 1));
    QCOMPARE(h.nodeOf(a)->parent(), h.tree->node(1));
    QCOMPARE(
        f.count(QStringLiteral("tblCategory"), QStringLiteral("cat_id=? and cat_parentid=1"), {a}),
        1);

    // With the right button a category drop moves the category at once, with no menu; A becomes a
    // child of B in both the tree and the table.
    QVERIFY(h.dropAt(h.pointOf(h.nodeOf(b)), DragSource::kCategoryTree, 2));
    QCOMPARE(h.nodeOf(a)->parent(), h.nodeOf(b));
    QCOMPARE(h.nodeOf(a1)->parent(), h.nodeOf(a)); // with its subtree
    QCOMPARE(f.count(QStringLiteral("tblCategory"), QStringLiteral("cat_id=? and cat_parentid=?"),
                     {a, b}),
             1);
    // After the drop, no node is left drawn as the drop target.
    QCOMPARE(h.tree->dropHighlight(), nullptr);
}

void tst_CategoryEdit::dragEntriesWithLeftButton()
{
    CatalogueFixture f;
    const qint32 a = f.addCategory(1, QStringLiteral("A"));
    const qint32 b = f.addCategory(1, QStringLiteral("B"));
    // The fourth argument gives each item a picture file, which the copy later in the test relies
    // on.
    for (const char *name : {"one", "two", "three", "four"})
        f.addItem(a, QString::fromLatin1(name), true);
    Harness h;
    h.showItemsOf(a);
    QCOMPARE(h.list->entryCount(), 4);
    // Rows 0, 1 and 3 ("one", "two", "four") are selected, leaving "three" unselected.
    for (int row : {0, 1, 3})
        h.list->setEntrySelected(row, true);

    // A drop of entries on the root is refused, and the list keeps all 4 of its entries.
    QVERIFY(!h.dropAt(h.pointOf(h.tree->node(1)), DragSource::kList, 1)); // not the root
    QCOMPARE(h.list->entryCount(), 4);
    QVERIFY(h.dropAt(h.pointOf(h.nodeOf(b)), DragSource::kList, 1));
    QCOMPARE(f.count(QStringLiteral("tblItem"), QStringLiteral("item_catid=?"), {b}), 3);
    // Of the 4 entries, 3 moved to B and the list now shows only "three".
    QCOMPARE(h.list->entryCount(), 1); // the moved ones left the list
    // The node that took the drop stays recorded after the drop.
    QCOMPARE(h.tree->mnodCategoryDropTarget(), h.nodeOf(b));

    // From a template's list the items are copied, with their pictures, and the list stays.
    const qint32 tpl = f.addTemplate(0, 1);
    // The template holds items 1 and 2, the fixture's first two items, "one" and "two", which are
    // now in B.
    f.placeItem(tpl, 1);
    f.placeItem(tpl, 2);
    // mShowListView reads the owner and the query from these globals, so setting them here turns
    // the list into the template's list.
    mMain::gstrListOwner = mMain::kOwnerTemplate;
    mMain::gstrListSql =
        QStringLiteral("select * from tblTemplateImage where tpi_tplid=%1").arg(tpl);
    h.list->mShowListView(nullptr);
    h.list->selectAll();
    // The owner is the template, so the left-button drop copies.
    QVERIFY(h.dropAt(h.pointOf(h.nodeOf(a)), DragSource::kList, 1));
    // The 4 original items plus 2 copies make 6; the copies go into A.
    QCOMPARE(f.count(QStringLiteral("tblItem")), 6);
    QCOMPARE(f.count(QStringLiteral("tblItem"),
                     QStringLiteral("item_catid=? and item_name in "
                                    "('one', 'two')"),
                     {a}),
             2); // into another category: names unchanged
    // The sixth item is a copy, and its large picture was copied along with it.
    QVERIFY(QFile::exists(PictureStore::largePath(6)));
    QCOMPARE(h.list->entryCount(), 2);
}

void tst_CategoryEdit::dragEntriesWithRightButton()
{
    CatalogueFixture f;
    const qint32 a = f.addCategory(1, QStringLiteral("A"));
    const qint32 b = f.addCategory(1, QStringLiteral("B"));
    const qint32 item = f.addItem(a, QStringLiteral("one"), true);
    Harness h;
    h.showItemsOf(a);
    h.list->selectAll();

    // The right button leads to AskMoveOrCopy: the drop is accepted, but its only effect is to
    // open a menu.
    QVERIFY(h.dropAt(h.pointOf(h.nodeOf(a)), DragSource::kList, 2));
    QTRY_VERIFY(h.tree->mnuCtvDragMenu->isVisible());
    QVERIFY(h.tree->mnuCtvMoveHere->isEnabled());
    QCOMPARE(f.count(QStringLiteral("tblItem")), 1); // nothing until a command is chosen
    // Copying into the same category the items came from prefixes their names with "Copy ".
    h.tree->mnuCtvCopyHere->trigger();
    h.tree->mnuCtvDragMenu->hide();
    QCOMPARE(f.count(QStringLiteral("tblItem"), QStringLiteral("item_name='Copy one'")), 1);
    // The list is filled again and now shows both the original and the copy.
    QCOMPARE(h.list->entryCount(), 2);
    // The copy's id is the next one after the original's, and its small picture file exists.
    QVERIFY(QFile::exists(PictureStore::smallPath(item + 1)));

    h.list->selectAll();
    // Both entries are selected and moved to B with the menu's move command, which leaves the list
    // of A empty.
    QVERIFY(h.dropAt(h.pointOf(h.nodeOf(b)), DragSource::kList, 2));
    QTRY_VERIFY(h.tree->mnuCtvDragMenu->isVisible());
    h.tree->mnuCtvMoveHere->trigger();
    h.tree->mnuCtvDragMenu->hide();
    QCOMPARE(f.count(QStringLiteral("tblItem"), QStringLiteral("item_catid=?"), {b}), 2);
    QCOMPARE(h.list->entryCount(), 0);

    // A template's entries can only be copied.
    mMain::gstrListOwner = mMain::kOwnerTemplate;
    // The owner is switched to the template without refilling the list, so only the owner changes
    // what the menu offers.
    QVERIFY(h.dropAt(h.pointOf(h.nodeOf(a)), DragSource::kList, 2));
    QTRY_VERIFY(h.tree->mnuCtvDragMenu->isVisible());
    // For a template's entries the move command is disabled, and the menu offers only a copy.
    QVERIFY(!h.tree->mnuCtvMoveHere->isEnabled());
    h.tree->mnuCtvDragMenu->hide();
}

QTEST_MAIN(tst_CategoryEdit)
#include "tst_categoryedit.moc"
