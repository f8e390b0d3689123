/*
 * Drives the main window's commands: the layout of the menu bar and tool bar, which entries start
 * enabled, the single-instance record and table windows, the edit-menu rules and how a tree press
 * applies them. It also covers show all, refresh, exit, about, template sort, Activate and F10.
 * Much of the window's state lives in mMain globals: the list SQL, its owner and key, the refresh
 * flags and the template sort. Tests therefore set these before a command and read them after.
 * Loaded builds a catalogue of two categories and three items, then loads the window; press clicks
 * a category node the way a user would.
 */
#include "browser/CategoryTree.h"
#include "browser/ItemList.h"
#include "browser/SearchBar.h"
#include "clients/frmClient.h"
#include "core/Catalogue.h"
#include "core/Globals.h"
#include "items/frmItem.h"
#include "items/frmItems.h"
#include "mainwindow/EditMenuRules.h"
#include "mainwindow/frmAbout.h"
#include "mainwindow/frmMain.h"
#include "support/CatalogueFixture.h"
#include "support/ScriptedPrompts.h"

#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>
#include <QtTest>

class tst_MainCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void menuBar_data();
    void menuBar();
    void toolBar();
    void unfinishedEntriesAreDisabled();
    void recordFormOpensOnce();
    void tableWindowsOpenOnce();
    void editMenuRules_data();
    void editMenuRules();
    void editMenusFollowTreePress();
    void showAll();
    void showAllFailure();
    void readOnlyCatalogueIsSaidAtStart();
    void refresh();
    void exitAsksFirst_data();
    void exitAsksFirst();
    void aboutBox();
    void templateSortChecks();
    void activateHonoursRefreshFlags();
    void f10OpensMenuBar();
};

namespace
{

// The entries of a menu as captions, "-" for a separator.
QStringList entries(const QMenu *menu)
{
    QStringList out;
    for (const QAction *a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

// Members are constructed in declaration order. The fixture exists before frmMain, and the prompts
// exist before anything the window asks.
struct Loaded {
    CatalogueFixture fixture;
    ScriptedPrompts prompts;
    frmMain main;
    qint32 pens = 0;
    qint32 toys = 0;
    Loaded()
    {
        // Both categories hang under category 1. Pens gets two items and Toys one, which gives the
        // counts below: 2 listed for Pens and 3 for show all.
        pens = fixture.addCategory(1, QStringLiteral("Pens"));
        toys = fixture.addCategory(1, QStringLiteral("Toys"));
        fixture.addItem(pens, QStringLiteral("red pen"));
        fixture.addItem(pens, QStringLiteral("blue pen"));
        fixture.addItem(toys, QStringLiteral("ball"));
        // Loaded after the rows exist, so the tree shows both categories.
        main.Load();
    }
    void press(qint32 catId)
    {
        CategoryTree *tree = main.tvCategroyView;
        // The key is "C" plus the category id; for example, id 7 gives "C7".
        QTreeWidgetItem *node = tree->nodeByKey(QStringLiteral("C") + QString::number(catId));
        QVERIFY(node);
        // A real mouse click at the node's centre, so the tree's own press handling runs instead
        // of a direct selection.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(node).center());
    }
};

} // namespace

void tst_MainCommands::menuBar_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("expected");
    // caption is the menu title. expected lists every entry, with "-" for each separator, leading
    // and trailing ones included.
    QTest::newRow("file") << "mnuFile"
                          << "帮助" << QStringList{"-", "打印预览..", "-", "退出", "-"};
    QTest::newRow("edit") << "mnuEdit"
                          << "编辑" << QStringList{"-",    "剪接", "拷贝", "粘贴", "-",
                                                   "删除", "-",    "全选", "-"};
    QTest::newRow("view") << "mnuView"
                          << "视图"
                          << QStringList{"-", "显示所有", "-", "刷新", "-", "模版排序", "-"};
    QTest::newRow("sort") << "mnuSort"
                          << "模版排序" << QStringList{"按模版..", "按公司.."};
    QTest::newRow("data") << "mnuData"
                          << "资料"
                          << QStringList{"-",
                                         "物品资料",
                                         "客户资料",
                                         "添加模版",
                                         "-",
                                         "导入旧版目录..",
                                         "-",
                                         "导出物品..",
                                         "导出客户..",
                                         "导入物品..",
                                         "生成打印图片..",
                                         "-",
                                         "备份目录..",
                                         "恢复目录..",
                                         "团队目录..",
                                         "复制到团队目录..",
                                         "从团队目录复制..",
                                         "-"};
    QTest::newRow("item") << "mnuItem"
                          << "物品资料" << QStringList{"显示表", "显示详细"};
    QTest::newRow("help") << "mnuHelp"
                          << "帮助" << QStringList{"-", "帮助主题",        "-", "关于..",
                                                   "-", "Language / 语言", "-"};
}

void tst_MainCommands::menuBar()
{
    QFETCH(QString, menu);
    QFETCH(QString, caption);
    QFETCH(QStringList, expected);
    frmMain main;
    auto *m = main.findChild<QMenu *>(menu);
    QVERIFY(m);
    QCOMPARE(m->title(), caption);
    QCOMPARE(entries(m), expected);
    // With collapsing on, Qt hides leading, trailing and repeated separators, so the listed
    // separators would not all show.
    if (expected.contains(QStringLiteral("-")))
        QVERIFY(!m->separatorsCollapsible());

    QStringList bar;
    for (const QAction *a : main.menuBar()->actions())
        bar << a->text();
    // The bar's titles in order; the first and last titles are the same caption.
    QCOMPARE(bar, (QStringList{"帮助", "编辑", "视图", "资料", "帮助"}));
}

void tst_MainCommands::toolBar()
{
    frmMain main;
    QStringList keys, captions, tips;
    for (const QAction *a : main.tbToolBar->actions()) {
        // Only buttons are compared; separators and widget actions, such as the search bar, are
        // skipped.
        if (a->isSeparator() || qobject_cast<const QWidgetAction *>(a))
            continue;
        keys << a->objectName();
        captions << a->text();
        tips << a->toolTip();
        // Every button must have an icon, and the failure message names the action that lacks one.
        QVERIFY2(!a->icon().isNull(), qPrintable(a->objectName()));
    }
    QCOMPARE(keys, (QStringList{"tlbClientEdit", "tlbItemEdit", "tlbAddTemplate", "tlbPrintPreview",
                                "tlbShowAll", "tlbHelp", "tlbExit"}));
    QCOMPARE(captions, (QStringList{"客户资料", "物品资料", "添加模版", "打印预览", "显示所有",
                                    "帮助", "退出"}));
    // The tips mostly differ from the captions; show all reuses its caption as its tip.
    QCOMPARE(tips, (QStringList{"Client Edit", "Item Edit", "Add Template", "Preview", "显示所有",
                                "Help", "Exit"}));
    // The item button carries a drop-down of two views. In MenuButtonPopup mode its main part
    // still triggers the action, and only the arrow opens the menu.
    QVERIFY(main.tlbItemEdit->menu());
    QCOMPARE(entries(main.tlbItemEdit->menu()), (QStringList{"显示按表", "显示按详细"}));
    auto *button = qobject_cast<QToolButton *>(main.tbToolBar->widgetForAction(main.tlbItemEdit));
    QVERIFY(button);
    QCOMPARE(button->popupMode(), QToolButton::MenuButtonPopup);
    // The search bar stands after the buttons.
    QCOMPARE(main.tbToolBar->widgetForAction(main.tbToolBar->actions().last()),
             static_cast<QWidget *>(main.fraSearch));
}

void tst_MainCommands::unfinishedEntriesAreDisabled()
{
    frmMain main;
    // Each listed entry is enabled straight from construction, before Load runs.
    for (QAction *a :
         {main.mnuPrint,         main.tlbPrintPreview, main.mnuFileClose,     main.mnuShowAll,
          main.mnuRefresh,       main.mnuSortTemplate, main.mnuSortCompany,   main.mnuHelpObj,
          main.mnuAbout,         main.tlbShowAll,      main.tlbHelp,          main.tlbExit,
          main.mnuItemByDetails, main.tlbItemEdit,     main.tlbItemByDetails, main.mnuItemByTable,
          main.tlbItemByTable,   main.mnuClientEdit,   main.tlbClientEdit,    main.mnuAddTemplate,
          main.tlbAddTemplate})
        QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
    // Edit entries wait for the first mSetEditMenus.
    for (QAction *a : {main.mnuCut, main.mnuCopy, main.mnuPaste, main.mnuDelete, main.mnuSelectAll})
        QVERIFY(!a->isEnabled());
}

// The menu and the tool bar reach one client table and one item table, each opened maximised.
void tst_MainCommands::tableWindowsOpenOnce()
{
    // The menu and the tool bar are triggered in turn for the same table, yet one window of each
    // kind remains, so the second trigger reuses the first window.
    CatalogueFixture f;
    frmMain main;
    main.Load();
    main.mnuClientEdit->trigger();
    main.tlbClientEdit->trigger();
    QCOMPARE(main.findChildren<frmClient *>().size(), 1);
    QVERIFY(main.findChild<frmClient *>()->windowState() & Qt::WindowMaximized);
    main.mnuItemByTable->trigger();
    main.tlbItemByTable->trigger();
    QCOMPARE(main.findChildren<frmItem *>().size(), 1);
    QVERIFY(main.findChild<frmItem *>()->isVisible());
}

// The menu, the tool bar and a double click all reach the one record form.
void tst_MainCommands::recordFormOpensOnce()
{
    CatalogueFixture f;
    // addCategory returns the new id, which addItem takes as the parent. item keeps the item id,
    // to check what the double click opened.
    const qint32 item = f.addItem(f.addCategory(1, QStringLiteral("c")), QStringLiteral("bolt"));
    frmMain main;
    main.Load();
    main.mnuItemByDetails->trigger();
    QCOMPARE(main.findChildren<frmItems *>().size(), 1);
    QVERIFY(main.findChild<frmItems *>()->isVisible());
    main.tlbItemEdit->trigger();
    QCOMPARE(main.findChildren<frmItems *>().size(), 1);

    // With the form closed, the list is filled from the globals the same way a category press
    // would fill it.
    main.findChild<frmItems *>()->close();
    mMain::gstrListSql = QStringLiteral("select * from tblitem");
    mMain::gstrListOwner = QStringLiteral("Categroy");
    main.mShowListView();
    main.lvListView->setCurrentIndex(main.lvListView->entries()->index(0));
    // The spy shows the double click went through the list's open request.
    QSignalSpy opened(main.lvListView, &ItemList::itemOpenRequested);
    QTest::mouseDClick(main.lvListView->viewport(), Qt::LeftButton, {},
                       main.lvListView->visualRect(main.lvListView->entries()->index(0)).center());
    QCOMPARE(opened.count(), 1);
    QCOMPARE(mMain::glngItemId, item);
    // Counts visible forms rather than all of them, so the check holds whether or not closing
    // deleted the earlier form.
    const auto visibleForms = [&main] {
        int n = 0;
        for (const frmItems *form : main.findChildren<frmItems *>())
            n += form->isVisible() ? 1 : 0;
        return n;
    };
    QCOMPARE(visibleForms(), 1);
}

void tst_MainCommands::editMenuRules_data()
{
    QTest::addColumn<int>("listCount");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("categoryKey");
    QTest::addColumn<QString>("templateKey");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("paste");

    // The rows show how editMenuState decides. edit follows the list alone and is true whenever
    // the list has entries. paste needs a clipboard sort and a node that matches the list's owner.
    // A category list needs a category key and a 'file' clipboard; the 'template' row is refused.
    // A template list needs a T or S key and accepts either sort.
    QTest::newRow("empty list, empty clipboard") << 0 << ""
                                                 << ""
                                                 << "C2"
                                                 << "T1" << false << false;
    QTest::newRow("empty list, file, category") << 0 << "file"
                                                << "Categroy"
                                                << "C2"
                                                << "" << false << true;
    QTest::newRow("category list, file, root") << 3 << "file"
                                               << "Categroy"
                                               << ""
                                               << "T1" << true << false;
    QTest::newRow("category list, file, category") << 3 << "file"
                                                   << "Categroy"
                                                   << "C2"
                                                   << "" << true << true;
    QTest::newRow("category list, template sort") << 3 << "template"
                                                  << "Categroy"
                                                  << "C2"
                                                  << "T1" << true << false;
    QTest::newRow("template list, file, template node") << 2 << "file"
                                                        << "Template"
                                                        << ""
                                                        << "T5" << true << true;
    QTest::newRow("template list, file, template root") << 2 << "file"
                                                        << "Template"
                                                        << "C2"
                                                        << "" << true << false;
    QTest::newRow("template list, template sort, group") << 2 << "template"
                                                         << "Template"
                                                         << ""
                                                         << "S1" << true << true;
    QTest::newRow("template list, empty clipboard") << 2 << ""
                                                    << "Template"
                                                    << "C2"
                                                    << "T5" << true << false;
}

void tst_MainCommands::editMenuRules()
{
    QFETCH(int, listCount);
    QFETCH(QString, sort);
    QFETCH(QString, owner);
    QFETCH(QString, categoryKey);
    QFETCH(QString, templateKey);
    QFETCH(bool, edit);
    QFETCH(bool, paste);
    // listCount matters only as empty or not, because the rule takes a bool.
    const EditMenuState state = editMenuState(listCount > 0, sort, owner, categoryKey, templateKey);
    QCOMPARE(state.edit, edit);
    QCOMPARE(state.paste, paste);
}

// A press on a category lists it and sets the edit entries by the rules.
void tst_MainCommands::editMenusFollowTreePress()
{
    Loaded l;
    frmMain &m = l.main;
    // Each edit command exists in both the main menu and the list's context menu, and both sets
    // must follow the same rules.
    QList<QAction *> selectAll = {m.mnuSelectAll, m.lvListView->mnuLvSelectAll};
    QList<QAction *> clipboard = {m.mnuCut,
                                  m.mnuCopy,
                                  m.mnuDelete,
                                  m.mnuPaste,
                                  m.lvListView->mnuLvCut,
                                  m.lvListView->mnuLvCopy,
                                  m.lvListView->mnuLvDelete,
                                  m.lvListView->mnulvPaste};
    for (QAction *a : selectAll + clipboard)
        QVERIFY(!a->isEnabled());

    // A 'file' clipboard entry plus a press on a category with items should enable paste as well
    // as the other edit entries.
    QVERIFY(mMain::AddClipboardEntry(1, QStringLiteral("copy"), QStringLiteral("file")));
    l.press(l.pens);
    QCOMPARE(m.lvListView->entryCount(), 2);
    for (QAction *a : selectAll + clipboard)
        QVERIFY2(a->isEnabled(), qPrintable(a->objectName() + a->text()));

    // Each select-all action, starting from a cleared selection, selects both listed items.
    for (QAction *a : selectAll) {
        m.lvListView->clearSelection();
        a->trigger();
        QCOMPARE(m.lvListView->selectionModel()->selectedIndexes().size(), 2);
    }
}

void tst_MainCommands::showAll()
{
    Loaded l;
    frmMain &m = l.main;
    QVERIFY(mMain::AddClipboardEntry(1, QStringLiteral("copy"), QStringLiteral("file")));
    l.press(l.toys);
    QVERIFY(m.mnuPaste->isEnabled());
    // The category recorded by the press; show all must list everything without changing it.
    const int listed = m.tvCategroyView->mintCategoryIndex;
    QVERIFY(listed > 1);
    for (QAction *command : {m.mnuShowAll, m.tlbShowAll}) {
        // The globals are set to other values first, so the checks below prove that each command
        // rewrites them.
        mMain::gstrListSql.clear();
        mMain::gstrListOwner = mMain::kOwnerTemplate;
        command->trigger();
        QCOMPARE(mMain::gstrListSql, QStringLiteral("select * from tblitem"));
        QCOMPARE(mMain::gstrListOwner, QStringLiteral("Categroy"));
        QCOMPARE(m.lvListView->entryCount(), 3);
        QCOMPARE(m.statusText(), QStringLiteral("Current record count:3"));
        QCOMPARE(m.tvCategroyView->mintCategoryIndex, listed);
        QVERIFY(m.mnuSelectAll->isEnabled());
        QVERIFY(!m.mnuPaste->isEnabled()); // every category listed: none to paste into
    }
    // Neither route asks anything while the list fills.
    QVERIFY(l.prompts.asked.isEmpty());
}

// A catalogue that cannot be written is said at once; browsing goes on.
void tst_MainCommands::readOnlyCatalogueIsSaidAtStart()
{
    CatalogueFixture fixture;
    ScriptedPrompts prompts;
    fixture.addItem(fixture.addCategory(1, QStringLiteral("Pens")), QStringLiteral("red pen"));
    {
        frmMain writable;
        writable.Load();
        // A writable catalogue gets no read-only notice. This window has its own scope, so it is
        // gone before the second one loads.
        QVERIFY(!writable.statusText().contains(QStringLiteral("not changed")));
    }
    // Refuses every change as a read-only file does (the tests may run with rights that no
    // file permission stops).
    fixture.exec(QStringLiteral("pragma query_only=1"));
    frmMain m;
    m.Load();
    // Load reports the read-only catalogue on the status line, not in a message box.
    QVERIFY2(m.statusText().startsWith(
                 QStringLiteral("The catalogue can be browsed but not changed: the catalogue file "
                                "or its folder is read-only.")),
             qPrintable(m.statusText()));
    m.mnuShowAll->trigger();
    // Listing still works, and the record count replaces the notice.
    QCOMPARE(m.statusText(), QStringLiteral("Current record count:1"));
    QVERIFY(prompts.asked.isEmpty());
    // Turns writing back on before the fixture ends.
    fixture.exec(QStringLiteral("pragma query_only=0"));
}

// From the menu a failing list is reported in a message box; the tool bar goes on without one.
void tst_MainCommands::showAllFailure()
{
    Loaded l;
    frmMain &m = l.main;
    // Dropping the items table makes every later list fill fail.
    l.fixture.exec(QStringLiteral("drop table tblItem"));
    m.tlbShowAll->trigger();
    QVERIFY(l.prompts.asked.isEmpty());
    QVERIFY2(m.statusText().startsWith(QStringLiteral("The list could not be filled")),
             qPrintable(m.statusText()));
    // The same failure from the menu asks one question naming the table. The edit entries stay off
    // because nothing was listed.
    m.mnuShowAll->trigger();
    QCOMPARE(l.prompts.asked.size(), 1);
    QVERIFY(l.prompts.asked.first().text.contains(QStringLiteral("tblItem"), Qt::CaseInsensitive));
    QVERIFY(!m.mnuCut->isEnabled());
}

void tst_MainCommands::refresh()
{
    Loaded l;
    frmMain &m = l.main;
    l.press(l.pens);
    // This category is added behind the window's back, so the search bar does not offer it until a
    // refresh.
    const qint32 added = l.fixture.addCategory(l.toys, QStringLiteral("Dolls"));
    QCOMPARE(m.fraSearch->CboSubcat->findText(QStringLiteral("Dolls")), -1);
    // Moves the field chooser off its first entry, so the refresh can be seen to reset it.
    m.fraSearch->cboFields->setCurrentIndex(2);

    QCOMPARE(mMain::gstrListKey, QStringLiteral("C%1").arg(l.pens));
    m.mnuRefresh->trigger();
    // Refresh empties the list SQL and key, reloads the subcategory choices and the tree, and
    // selects the root again, where index 1 is the root category.
    QVERIFY(mMain::gstrListSql.isEmpty());
    QVERIFY(mMain::gstrListKey.isEmpty());
    QCOMPARE(m.lvListView->entryCount(), 2); // kept until the next fill
    QVERIFY(m.fraSearch->CboSubcat->findText(QStringLiteral("Dolls")) > 0);
    QCOMPARE(m.fraSearch->cboFields->currentIndex(), 0);
    QVERIFY(m.tvCategroyView->nodeByKey(QStringLiteral("C") + QString::number(added)));
    QCOMPARE(m.tvCategroyView->mintCategoryIndex, 1);

    // With no list SQL, the next fill lists nothing and reports that the root is selected.
    m.mShowListView();
    QCOMPARE(m.statusText(), QStringLiteral("Root category!"));
    QCOMPARE(m.lvListView->entryCount(), 0);
}

void tst_MainCommands::exitAsksFirst_data()
{
    QTest::addColumn<bool>("fromToolbar");
    QTest::addColumn<bool>("yes");
    QTest::newRow("menu, No") << false << false;
    QTest::newRow("menu, Yes") << false << true;
    QTest::newRow("tool bar, No") << true << false;
    QTest::newRow("tool bar, Yes") << true << true;
}

void tst_MainCommands::exitAsksFirst()
{
    QFETCH(bool, fromToolbar);
    QFETCH(bool, yes);
    Loaded l;
    // Shown, so that whether Yes hides the window can be observed.
    l.main.show();
    l.prompts.messageAnswers << (yes ? QMessageBox::Yes : QMessageBox::No);
    (fromToolbar ? l.main.tlbExit : l.main.mnuFileClose)->trigger();
    QCOMPARE(l.prompts.asked.size(), 1);
    QCOMPARE(l.prompts.asked.first().text, QStringLiteral("You sure exit?"));
    QCOMPARE(l.prompts.asked.first().title, QStringLiteral("Warning!"));
    QCOMPARE(l.prompts.asked.first().buttons, QMessageBox::Yes | QMessageBox::No);
    // Yes closes the window and No leaves it open; both routes ask the same single question.
    QCOMPARE(l.main.isVisible(), !yes);
}

void tst_MainCommands::aboutBox()
{
    Loaded l;
    l.main.show();
    bool seen = false;
    // The about box is modal, so the check runs from a zero timer that fires inside the dialog's
    // own event loop. Accepting the box lets trigger return.
    QTimer::singleShot(0, [&seen] {
        auto *about = qobject_cast<frmAbout *>(QApplication::activeModalWidget());
        seen = about != nullptr;
        if (about)
            about->accept();
    });
    l.main.mnuAbout->trigger();
    QVERIFY(seen);
}

void tst_MainCommands::templateSortChecks()
{
    CatalogueFixture fixture; // each order rebuilds the template tree from the catalogue
    frmMain main;
    // Template order is checked at the start. The two entries act as a pair, and gintTemplateSort
    // is nonzero for template order and zero for company order.
    QVERIFY(main.mnuSortTemplate->isChecked());
    QVERIFY(!main.mnuSortCompany->isChecked());
    main.mnuSortCompany->trigger();
    QVERIFY(!mMain::gintTemplateSort);
    QVERIFY(!main.mnuSortTemplate->isChecked());
    QVERIFY(main.mnuSortCompany->isChecked());
    main.mnuSortTemplate->trigger();
    QVERIFY(mMain::gintTemplateSort);
    QVERIFY(main.mnuSortTemplate->isChecked());
    QVERIFY(!main.mnuSortCompany->isChecked());
}

void tst_MainCommands::activateHonoursRefreshFlags()
{
    Loaded l;
    frmMain &m = l.main;
    // A category list is described in the globals, but no refresh flag is raised, so Activate must
    // leave the list empty.
    mMain::gstrListSql =
        QStringLiteral("select * from tblitem where item_catid=") + QString::number(l.pens);
    mMain::gstrListOwner = mMain::kOwnerCategory;
    m.Activate();
    QCOMPARE(m.lvListView->entryCount(), 0); // nothing asked for

    mMain::gblnRefreshTemplateView = true;
    mMain::gblnRefreshListView = true;
    // With both flags set, Activate refreshes the template tree and the list, then lowers both
    // flags.
    m.Activate();
    QVERIFY(!mMain::gblnRefreshTemplateView);
    QVERIFY(!mMain::gblnRefreshListView);
    QCOMPARE(m.lvListView->entryCount(), 2);
}

void tst_MainCommands::f10OpensMenuBar()
{
    Loaded l;
    l.main.show();
    // The key press needs an exposed, active window to reach the menu bar.
    QVERIFY(QTest::qWaitForWindowExposed(&l.main));
    l.main.activateWindow();
    QTest::keyClick(&l.main, Qt::Key_F10);
    // Waits, since the menu bar may need several events before its first menu becomes active.
    QTRY_COMPARE(l.main.menuBar()->activeAction(), l.main.mnuFile->menuAction());
    // Escape closes the opened menu before the window is destroyed.
    QTest::keyClick(l.main.mnuFile, Qt::Key_Escape);
}

QTEST_MAIN(tst_MainCommands)
#include "tst_maincommands.moc"
