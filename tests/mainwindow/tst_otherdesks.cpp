/*
 * Drives the main window against a team catalogue held on a server, changes that catalogue through
 * a second connection, and checks that the window catches up without any prompt. The user's place
 * is recorded first: a category low in the tree is clicked, its 60 entries are listed, the list is
 * scrolled to the end and its last entry is selected. Another connection then renames a category,
 * adds one and files an item. The test polls until the window shows these changes, then compares
 * node order, both selections and both scroll positions with what it recorded.
 */
#include "browser/CategoryTree.h"
#include "browser/ItemList.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "mainwindow/frmMain.h"
#include "support/CatalogueFixture.h"
#include "support/ScriptedPrompts.h"

#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

// On a team catalogue the window shows what other desks change, by itself, without losing the
// user's place: the same node selected, the same entries selected, the views where they were.
class tst_OtherDesks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void windowFollowsAnotherDesk();
};

// Asks the fixture about the server before each test; the answer is not used here, and the test
// asks again itself.
void tst_OtherDesks::init()
{
    CatalogueFixture::serverReady();
}

void tst_OtherDesks::windowFollowsAnotherDesk()
{
    // Without a server the test returns and passes with nothing checked.
    if (!CatalogueFixture::serverReady())
        return;
    CatalogueFixture f(true);
    ScriptedPrompts prompts;
    QVector<qint32> categories;
    // Forty categories under node 1, numbered with two digits, so 7 becomes "Category 07".
    for (int i = 1; i <= 40; ++i)
        categories << f.addCategory(1,
                                    QStringLiteral("Category %1").arg(i, 2, 10, QLatin1Char('0')));
    // The 31st of the forty sits far enough down that bringing it into view scrolls the tree,
    // which the treeTop check below relies on.
    const qint32 listed = categories.at(30);
    // Sixty entries are more than the list shows at once, so scrolling to the bottom moves its
    // scroll bar off zero.
    f.addItems(listed, 60, false);
    frmMain main;
    main.resize(900, 500);
    main.Load();
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));

    CategoryTree *tree = main.tvCategroyView;
    ItemList *list = main.lvListView;
    const QString listedKey = QStringLiteral("C%1").arg(listed);
    QTreeWidgetItem *node = tree->nodeByKey(listedKey);
    QVERIFY(node);
    tree->scrollToItem(node);
    // Clicks the node's centre only after scrolling it into view; this selects it and fills the
    // list with its 60 entries.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    QCOMPARE(list->entryCount(), 60);
    const int treeTop = tree->verticalScrollBar()->value();
    QVERIFY(treeTop > 0);
    list->scrollToBottom();
    const int listTop = list->verticalScrollBar()->value();
    QVERIFY(listTop > 0);
    list->setEntrySelected(list->entryCount() - 1, true);
    const QVector<qint32> selected = list->selectedItemIds();
    QCOMPARE(selected.size(), 1);

    // Another desk renames a category, adds one, and files a new item under the listed one.
    const ServerAddress address = Database::server();
    {
        // A second, named connection, so the changes come from outside the window's own
        // connection.
        QSqlDatabase other = address.addConnection(QStringLiteral("desk2"));
        QVERIFY2(other.open(), qPrintable(other.lastError().text()));
        QSqlQuery q(other);
        QVERIFY(q.exec(QStringLiteral("update tblCategory set cat_name='Renamed' where cat_id=%1")
                           .arg(categories.at(0))));
        QVERIFY(q.exec(QStringLiteral("insert into tblCategory (cat_parentid, cat_name) values "
                                      "(1, 'Added elsewhere')")));
        QVERIFY(q.exec(QStringLiteral("insert into tblItem (item_catid, item_name) values (%1, "
                                      "'aaa new')")
                           .arg(listed)));
    }
    // Removed only after the block closes, once the QSqlDatabase and QSqlQuery that used the
    // connection are destroyed.
    QSqlDatabase::removeDatabase(QStringLiteral("desk2"));

    // Keeps the event loop running until the window has picked up the filed item: 60 plus 1.
    QTRY_COMPARE(list->entryCount(), 61);
    QTRY_VERIFY(tree->nodeByKey(QStringLiteral("C%1").arg(categories.at(0))) &&
                tree->nodeByKey(QStringLiteral("C%1").arg(categories.at(0)))->text(0) ==
                    QLatin1String("Renamed"));
    QCOMPARE(tree->nodeCount(), 42); // the root, the 40 and the one added
    // The renamed category keeps its place; the one added comes last.
    QTreeWidgetItem *root = tree->topLevelItem(0);
    QCOMPARE(tree->nodeKey(root->child(0)), QStringLiteral("C%1").arg(categories.at(0)));
    QCOMPARE(root->child(40)->text(0), QStringLiteral("Added elsewhere"));
    QCOMPARE(tree->nodeKey(tree->selectedNode()), listedKey);
    // Both the tree's selection and its mintCategoryIndex must still name the listed node.
    QCOMPARE(tree->nodeKey(tree->node(tree->mintCategoryIndex)), listedKey);
    QCOMPARE(tree->verticalScrollBar()->value(), treeTop);
    QCOMPARE(list->selectedItemIds(), selected);
    QCOMPARE(list->verticalScrollBar()->value(), listTop);
    QVERIFY(prompts.asked.isEmpty());
}

QTEST_MAIN(tst_OtherDesks)
#include "tst_otherdesks.moc"
