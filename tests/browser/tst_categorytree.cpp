/*
 * Tests how the category tree builds its nodes and handles mouse presses: depth-first order, node
 * keys and indexes, which icon shows as the selection changes, the subtree test used by drops, how
 * a press fills the list through the global list query, which presses can start a drag, and which
 * commands the right-click menu enables. TreeHarness places the tree beside a list and records the
 * list's status text and how many drags were begun. Tests that need no list or mouse build a bare
 * CategoryTree over the fixture instead.
 */
#include "browser/CategoryTree.h"
#include "browser/ItemList.h"
#include "core/Globals.h"
#include "support/CatalogueFixture.h"
#include "ui/DragState.h"
#include "ui/Icons.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

// The category tree beside a list, wired the way the main window wires them.
struct TreeHarness {
    QWidget window;
    DragState drag;
    CategoryTree *tree;
    ItemList *list;
    // The list's most recent status message.
    QString status;
    // Counts calls to DragState::beginDrag, that is, each drag the tree or list starts.
    int begunDrags = 0;

    TreeHarness()
    {
        auto *layout = new QHBoxLayout(&window);
        tree = new CategoryTree(&drag, &window);
        list = new ItemList(&drag, &window);
        layout->addWidget(tree);
        layout->addWidget(list);
        QObject::connect(list, &ItemList::statusMessage, [this](const QString &s) { status = s; });
        QObject::connect(tree, &CategoryTree::listRequested,
                         [this] { list->mShowListView(nullptr); });
        // Counts the drag instead of running one, so a test can check that a drag began without
        // blocking.
        drag.beginDrag = [this](QWidget *, const QPixmap &) { ++begunDrags; };
        window.resize(600, 400);
        // Nodes are built from the fixture's tables as they are when the harness is constructed;
        // rows added after this need another showTreeView before they appear.
        tree->showTreeView();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // Takes a node index, numbered from 1 in build order, not a category id.
    QPoint pointOf(int nodeIndex) const
    {
        return tree->visualItemRect(tree->node(nodeIndex)).center();
    }
    void press(const QPoint &p, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(tree->viewport(), button, {}, p);
    }
};

class tst_CategoryTree : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void buildsDepthFirstWithKeys();
    void subtreeTest_data();
    void subtreeTest();
    void pressListsItemsOnce();
    void pressOnEmptySpaceKeepsListAndSelection();
    void dragStartsOnlyFromCategories();
    void rightMenuProtectsRoot();
    void rightMenuOnEmptySpaceFollowsSelection();
    void pressKeepsKeyboardFocus();
};

void tst_CategoryTree::buildsDepthFirstWithKeys()
{
    CatalogueFixture f;
    const qint32 a = f.addCategory(1, QStringLiteral("A"));
    const qint32 b = f.addCategory(1, QStringLiteral("B"));
    const qint32 a1 = f.addCategory(a, QStringLiteral("A1"));
    DragState drag;
    CategoryTree tree(&drag);
    tree.showTreeView();

    // Root, A, A1 and B make four nodes. The root has an empty key and starts expanded and
    // selected, with mintCategoryIndex 1.
    QCOMPARE(tree.nodeCount(), 4);
    QCOMPARE(tree.indentation(), 20);
    QTreeWidgetItem *root = tree.node(1);
    QCOMPARE(CategoryTree::nodeKey(root), QString());
    QVERIFY(root->isExpanded());
    QCOMPARE(tree.selectedNode(), root);
    QCOMPARE(tree.mintCategoryIndex, 1);
    // A's whole subtree is loaded before its sibling B.
    QCOMPARE(CategoryTree::nodeKey(tree.node(2)), QStringLiteral("C%1").arg(a));
    QCOMPARE(CategoryTree::nodeKey(tree.node(3)), QStringLiteral("C%1").arg(a1));
    QCOMPARE(CategoryTree::nodeKey(tree.node(4)), QStringLiteral("C%1").arg(b));
    QCOMPARE(tree.node(3)->parent(), tree.node(2));
    QCOMPARE(tree.node(3)->text(0), QStringLiteral("A1"));
    QVERIFY(!tree.node(2)->isExpanded());

    // Each node shows its image, and its selected image while it is the current node.
    auto shows = [](const QTreeWidgetItem *node, int image) {
        return node->icon(0).pixmap(16).toImage() ==
               QIcon(Icons::treeImage(image)).pixmap(16).toImage();
    };
    // Icon 2 is the closed folder and icon 3 the selected one. Comparing at 16 pixels is enough to
    // tell them apart.
    QVERIFY(!shows(tree.node(2), 3)); // the closed and the open folder differ
    QVERIFY(shows(tree.node(1), 1));
    QVERIFY(shows(tree.node(2), 2));
    // Selecting A gives it the selected image and leaves the root on image 1; selecting A1 next
    // returns A to image 2.
    tree.selectNode(tree.node(2));
    QVERIFY(shows(tree.node(2), 3));
    QVERIFY(shows(tree.node(1), 1));
    tree.selectNode(tree.node(3));
    QVERIFY(shows(tree.node(2), 2));
    QVERIFY(shows(tree.node(3), 3));

    // A rebuild starts the indexes again at 1.
    tree.showTreeView();
    // The rebuild does not add to the indexes already given out: B is again node 4.
    QCOMPARE(tree.nodeCount(), 4);
    QCOMPARE(CategoryTree::nodeKey(tree.node(4)), QStringLiteral("C%1").arg(b));
}

void tst_CategoryTree::subtreeTest_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("below");
    // nodes: 1 root, 2 A, 3 A1, 4 A1a, 5 B
    QTest::newRow("same node") << 2 << 2 << true;
    // Each row asks whether the target node is the source node or lies below it, which is the case
    // CategoryDrop refuses for a category drop.
    QTest::newRow("child") << 2 << 3 << true;
    QTest::newRow("grandchild") << 2 << 4 << true;
    QTest::newRow("sibling") << 2 << 5 << false;
    QTest::newRow("parent") << 3 << 2 << false;
    QTest::newRow("root target") << 2 << 1 << false;
}

void tst_CategoryTree::subtreeTest()
{
    QFETCH(int, source);
    QFETCH(int, target);
    QFETCH(bool, below);
    CatalogueFixture f;
    const qint32 a = f.addCategory(1, QStringLiteral("A"));
    const qint32 a1 = f.addCategory(a, QStringLiteral("A1"));
    f.addCategory(a1, QStringLiteral("A1a"));
    f.addCategory(1, QStringLiteral("B"));
    DragState drag;
    CategoryTree tree(&drag);
    tree.showTreeView();
    // mblnTvTreeView takes the dragged node first and the target second; for source 3 (A1) and
    // target 2 (A) it returns false, since the parent is not below its child.
    QCOMPARE(tree.mblnTvTreeView(tree.node(source), tree.node(target)), below);
}

void tst_CategoryTree::pressListsItemsOnce()
{
    CatalogueFixture f;
    const qint32 a = f.addCategory(1, QStringLiteral("A"));
    f.addItem(a, QStringLiteral("bolt"));
    TreeHarness h;

    // A press on the root empties the list query and the list and sets the root message as the
    // status.
    h.press(h.pointOf(1));
    QCOMPARE(h.status, QStringLiteral("Root category!"));
    QCOMPARE(mMain::gstrListSql, QString());
    QCOMPARE(h.list->entryCount(), 0);

    h.press(h.pointOf(2));
    // The owner string is compared as the code spells it.
    QCOMPARE(mMain::gstrListOwner, QStringLiteral("Categroy"));
    QCOMPARE(mMain::gstrListSql,
             QStringLiteral("select * from tblitem where item_catid=%1").arg(a));
    QCOMPARE(h.list->entryCount(), 1);
    QCOMPARE(h.status, QStringLiteral("Current record count:1"));
    // The press records the index of the pressed node.
    QCOMPARE(h.tree->mintCategoryIndex, 2);

    // The same node again does not reload; after a template list took over it does.
    f.addItem(a, QStringLiteral("nut"));
    // "nut" exists only in the table: pressing the same node again loads nothing, so the list
    // still shows 1 entry.
    h.press(h.pointOf(2));
    QCOMPARE(h.list->entryCount(), 1);
    // With the owner set to the template, the next press on the same node reloads the list and
    // picks up "nut". The right button also opens the menu, which is closed again.
    mMain::gstrListOwner = QStringLiteral("Template");
    h.press(h.pointOf(2), Qt::RightButton);
    h.tree->mnuCtvRightMenu->hide();
    QCOMPARE(h.list->entryCount(), 2);

    // The busy phase always ends.
    QVERIFY(h.window.isEnabled());
    // The press disables the window and sets a wait cursor while the list loads; both must be
    // undone when it is done.
    QVERIFY(!QApplication::overrideCursor());
}

void tst_CategoryTree::pressOnEmptySpaceKeepsListAndSelection()
{
    CatalogueFixture f;
    const qint32 a = f.addCategory(1, QStringLiteral("A"));
    f.addItem(a, QStringLiteral("bolt"));
    TreeHarness h;
    h.press(h.pointOf(2));
    const QString sql = mMain::gstrListSql;
    // Five pixels above the bottom of the viewport, below the two nodes, where no node is.
    const QPoint empty(10, h.tree->viewport()->height() - 5);
    h.press(empty);
    // A press on empty space leaves no node recorded as pressed, so no drag can start from it.
    QCOMPARE(h.tree->mnodCategoryDown, nullptr);
    QCOMPARE(mMain::gstrListSql, sql);
    QCOMPARE(h.list->entryCount(), 1);
    QVERIFY(h.window.isEnabled());
    // The selected node stays: the menu's commands still have a node to act on.
    QCOMPARE(h.tree->selectedNode(), h.tree->node(2));
    // Add and rename stay enabled because a node is still selected for them to act on.
    h.press(empty, Qt::RightButton);
    QVERIFY(h.tree->mnuTvAdd->isEnabled());
    QVERIFY(h.tree->mnuTvRename->isEnabled());
    h.tree->mnuCtvRightMenu->hide();
}

void tst_CategoryTree::dragStartsOnlyFromCategories()
{
    CatalogueFixture f;
    f.addCategory(1, QStringLiteral("A"));
    TreeHarness h;
    QWidget *vp = h.tree->viewport();
    const QPoint far(0, 30);

    // The root cannot be dragged, so pressing and moving on it begins no drag.
    QTest::mousePress(vp, Qt::LeftButton, {}, h.pointOf(1));
    QTest::mouseMove(vp, h.pointOf(1) + far);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, h.pointOf(1) + far);
    QCOMPARE(h.begunDrags, 0); // the root stays put

    // QTest::mouseMove carries no button state, so the move is sent by hand.
    QTest::mousePress(vp, Qt::RightButton, {}, h.pointOf(2));
    // The right button is in the buttons argument, so the move is seen with that button held down.
    QMouseEvent move(QEvent::MouseMove, h.pointOf(2) + far, vp->mapToGlobal(h.pointOf(2) + far),
                     Qt::NoButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    QCOMPARE(h.begunDrags, 1);
    QCOMPARE(h.drag.mstrDragSource, DragSource::kCategoryTree);
    // The right button is recorded as 2, and the pressed node, A, as node index 2.
    QCOMPARE(h.drag.mintDragButton, 2);
    QCOMPARE(CategoryTree::nodeIndex(h.tree->mnodCategoryDown), 2);
}

void tst_CategoryTree::rightMenuProtectsRoot()
{
    CatalogueFixture f;
    f.addCategory(1, QStringLiteral("A"));
    TreeHarness h;
    // Right-clicking the root opens the menu with the root as the node acted on.
    h.press(h.pointOf(1), Qt::RightButton);
    QMenu *menu = h.tree->mnuCtvRightMenu;
    QVERIFY(menu->isVisible());
    QStringList texts;
    for (QAction *a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    // Four actions: add, a separator, delete and rename, in that order.
    QCOMPARE(texts, (QStringList{"添加目录", "-", "删除", "重命名"}));
    QVERIFY(h.tree->mnuTvAdd->isEnabled());
    // The root can have children added to it, but it cannot be deleted or renamed.
    QVERIFY(!h.tree->mnuTvDelete->isEnabled());
    QVERIFY(!h.tree->mnuTvRename->isEnabled());
    menu->hide();

    h.press(h.pointOf(2), Qt::RightButton);
    QVERIFY(h.tree->mnuTvDelete->isEnabled());
    QVERIFY(h.tree->mnuTvRename->isEnabled());
    menu->hide();
}

// The entries are decided by the node the commands would act on, not by where the click was.
void tst_CategoryTree::rightMenuOnEmptySpaceFollowsSelection()
{
    CatalogueFixture f;
    f.addCategory(1, QStringLiteral("A"));
    TreeHarness h;
    const QPoint empty(10, h.tree->viewport()->height() - 5);
    QMenu *menu = h.tree->mnuCtvRightMenu;

    h.press(h.pointOf(2));
    h.press(empty, Qt::RightButton);
    QVERIFY(menu->isVisible());
    // Delete and rename are enabled exactly when a node is selected, whatever node, if any, lies
    // under the right click.
    const bool nodeSelected = h.tree->selectedNode() != nullptr;
    QCOMPARE(h.tree->mnuTvDelete->isEnabled(), nodeSelected);
    QCOMPARE(h.tree->mnuTvRename->isEnabled(), nodeSelected);
    menu->hide();

    // With nothing selected, there is no node for any command, add included, to act on.
    h.tree->clearSelection();
    h.press(empty, Qt::RightButton);
    QCOMPARE(h.tree->selectedNode(), nullptr);
    QVERIFY(!h.tree->mnuTvDelete->isEnabled());
    QVERIFY(!h.tree->mnuTvRename->isEnabled());
    QVERIFY(!h.tree->mnuTvAdd->isEnabled());
    menu->hide();
}

// The window is disabled while a press is handled; the keyboard must come back to the tree, not
// to the next control that takes it.
void tst_CategoryTree::pressKeepsKeyboardFocus()
{
    CatalogueFixture f;
    f.addCategory(1, QStringLiteral("A"));
    TreeHarness h;
    // A second control that can take the focus, so the test can tell whether the focus went back
    // to the tree or moved on.
    auto *other = new QLineEdit(&h.window);
    h.window.layout()->addWidget(other);
    // The window must be active before any widget can hold the keyboard focus.
    h.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&h.window));
    h.tree->setFocus();
    h.press(h.pointOf(2));
    QVERIFY(h.window.isEnabled());
    // Once the press is handled and the window enabled again, the tree, and not the line edit,
    // holds the focus.
    QCOMPARE(QApplication::focusWidget(), h.tree);
}

QTEST_MAIN(tst_CategoryTree)
#include "tst_categorytree.moc"
