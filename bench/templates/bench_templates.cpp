// Times the template tree on a generated catalogue of 500 clients and 1,000 templates of 20 items
// each: a rebuild in each order, a press on a template until its entries show with their
// pictures, and a drop of 500 selected entries of a category list onto a template. Each figure
// stands beside a bare run of the same job's database work.

#include "browser/ItemList.h"
#include "core/Command.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/ListStatements.h"
#include "core/Recordset.h"
#include "core/TemplateStore.h"
#include "mainwindow/frmMain.h"
#include "support/BenchReport.h"
#include "support/BenchSetup.h"
#include "support/CatalogueGenerator.h"
#include "templates/TemplateTree.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace
{

// Presses a node as the user does, then waits until the list has laid out and painted it.
void press(frmMain &main, QTreeWidgetItem *node)
{
    TemplateTree *tree = main.tvTemplateView;
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    QApplication::processEvents();
    main.lvListView->viewport()->grab();
}

} // namespace

int main(int argc, char *argv[])
{
    Bench::preferOffscreen();
    QApplication app(argc, argv);

    CatalogueOptions options;
    options.categories = 200;
    options.items = 20000;
    options.itemCategories = 40; // 500 items a category
    // The template count may be given (default 1,000), with one client for every two templates.
    const int templates = argc > 1 ? QByteArray(argv[1]).toInt() : 1000;
    options.clients = qMax(1, templates / 2);
    options.templates = templates;
    options.itemsPerTemplate = 20;
    const Bench::TemporaryCatalogue catalogue(options);
    const GeneratedCatalogue &generated = catalogue.generated();
    std::printf("%d clients, %d templates of %d items, %d items\n", generated.clients,
                generated.templates, options.itemsPerTemplate, generated.items);
    const int runs = 7;

    frmMain main;
    Bench::showMainWindow(main, QSize(1280, 860));
    TemplateTree *tree = main.tvTemplateView;

    for (const bool byStyle : {true, false}) {
        mMain::gintTemplateSort = byStyle;
        const QVector<double> rebuild = Bench::timeRuns(runs, [&] { main.showTemplateView(); });
        const QVector<double> bare = Bench::timeRuns(runs, [&] {
            QVector<TemplateStore::TreeGroup> groups;
            TemplateStore::loadTree(byStyle, &groups);
        });
        Bench::reportAgainst(byStyle ? "rebuild the template tree by print style"
                                     : "rebuild the template tree by company",
                             rebuild, bare, tree->nodeCount());
    }

    // Two templates pressed in turn, so that every press fills the list.
    mMain::gintTemplateSort = true;
    main.showTemplateView();
    QTreeWidgetItem *group = tree->node(1)->child(0);
    group->setExpanded(true);
    QTreeWidgetItem *first = group->child(0);
    QTreeWidgetItem *second = group->child(1);
    int turn = 0;
    const QVector<double> presses =
        Bench::timeRuns(runs, [&] { press(main, ++turn % 2 ? first : second); });
    const int entries = main.lvListView->entryCount();
    const qint32 pressedId = TemplateTree::nodeId(first);
    const QVector<double> barePress = Bench::timeRuns(
        runs, [&] { OpenQuery(ListStatements::templateItems(pressedId)).recordCount(); });
    Bench::reportAgainst("press a template until its entries show", presses, barePress, entries);

    // 500 entries of a category list, all selected, dropped on a fresh template each run.
    mMain::gstrListOwner = mMain::kOwnerCategory;
    mMain::gstrListSql = ListStatements::categoryItems(generated.bigCategoryId);
    main.mShowListView();
    // A press on the list marks it as the drag's source (Ctrl keeps the selection whole).
    ItemList *list = main.lvListView;
    const QPoint onFirst = list->visualRect(list->entries()->index(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, onFirst);
    list->selectAll();
    const int selected = main.lvListView->selectedRows().size();
    QVector<qint32> targets;
    for (int r = 0; r < 2 * runs; ++r) {
        TemplateStore::Values v;
        v.title = QStringLiteral("drop target");
        v.styleId = 1;
        qint32 id = 0;
        TemplateStore::insertTemplate(v, {}, &id);
        targets << id;
    }
    main.showTemplateView();
    tree->node(1)->child(0)->setExpanded(true);
    int next = 0;
    const QVector<double> drops = Bench::timeRuns(runs, [&] {
        QTreeWidgetItem *target = tree->nodeByKey(QStringLiteral("T%1").arg(targets[next++]));
        mMain::gstrListOwner = mMain::kOwnerCategory;
        tree->dragOver(target);
        tree->drop();
    });
    QVector<qint32> ids;
    for (const int row : main.lvListView->selectedRows())
        ids << main.lvListView->entryId(row);
    const QVector<double> bareDrops = Bench::timeRuns(runs, [&] {
        const qint32 target = targets[next++];
        Transaction t;
        for (const qint32 id : qAsConst(ids))
            Execute(QStringLiteral("insert into tblTemplateImage (tpi_tplid, tpi_itemid) "
                                   "values (?, ?)"),
                    {target, id});
        t.commit();
    });
    Bench::reportAgainst("drop the selected entries on a template", drops, bareDrops, selected);
    Database::close();
    return 0;
}
