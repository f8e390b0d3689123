#include "support/TreeTip.h"
#include "ui/KeyedTree.h"

#include <QScrollBar>
#include <QtTest>

namespace
{

const QString kLongName =
    QStringLiteral("Toys & games <for> children of all ages, imported from the far east");

// A narrow tree: the root, "Pens", and "Toys" holding one long-named category.
struct NarrowTree {
    KeyedTree tree;
    QTreeWidgetItem *pens;
    QTreeWidgetItem *toys;
    QTreeWidgetItem *longNamed;

    NarrowTree()
    {
        QTreeWidgetItem *root = tree.addHiddenRoot(QStringLiteral("Catalogue"), 1, 1);
        pens = tree.addNode(1, QStringLiteral("C2"), QStringLiteral("Pens"), 2, 3);
        toys = tree.addNode(1, QStringLiteral("C3"), QStringLiteral("Toys"), 2, 3);
        longNamed = tree.addNode(3, QStringLiteral("C4"), kLongName, 2, 3);
        tree.showRoot(root);
        tree.resize(160, 200);
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
    }
    QPoint pointOf(QTreeWidgetItem *node) const { return tree.visualItemRect(node).center(); }
    QString tipAt(const QPoint &p) { return ::tipAt(&tree, p); }
};

} // namespace

class tst_KeyedTree : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pressOnEmptySpaceKeepsSelection_data();
    void pressOnEmptySpaceKeepsSelection();
    void longNamesScrollSideways();
    void cutOffNameShowsWholeInTip();
};

void tst_KeyedTree::pressOnEmptySpaceKeepsSelection_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
}

void tst_KeyedTree::pressOnEmptySpaceKeepsSelection()
{
    QFETCH(Qt::MouseButton, button);
    NarrowTree t;
    QTest::mouseClick(t.tree.viewport(), Qt::LeftButton, {}, t.pointOf(t.pens));
    QCOMPARE(t.tree.selectedNode(), t.pens);
    const QPoint empty(10, t.tree.viewport()->height() - 5);
    QVERIFY(!t.tree.hitTest(empty));
    QTest::mouseClick(t.tree.viewport(), button, {}, empty);
    QCOMPARE(t.tree.selectedNode(), t.pens);
    // A press beside a short name, well right of it, still hits the node.
    const QPoint beside(t.tree.viewport()->width() - 3, t.pointOf(t.toys).y());
    QCOMPARE(t.tree.hitTest(beside), t.toys);
}

// The view widens for the longest name shown, so that it scrolls sideways to its end.
void tst_KeyedTree::longNamesScrollSideways()
{
    NarrowTree t;
    QScrollBar *sideways = t.tree.horizontalScrollBar();
    QCOMPARE(sideways->maximum(), 0); // the long name is not shown yet
    t.toys->setExpanded(true);
    QTRY_VERIFY(sideways->maximum() > 0);
    sideways->setValue(sideways->maximum());
    // Scrolled to its end, the long name's row ends inside the view and holds the whole text.
    const QRect row = t.tree.visualItemRect(t.longNamed);
    QVERIFY(row.width() >= t.tree.fontMetrics().horizontalAdvance(kLongName));
    QVERIFY(row.right() < t.tree.viewport()->width());
    QCOMPARE(t.tree.hitTest(row.center()), t.longNamed);

    t.toys->setExpanded(false);
    QTRY_COMPARE(sideways->maximum(), 0);
    t.pens->setText(0, kLongName); // renamed in place
    QTRY_VERIFY(sideways->maximum() > 0);
}

void tst_KeyedTree::cutOffNameShowsWholeInTip()
{
    NarrowTree t;
    t.toys->setExpanded(true);
    QCoreApplication::processEvents();
    QTRY_COMPARE(t.tipAt(t.tree.visualItemRect(t.longNamed).topLeft() + QPoint(20, 3)), kLongName);
    QTRY_COMPARE(t.tipAt(t.pointOf(t.pens)), QString()); // shown whole: no tip
    QTRY_COMPARE(t.tipAt(QPoint(10, t.tree.viewport()->height() - 5)), QString());
}

QTEST_MAIN(tst_KeyedTree)
#include "tst_keyedtree.moc"
