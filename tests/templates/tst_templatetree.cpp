/*
 * Checks TemplateTree beside an ItemList: the tree's two orders, by style group or by client, what
 * a press, a double-click and the context menu do, deletion, tooltips, the drop rules of
 * TemplateDrop, and drops of a template onto a group or of list entries onto a template. Scene
 * fills a fresh catalogue and TreeHarness builds the widgets afterwards, so the tree is built from
 * that data. Keys name nodes: "S" with a number for a group, "T" with an id for a template, and an
 * empty key for the root. The cases call dragOver() before drop(), because a drop acts only on the
 * node dragOver() highlighted.
 */
#include "browser/ItemList.h"
#include "core/Globals.h"
#include "core/Recordset.h"
#include "support/CatalogueFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/TreeTip.h"
#include "templates/TemplateDrop.h"
#include "templates/TemplateTree.h"
#include "ui/DragState.h"
#include "ui/cTooltip.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

namespace
{

// Catalogue: items a, b, c in category "Pens"; clients Acme and Bolt; template A (Acme, big
// pictures) holding b then a, template B (no client, small pictures) holding c.
struct Scene {
    // Declared first, so the catalogue exists before the other members and, by C++ member order,
    // is destroyed after the prompts are uninstalled.
    CatalogueFixture f;
    ScriptedPrompts prompts;
    qint32 pens, a, b, c, acme, bolt, tplA, tplB;
    Scene()
    {
        pens = f.addCategory(1, QStringLiteral("Pens"));
        a = f.addItem(pens, QStringLiteral("a"));
        b = f.addItem(pens, QStringLiteral("b"));
        c = f.addItem(pens, QStringLiteral("c"));
        acme = f.addClient(QStringLiteral("Acme"));
        bolt = f.addClient(QStringLiteral("Bolt"));
        // Template A has style 2 with Acme; template B has style 1 with client 0, meaning no
        // client.
        tplA = f.addTemplate(acme, 2, QStringLiteral("Title A"));
        tplB = f.addTemplate(0, 1, QStringLiteral("Title B"));
        // b is placed before a, so the placing order read back by rowid is b, a.
        f.placeItem(tplA, b);
        f.placeItem(tplA, a);
        f.placeItem(tplB, c);
    }
    // Returns a template's item ids in placing order, which is rowid order.
    QVector<qint32> itemsOf(qint32 tpl) const
    {
        QVector<qint32> ids;
        const Recordset rs = OpenQuery(QStringLiteral("select tpi_itemid from tblTemplateImage "
                                                      "where tpi_tplid=? order by rowid"),
                                       {tpl});
        for (int i = 0; i < rs.recordCount(); ++i)
            ids << rs.value(i, 0).toInt();
        return ids;
    }
};

// The template tree beside a list, wired the way the main window wires them.
struct TreeHarness {
    QWidget window;
    DragState drag;
    // The tree and the list are children of window, which deletes them.
    TemplateTree *tree;
    ItemList *list;
    // Counts listRequested signals, each of which refills the list.
    int fills = 0;

    TreeHarness()
    {
        auto *layout = new QHBoxLayout(&window);
        tree = new TemplateTree(&drag, &window);
        list = new ItemList(&drag, &window);
        layout->addWidget(tree);
        layout->addWidget(list);
        QObject::connect(tree, &TemplateTree::listRequested, [this] {
            ++fills;
            list->mShowListView(nullptr);
        });
        // A no-op, so a press and move in the list starts no real drag;
        // selectAllDragsLikeAnySelection replaces it to watch the drag.
        drag.beginDrag = [](QWidget *, const QPixmap &) {};
        window.resize(700, 500);
        // Built and expanded before showing, so every node has a visible rect, and the window is
        // waited for so clicks land.
        tree->showTemplateView();
        tree->expandAll();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    QTreeWidgetItem *node(const QString &key) const { return tree->nodeByKey(key); }
    QTreeWidgetItem *templateNode(qint32 id) const { return node(QStringLiteral("T%1").arg(id)); }
    QPoint pointOf(QTreeWidgetItem *n) const { return tree->visualItemRect(n).center(); }
    void press(QTreeWidgetItem *n, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(tree->viewport(), button, {}, pointOf(n));
    }
    // A move with no button pressed, sent straight to the viewport; the tree reads its tooltip
    // from such moves.
    void hover(const QPoint &p)
    {
        QMouseEvent move(QEvent::MouseMove, p, tree->viewport()->mapToGlobal(p), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &move);
    }
    QStringList listed() const
    {
        QStringList out;
        for (int i = 0; i < list->entryCount(); ++i)
            out << list->entryText(i);
        return out;
    }
    // Points the list at a category through the mMain globals, refills it and selects the given
    // rows, which follow the items' order in the category.
    void listCategory(qint32 catId, const QVector<int> &selectedRows)
    {
        mMain::gstrListOwner = mMain::kOwnerCategory;
        mMain::gstrListSql = QStringLiteral("select * from tblitem where item_catid=%1").arg(catId);
        list->mShowListView(nullptr);
        for (const int row : selectedRows)
            list->setEntrySelected(row, true);
    }
    // A drag of the list's entries with `button` ending over node n.
    void dropEntries(QTreeWidgetItem *n, int button)
    {
        drag.mstrDragSource = DragSource::kList;
        drag.mintDragButton = button;
        // Buttons are numbered 1 for left and 2 for right, as in TemplateDrop::listDrop.
        QVERIFY(tree->dragOver(n));
        tree->drop();
    }
};

} // namespace

class tst_TemplateTree : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void buildsBothOrders();
    void emptyCatalogueOrders();
    void pressListsTemplateOnce();
    void rightReleaseMenuStates_data();
    void rightReleaseMenuStates();
    void doubleClickAndEditOpenEditor();
    void deleteAsksAndKeepsItems();
    void tooltipFetchedPerTemplate();
    void dropDecisions_data();
    void dropDecisions();
    void templateDroppedOnGroup();
    void leftDropFromCategoryCopies();
    void leftDropFromTemplateMoves();
    void rightDropAsksFirst();
    void realDragEvents();
    void selectAllDragsLikeAnySelection_data();
    void selectAllDragsLikeAnySelection();
    void cutOffNamesShowWhole();
};

void tst_TemplateTree::buildsBothOrders()
{
    Scene s;
    TreeHarness h;
    TemplateTree *t = h.tree;
    QTreeWidgetItem *root = t->node(1);
    QCOMPARE(root->text(0), QStringLiteral("Template"));
    // The root has the empty key.
    QCOMPARE(TemplateTree::nodeKey(root), QString());
    QCOMPARE(t->selectedNode(), root);
    QCOMPARE(t->indentation(), 20);
    QCOMPARE(root->childCount(), 4);
    // The second group has key S2, the group that style 2 templates hang under.
    QCOMPARE(root->child(1)->text(0), QStringLiteral("大图片"));
    QCOMPARE(TemplateTree::nodeKey(root->child(1)), QStringLiteral("S2"));
    // A template node reads its client name and the fixture's date in brackets; template B, with
    // no client, reads "Nothing".
    QCOMPARE(h.templateNode(s.tplA)->text(0), QStringLiteral("Acme (2026-03-14)"));
    QCOMPARE(h.templateNode(s.tplA)->parent(), root->child(1));
    QCOMPARE(h.templateNode(s.tplB)->text(0), QStringLiteral("Nothing (2026-03-14)"));

    // The company order: the root stays expanded, each client group starts collapsed, and a
    // template node is named by its style.
    mMain::gintTemplateSort = false;
    t->showTemplateView();
    QVERIFY(t->node(1)->isExpanded());
    // Only Acme holds a template, yet Bolt still gets a group.
    QCOMPARE(t->node(1)->childCount(), 2); // Acme, and Bolt without templates
    QVERIFY(!t->node(1)->child(0)->isExpanded());
    QCOMPARE(TemplateTree::nodeKey(t->node(1)->child(0)), QStringLiteral("S%1").arg(s.acme));
    QCOMPARE(h.templateNode(s.tplA)->text(0), QStringLiteral("大图片 (2026-03-14)"));
    QVERIFY(!h.templateNode(s.tplB)); // no client: not in this order
    QCOMPARE(t->mintTemplateIndex, 1);
}

void tst_TemplateTree::emptyCatalogueOrders()
{
    CatalogueFixture f;
    TreeHarness h;
    // An empty catalogue still has the root and four style groups, five nodes; the company order
    // has only the root.
    QCOMPARE(h.tree->nodeCount(), 5);
    mMain::gintTemplateSort = false;
    h.tree->showTemplateView();
    QCOMPARE(h.tree->nodeCount(), 1);
}

void tst_TemplateTree::pressListsTemplateOnce()
{
    Scene s;
    TreeHarness h;
    // A press fills the list once, sets the owner to "Template" and the current id to A, and
    // leaves the window enabled with no override cursor left behind.
    h.press(h.templateNode(s.tplA));
    QCOMPARE(h.fills, 1);
    QCOMPARE(mMain::gstrListOwner, QStringLiteral("Template"));
    QCOMPARE(mMain::glngTemplateId, s.tplA);
    QCOMPARE(h.listed(), (QStringList{"b", "a"})); // in placing order
    QVERIFY(h.window.isEnabled());
    QVERIFY(!QApplication::overrideCursor());

    // A press on the template the list already shows does not refill it; once the owner is
    // changed, the same press refills it.
    h.press(h.templateNode(s.tplA));
    QCOMPARE(h.fills, 1); // the list shows it already
    mMain::gstrListOwner = mMain::kOwnerCategory;
    h.press(h.templateNode(s.tplA));
    QCOMPARE(h.fills, 2);

    // The first child is a group.
    h.press(h.tree->node(1)->child(0)); // a group empties the list
    QCOMPARE(h.fills, 3);
    QCOMPARE(h.list->entryCount(), 0);
    QCOMPARE(mMain::gstrListSql, QString());
}

void tst_TemplateTree::rightReleaseMenuStates_data()
{
    // Each row names the node pressed and the expected enabled state of the sort, add, edit and
    // delete entries.
    QTest::addColumn<QString>("node"); // "root", "group", "template"
    QTest::addColumn<bool>("sort");
    QTest::addColumn<bool>("add");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("remove");
    QTest::newRow("root") << "root" << true << true << false << false;
    QTest::newRow("group") << "group" << false << true << false << false;
    QTest::newRow("template") << "template" << false << false << true << true;
}

void tst_TemplateTree::rightReleaseMenuStates()
{
    QFETCH(QString, node);
    QFETCH(bool, sort);
    QFETCH(bool, add);
    QFETCH(bool, edit);
    QFETCH(bool, remove);
    Scene s;
    TreeHarness h;
    // The list shows entries first, so the root row can check that its right press empties the
    // list.
    h.press(h.templateNode(s.tplA)); // the list shows A
    QTreeWidgetItem *n = node == QLatin1String("root")    ? h.tree->node(1)
                         : node == QLatin1String("group") ? h.node(QStringLiteral("S1"))
                                                          : h.templateNode(s.tplB);
    h.press(n, Qt::RightButton);
    TemplateTree *t = h.tree;
    QCOMPARE(t->mnuTvtSort->isEnabled(), sort);
    QCOMPARE(t->mnuTvtAdd->isEnabled(), add);
    QCOMPARE(t->mnuTvtEdit->isEnabled(), edit);
    QCOMPARE(t->mnuTvtDelete->isEnabled(), remove);
    // The menu may show only after events are processed, so QTRY_VERIFY waits, and it is closed so
    // the next case starts with no popup.
    QTRY_VERIFY(t->mnuTtvRightMenu->isVisible());
    t->mnuTtvRightMenu->close();
    if (node == QLatin1String("root"))
        QCOMPARE(h.list->entryCount(), 0);
}

void tst_TemplateTree::doubleClickAndEditOpenEditor()
{
    Scene s;
    TreeHarness h;
    QSignalSpy editor(h.tree, &TemplateTree::editorRequested);
    // A double-click on a group requests no editor.
    QTest::mouseDClick(h.tree->viewport(), Qt::LeftButton, {}, h.pointOf(h.node("S1")));
    QCOMPARE(editor.count(), 0);
    QTest::mouseDClick(h.tree->viewport(), Qt::LeftButton, {}, h.pointOf(h.templateNode(s.tplB)));
    QCOMPARE(editor.count(), 1);
    QCOMPARE(mMain::glngTemplateId, s.tplB);

    h.tree->selectNode(h.templateNode(s.tplA));
    // Edit requests the editor for the selected template.
    h.tree->mnuTvtEdit->trigger();
    QCOMPARE(mMain::glngTemplateId, s.tplA);
    // Add requests the editor with id 0, meaning a new template; three requests in all.
    h.tree->mnuTvtAdd->trigger();
    QCOMPARE(mMain::glngTemplateId, 0);
    QCOMPARE(editor.count(), 3);
}

void tst_TemplateTree::deleteAsksAndKeepsItems()
{
    Scene s;
    TreeHarness h;
    h.tree->selectNode(h.templateNode(s.tplA));
    // The first deletion is refused; the second finds the queue empty and gets the default Yes.
    s.prompts.messageAnswers << QMessageBox::No;
    h.tree->mnuTvtDelete->trigger();
    QCOMPARE(s.prompts.asked.last().text, QStringLiteral("You sure delete?"));
    QCOMPARE(s.prompts.asked.last().title, QStringLiteral("Warning!"));
    QVERIFY(h.templateNode(s.tplA));
    QCOMPARE(s.f.count("tblTemplate"), 2);

    h.tree->mnuTvtDelete->trigger(); // Yes
    QVERIFY(!h.templateNode(s.tplA));
    QCOMPARE(s.f.count("tblTemplate", "tpl_id=?", {s.tplA}), 0);
    // Deleting a template removes its placements only: template B keeps c and all three items
    // remain.
    QVERIFY(s.itemsOf(s.tplA).isEmpty());
    QCOMPARE(s.itemsOf(s.tplB), QVector<qint32>{s.c});
    QCOMPARE(s.f.count("tblItem"), 3);
}

void tst_TemplateTree::tooltipFetchedPerTemplate()
{
    Scene s;
    TreeHarness h;
    QTreeWidgetItem *nodeA = h.templateNode(s.tplA);
    const QRect r = h.tree->visualItemRect(nodeA);
    // Thirty pixels in and two down lies inside node A's rect.
    h.hover(r.topLeft() + QPoint(30, 2));
    cTooltip *tip = h.tree->mobjTooltip;
    QVERIFY(tip);
    QCOMPARE(tip->MaxTipWidth(), 240);
    QCOMPARE(tip->DelayTime(cTooltip::AutoPop), 20000);
    // The summary's four lines are joined with CRLF; an empty field leaves its label and two
    // spaces.
    QCOMPARE(tip->ToolText(h.tree), QStringLiteral("Print Title:  Title A\r\nPrint Content:  \r\n"
                                                   "Contact Man:  \r\nContact Phone:  "));

    // Within the same node the text is not read again.
    s.f.exec(QStringLiteral("update tblTemplate set tpl_printtitle='Changed'"));
    h.hover(r.center());
    QVERIFY(tip->ToolText(h.tree).contains(QStringLiteral("Title A")));
    // The tip is still registered once: staying on the same node adds no second tool.
    QCOMPARE(tip->ToolCount(), 1);

    // A group has no tip.
    h.hover(h.pointOf(h.node("S1")));
    QCOMPARE(tip->ToolText(h.tree), QString());
    h.hover(r.center()); // entering again reads it afresh
    QVERIFY(tip->ToolText(h.tree).contains(QStringLiteral("Changed")));
    h.hover(QPoint(5, h.tree->viewport()->height() - 3)); // off the nodes
    QCOMPARE(tip->ToolText(h.tree), QString());
}

void tst_TemplateTree::dropDecisions_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("key"); // a null key: no node under the pointer
    QTest::addColumn<bool>("valid");
    // Templates may be dropped only on a group, list entries only on a template, and a category
    // tree drag on neither.
    QTest::newRow("template on group") << DragSource::kTemplateTree << "S2" << true;
    QTest::newRow("template on root") << DragSource::kTemplateTree << "" << false;
    QTest::newRow("template on template") << DragSource::kTemplateTree << "T4" << false;
    QTest::newRow("template outside") << DragSource::kTemplateTree << QString() << false;
    QTest::newRow("entries on template") << DragSource::kList << "T4" << true;
    QTest::newRow("entries on group") << DragSource::kList << "S2" << false;
    QTest::newRow("entries on root") << DragSource::kList << "" << false;
    QTest::newRow("category") << DragSource::kCategoryTree << "T4" << false;
}

void tst_TemplateTree::dropDecisions()
{
    QFETCH(QString, source);
    QFETCH(QString, key);
    QFETCH(bool, valid);
    QCOMPARE(TemplateDrop::isValidTarget(source, key), valid);
    // And what a drop of list entries does, by button and list owner.
    using TemplateDrop::ListDrop;
    // Button 2 asks; button 1 moves from a list owned by "Template" and copies from any other;
    // Move here is enabled only for a template list.
    QCOMPARE(TemplateDrop::listDrop(2, QStringLiteral("Categroy")), ListDrop::Ask);
    QCOMPARE(TemplateDrop::listDrop(1, QStringLiteral("Template")), ListDrop::MoveToTemplate);
    QCOMPARE(TemplateDrop::listDrop(1, QStringLiteral("Categroy")), ListDrop::CopyToTemplate);
    QVERIFY(!TemplateDrop::moveHereEnabled(QStringLiteral("Categroy")));
    QVERIFY(TemplateDrop::moveHereEnabled(QStringLiteral("Template")));
}

void tst_TemplateTree::templateDroppedOnGroup()
{
    Scene s;
    TreeHarness h;
    QTreeWidgetItem *nodeA = h.templateNode(s.tplA);
    h.press(nodeA); // the press records the dragged node
    h.drag.mstrDragSource = DragSource::kTemplateTree;
    // The root and another template both refuse a template drag, so nothing is highlighted yet.
    QVERIFY(!h.tree->dragOver(h.tree->node(1)));
    QVERIFY(!h.tree->dragOver(h.templateNode(s.tplB)));
    QVERIFY(!h.tree->dropHighlight());
    h.tree->drop(); // nothing highlighted: nothing happens
    // A style group accepts it and becomes the drop highlight, which the drop then clears.
    QVERIFY(h.tree->dragOver(h.node("S4")));
    QCOMPARE(h.tree->dropHighlight(), h.node("S4"));
    h.tree->drop();
    QVERIFY(!h.tree->dropHighlight());
    QCOMPARE(nodeA->parent(), h.node("S4")); // moved at once, same text, still selected
    QCOMPARE(h.tree->selectedNode(), nodeA);
    QCOMPARE(nodeA->text(0), QStringLiteral("Acme (2026-03-14)"));
    // The stored row takes style 4 and keeps its client.
    QCOMPARE(s.f.count("tblTemplate", "tpl_templateid=4 and tpl_clientid=?", {s.acme}), 1);

    // In company order a drop on a client group gives the template that client and keeps its
    // style.
    mMain::gintTemplateSort = false;
    h.tree->showTemplateView();
    h.tree->expandAll();
    h.press(h.templateNode(s.tplA));
    h.drag.mstrDragSource = DragSource::kTemplateTree;
    QVERIFY(h.tree->dragOver(h.node(QStringLiteral("S%1").arg(s.bolt))));
    h.tree->drop();
    QCOMPARE(s.f.count("tblTemplate", "tpl_templateid=4 and tpl_clientid=?", {s.bolt}), 1);
}

void tst_TemplateTree::leftDropFromCategoryCopies()
{
    Scene s;
    TreeHarness h;
    // All three pens are selected; B already holds c, so the copy adds a and b after it.
    h.listCategory(s.pens, {0, 1, 2});
    h.dropEntries(h.templateNode(s.tplB), 1);
    QCOMPARE(s.itemsOf(s.tplB), (QVector<qint32>{s.c, s.a, s.b}));
    QCOMPARE(h.fills, 0); // the category list stays as it is
    // Repeating the drop adds nothing, as every item is already placed.
    h.dropEntries(h.templateNode(s.tplB), 1);
    QCOMPARE(s.itemsOf(s.tplB), (QVector<qint32>{s.c, s.a, s.b}));
}

void tst_TemplateTree::leftDropFromTemplateMoves()
{
    Scene s;
    s.f.placeItem(s.tplB, s.a); // B already holds a
    TreeHarness h;
    h.press(h.templateNode(s.tplA));
    // The list shows template A, so b and a are selected.
    h.list->selectAll();
    h.dropEntries(h.templateNode(s.tplB), 1);
    // b moves to B and is appended; a stays in A because B already holds it.
    QCOMPARE(s.itemsOf(s.tplA), QVector<qint32>{s.a}); // a stays: B has it
    QCOMPARE(s.itemsOf(s.tplB), (QVector<qint32>{s.b, s.c, s.a}));
    // The list is refilled with what A now holds.
    QCOMPARE(h.listed(), QStringList{"a"}); // refilled

    h.list->selectAll(); // onto the template it comes from: nothing
    h.dropEntries(h.templateNode(s.tplA), 1);
    QCOMPARE(s.itemsOf(s.tplA), QVector<qint32>{s.a});
}

void tst_TemplateTree::rightDropAsksFirst()
{
    Scene s;
    TreeHarness h;
    TemplateTree *t = h.tree;
    // Rows 0 and 2 are a and c.
    h.listCategory(s.pens, {0, 2});
    h.dropEntries(h.templateNode(s.tplB), 2);
    // From a category list Move here is disabled.
    QVERIFY(!t->mnuTtvMoveHere->isEnabled());
    QTRY_VERIFY(t->mnuTtvDragMenu->isVisible());
    t->mnuTtvDragMenu->close();
    // Cancel and the disabled Move here change nothing; Copy here adds only a, since B holds c.
    t->mnuTtvCancel->trigger();
    t->mnuTtvMoveHere->trigger(); // a category list never moves
    QCOMPARE(s.itemsOf(s.tplB), QVector<qint32>{s.c});
    t->mnuTtvCopyHere->trigger();
    QCOMPARE(s.itemsOf(s.tplB), (QVector<qint32>{s.c, s.a}));

    h.press(h.templateNode(s.tplA));
    // Row 0 of A's list is b.
    h.list->setEntrySelected(0, true); // b
    h.dropEntries(h.templateNode(s.tplB), 2);
    // From a template list Move here is enabled, and it moves b out of A.
    QVERIFY(t->mnuTtvMoveHere->isEnabled());
    QTRY_VERIFY(t->mnuTtvDragMenu->isVisible());
    t->mnuTtvDragMenu->close();
    t->mnuTtvMoveHere->trigger();
    QCOMPARE(s.itemsOf(s.tplA), QVector<qint32>{s.a});
    QCOMPARE(s.itemsOf(s.tplB), (QVector<qint32>{s.b, s.c, s.a}));
    QCOMPARE(h.listed(), QStringList{"a"});
}

void tst_TemplateTree::realDragEvents()
{
    Scene s;
    TreeHarness h;
    h.listCategory(s.pens, {1});
    h.drag.mstrDragSource = DragSource::kList;
    h.drag.mintDragButton = 1;
    QMimeData data;
    // The mime data carries the DragState type with the list as source.
    data.setData(QString::fromLatin1(DragState::mimeType()), DragSource::kList.toUtf8());
    QWidget *vp = h.tree->viewport();
    const QPointF onGroup = h.pointOf(h.node("S1"));
    const QPointF onTemplate = h.pointOf(h.templateNode(s.tplA));

    QDragEnterEvent enter(onGroup.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          {});
    QApplication::sendEvent(vp, &enter);
    // Entering is accepted even over a group, but a move over the group is refused and highlights
    // nothing.
    QVERIFY(enter.isAccepted());
    QDragMoveEvent overGroup(onGroup.toPoint(), Qt::CopyAction | Qt::MoveAction, &data,
                             Qt::LeftButton, {});
    QApplication::sendEvent(vp, &overGroup);
    QVERIFY(!overGroup.isAccepted());
    QVERIFY(!h.tree->dropHighlight());
    QDragMoveEvent overTemplate(onTemplate.toPoint(), Qt::CopyAction | Qt::MoveAction, &data,
                                Qt::LeftButton, {});
    QApplication::sendEvent(vp, &overTemplate);
    // Over a template the move is accepted and the node is highlighted.
    QVERIFY(overTemplate.isAccepted());
    QCOMPARE(h.tree->dropHighlight(), h.templateNode(s.tplA));
    QDropEvent dropped(onTemplate, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(vp, &dropped);
    QVERIFY(dropped.isAccepted());
    // Row 1 is b, which A already holds, so the copy changes nothing.
    QCOMPARE(s.itemsOf(s.tplA), (QVector<qint32>{s.b, s.a})); // b was there already
    // Row 2, c, is selected as well; the second drop, with no move event before it, still lands on
    // A and adds c.
    h.list->setEntrySelected(2, true); // a second drag, dropped without a move in between
    QDragEnterEvent enterAgain(onTemplate.toPoint(), Qt::CopyAction | Qt::MoveAction, &data,
                               Qt::LeftButton, {});
    QApplication::sendEvent(vp, &enterAgain);
    QDropEvent again(onTemplate, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(vp, &again);
    QCOMPARE(s.itemsOf(s.tplA), (QVector<qint32>{s.b, s.a, s.c}));
}

void tst_TemplateTree::selectAllDragsLikeAnySelection_data()
{
    QTest::addColumn<bool>("fromTemplate"); // the list shows template A, else the category
    QTest::addColumn<bool>("clickFirst");   // the long-named entry is clicked before Select all
    QTest::newRow("template list") << true << false;
    QTest::newRow("category list, an entry clicked first") << false << true;
}

// Select all chooses entries as the mouse does: a press anywhere on an entry as it is drawn,
// down to the last line of its caption, drags every selected entry.
void tst_TemplateTree::selectAllDragsLikeAnySelection()
{
    QFETCH(bool, fromTemplate);
    QFETCH(bool, clickFirst);
    Scene s;
    // A name long enough to wrap its caption over several lines; it comes last in the list.
    const qint32 bolts = s.f.addItem(
        s.pens, QStringLiteral("Stainless steel hexagon bolts M8 x 40 with nuts and washers, "
                               "zinc plated, in boxes of two hundred"));
    // Placed in A too, so A's list holds three entries and the category's four.
    s.f.placeItem(s.tplA, bolts);
    TreeHarness h;
    if (fromTemplate)
        h.press(h.templateNode(s.tplA));
    else
        h.listCategory(s.pens, {});
    QCoreApplication::processEvents();
    const int row = h.list->entryCount() - 1; // the bolts
    QCOMPARE(h.list->entryId(row), bolts);
    QWidget *vp = h.list->viewport();
    const QRect cell = h.list->visualRect(h.list->entries()->index(row));
    // When the row says so, the entry is clicked before Select all, so the selection starts from a
    // click.
    if (clickFirst)
        QTest::mouseClick(vp, Qt::LeftButton, {}, cell.center());
    h.list->selectAll();
    QCoreApplication::processEvents();

    // The lowest line of the bolts' caption as drawn: the last highlighted pixel under its
    // picture, just inside the caption's left edge where no letter is.
    const QImage shot = vp->grab().toImage();
    const QColor highlight = h.list->palette().color(QPalette::Highlight);
    const int x = cell.left() + 1;
    int bottom = -1;
    // Scans down from just below the picture along the left edge and keeps the last row painted in
    // the highlight colour.
    for (int y = cell.top() + h.list->iconSize().height() + 4; y < shot.height(); ++y)
        if (shot.pixelColor(x, y) == highlight)
            bottom = y;
    QVERIFY(bottom > 0);

    QVector<qint32> seen;
    int drags = 0;
    // The drag hook counts drags, checks they start from the list, records the dragged ids and
    // drops them on template B.
    h.drag.beginDrag = [&](QWidget *source, const QPixmap &) {
        ++drags;
        QCOMPARE(source, h.list);
        seen = h.drag.draggedItemIds();
        h.dropEntries(h.templateNode(s.tplB), 1);
    };
    // Two pixels above the lowest highlighted line is still on the caption.
    const QPoint from(cell.center().x(), bottom - 2);
    QTest::mousePress(vp, Qt::LeftButton, {}, from);
    // Three times the start distance is enough to start a drag.
    const QPoint to = from + QPoint(0, 3 * QApplication::startDragDistance());
    QMouseEvent move(QEvent::MouseMove, to, vp->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, to);
    QCOMPARE(drags, 1);
    // Every selected entry is dragged: three from the template list, four from the category.
    QCOMPARE(seen.size(), fromTemplate ? 3 : 4);
    // Either way B ends with four items: c plus the three others, each placed once.
    QCOMPARE(s.itemsOf(s.tplB).size(), 4);
}

// A name too long for the tree shows whole in the tip: a group's alone, a template's above its
// summary.
void tst_TemplateTree::cutOffNamesShowWhole()
{
    Scene s;
    const QString company =
        QStringLiteral("Guangzhou Universal Import and Export Trading Company Limited");
    const qint32 client = s.f.addClient(company);
    const qint32 tpl = s.f.addTemplate(client, 1, QStringLiteral("Offer"));
    // Set before the harness is built, so the tree first shows the company order.
    mMain::gintTemplateSort = false;
    TreeHarness h;
    h.tree->setFixedWidth(280); // "Nothing (2026-03-14)" fits, the company does not
    QCoreApplication::processEvents();
    // Reads the tip shown at a point inside the node, through tipAt.
    const auto tipOf = [&h](QTreeWidgetItem *node) {
        return tipAt(h.tree, h.tree->visualItemRect(node).topLeft() + QPoint(20, 3));
    };
    QTreeWidgetItem *group = h.node(QStringLiteral("S%1").arg(client));
    QCOMPARE(group->text(0), company);
    // The tip may need events to show, so QTRY_COMPARE polls.
    QTRY_COMPARE(tipOf(group), company);

    mMain::gintTemplateSort = true;
    h.tree->showTemplateView();
    h.tree->expandAll();
    QCoreApplication::processEvents();
    QTreeWidgetItem *node = h.templateNode(tpl);
    h.hover(h.tree->visualItemRect(node).topLeft() + QPoint(20, 3));
    // In template order a cut-off node's tip starts with its full text and the date, then the
    // summary.
    QCOMPARE(h.tree->mobjTooltip->ToolText(h.tree),
             company + QStringLiteral(" (2026-03-14)\r\nPrint Title:  Offer\r\nPrint Content:  "
                                      "\r\nContact Man:  \r\nContact Phone:  "));
    h.hover(h.tree->visualItemRect(h.templateNode(s.tplB)).topLeft() + QPoint(20, 3));
    // Template B's name fits, so its tip starts with the summary.
    QVERIFY(h.tree->mobjTooltip->ToolText(h.tree).startsWith(QStringLiteral("Print Title:")));
}

QTEST_MAIN(tst_TemplateTree)
#include "tst_templatetree.moc"
