/*
 * Builds the main window's menu bar and a docked tool bar, and stores each menu and action in the
 * MainMenus field of the same name for the window to connect. The helpers give every menu, entry
 * and tool action that object name, so code can find them by name. Captions go through
 * QCoreApplication::translate in the MainMenus context, so the translator installed before the
 * window is built decides their language. Each call adds a further set of menus and another tool
 * bar.
 */
#include "MainMenus.h"

#include "ui/ToolbarIcons.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSizePolicy>
#include <QToolBar>
#include <QToolButton>

namespace
{

QMenu *addMenu(QMenuBar *bar, const char *name, const QString &caption)
{
    // The menu and the action that opens it from the bar both carry the name, so a search by
    // object name finds either one.
    QMenu *menu = bar->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    // The separators at the top and bottom of each menu are part of its look.
    menu->setSeparatorsCollapsible(false);
    return menu;
}

QAction *addEntry(QMenu *menu, const char *name, const QString &caption)
{
    // Each entry is appended at the end of the menu, so the order of calls below is the order the
    // user sees.
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

QAction *toolAction(QObject *parent, const char *key, const QString &caption,
                    const QString &toolTip, const QIcon &icon)
{
    // The action is parented to `parent` but appears nowhere until buildMenus adds it to the tool
    // bar.
    auto *action = new QAction(icon, caption, parent);
    action->setObjectName(QLatin1String(key));
    action->setToolTip(toolTip);
    return action;
}

} // namespace

void MainMenus::buildMenus(QMainWindow *window, QWidget *searchBar)
{
    QMenuBar *bar = window->menuBar();

    // The third argument tells translators this first menu apart from the Help menu below, which
    // has the same Chinese caption, so the two can be translated differently.
    mnuFile = addMenu(
        bar, "mnuFile",
        QCoreApplication::translate("MainMenus", "帮助", "the first menu: print preview and exit"));
    mnuFile->addSeparator();
    mnuPrint =
        addEntry(mnuFile, "mnuPrint", QCoreApplication::translate("MainMenus", "打印预览.."));
    mnuFile->addSeparator();
    mnuFileClose =
        addEntry(mnuFile, "mnuFileClose", QCoreApplication::translate("MainMenus", "退出"));
    mnuFile->addSeparator();

    mnuEdit = addMenu(bar, "mnuEdit", QCoreApplication::translate("MainMenus", "编辑"));
    mnuEdit->addSeparator();
    mnuCut = addEntry(mnuEdit, "mnuCut", QCoreApplication::translate("MainMenus", "剪接"));
    mnuCopy = addEntry(mnuEdit, "mnuCopy", QCoreApplication::translate("MainMenus", "拷贝"));
    mnuPaste = addEntry(mnuEdit, "mnuPaste", QCoreApplication::translate("MainMenus", "粘贴"));
    mnuEdit->addSeparator();
    mnuDelete = addEntry(mnuEdit, "mnuDelete", QCoreApplication::translate("MainMenus", "删除"));
    mnuEdit->addSeparator();
    mnuSelectAll =
        addEntry(mnuEdit, "mnuSelectAll", QCoreApplication::translate("MainMenus", "全选"));
    mnuEdit->addSeparator();

    mnuView = addMenu(bar, "mnuView", QCoreApplication::translate("MainMenus", "视图"));
    mnuView->addSeparator();
    mnuShowAll =
        addEntry(mnuView, "mnuShowAll", QCoreApplication::translate("MainMenus", "显示所有"));
    mnuView->addSeparator();
    mnuRefresh = addEntry(mnuView, "mnuRefresh", QCoreApplication::translate("MainMenus", "刷新"));
    mnuView->addSeparator();
    // Submenus are made directly rather than through addMenu(), but they get the same pair of
    // object names.
    mnuSort = mnuView->addMenu(QCoreApplication::translate("MainMenus", "模版排序"));
    mnuSort->setObjectName(QStringLiteral("mnuSort"));
    mnuSort->menuAction()->setObjectName(QStringLiteral("mnuSort"));
    mnuSortTemplate =
        addEntry(mnuSort, "mnuSortTemplate", QCoreApplication::translate("MainMenus", "按模版.."));
    mnuSortCompany =
        addEntry(mnuSort, "mnuSortCompany", QCoreApplication::translate("MainMenus", "按公司.."));
    // Check marks, not radio dots: the window keeps exactly one of them checked.
    for (QAction *a : {mnuSortTemplate, mnuSortCompany})
        a->setCheckable(true);
    // The template order is the starting choice. Nothing here unchecks the other entry when one is
    // picked, because no action group joins the two.
    mnuSortTemplate->setChecked(true);
    mnuView->addSeparator();

    mnuData = addMenu(bar, "mnuData", QCoreApplication::translate("MainMenus", "资料"));
    mnuData->addSeparator();
    mnuItem = mnuData->addMenu(QCoreApplication::translate("MainMenus", "物品资料"));
    mnuItem->setObjectName(QStringLiteral("mnuItem"));
    mnuItem->menuAction()->setObjectName(QStringLiteral("mnuItem"));
    mnuItemByTable =
        addEntry(mnuItem, "mnuItemByTable", QCoreApplication::translate("MainMenus", "显示表"));
    mnuItemByDetails =
        addEntry(mnuItem, "mnuItemByDetails", QCoreApplication::translate("MainMenus", "显示详细"));
    mnuClientEdit =
        addEntry(mnuData, "mnuClientEdit", QCoreApplication::translate("MainMenus", "客户资料"));
    mnuAddTemplate =
        addEntry(mnuData, "mnuAddTemplate", QCoreApplication::translate("MainMenus", "添加模版"));
    mnuData->addSeparator();
    // Separators split the data menu into groups: the legacy import alone, then export, import and
    // print pictures, then backup, restore and the team catalogue entries.
    mnuImportLegacy = addEntry(mnuData, "mnuImportLegacy",
                               QCoreApplication::translate("MainMenus", "导入旧版目录.."));
    mnuData->addSeparator();
    mnuExportItems =
        addEntry(mnuData, "mnuExportItems", QCoreApplication::translate("MainMenus", "导出物品.."));
    mnuExportClients = addEntry(mnuData, "mnuExportClients",
                                QCoreApplication::translate("MainMenus", "导出客户.."));
    mnuImportItems =
        addEntry(mnuData, "mnuImportItems", QCoreApplication::translate("MainMenus", "导入物品.."));
    mnuMakePrintPictures = addEntry(mnuData, "mnuMakePrintPictures",
                                    QCoreApplication::translate("MainMenus", "生成打印图片.."));
    mnuData->addSeparator();
    mnuBackup =
        addEntry(mnuData, "mnuBackup", QCoreApplication::translate("MainMenus", "备份目录.."));
    mnuRestore =
        addEntry(mnuData, "mnuRestore", QCoreApplication::translate("MainMenus", "恢复目录.."));
    mnuTeamCatalogue = addEntry(mnuData, "mnuTeamCatalogue",
                                QCoreApplication::translate("MainMenus", "团队目录.."));
    mnuCopyToTeam = addEntry(mnuData, "mnuCopyToTeam",
                             QCoreApplication::translate("MainMenus", "复制到团队目录.."));
    mnuCopyFromTeam = addEntry(mnuData, "mnuCopyFromTeam",
                               QCoreApplication::translate("MainMenus", "从团队目录复制.."));
    mnuData->addSeparator();

    mnuHelp = addMenu(bar, "mnuHelp", QCoreApplication::translate("MainMenus", "帮助"));
    mnuHelp->addSeparator();
    mnuHelpObj =
        addEntry(mnuHelp, "mnuHelpObj", QCoreApplication::translate("MainMenus", "帮助主题"));
    mnuHelp->addSeparator();
    mnuAbout = addEntry(mnuHelp, "mnuAbout", QCoreApplication::translate("MainMenus", "关于.."));
    mnuHelp->addSeparator();
    // In both languages, and each language in its own: found whatever the windows speak.
    mnuLanguage = mnuHelp->addMenu(QStringLiteral("Language / 语言"));
    mnuLanguage->setObjectName(QStringLiteral("mnuLanguage"));
    mnuLanguage->menuAction()->setObjectName(QStringLiteral("mnuLanguage"));
    mnuLanguageZh = addEntry(mnuLanguage, "mnuLanguageZh", QStringLiteral("中文"));
    mnuLanguageEn = addEntry(mnuLanguage, "mnuLanguageEn", QStringLiteral("English"));
    // A QActionGroup is exclusive by default, so checking one language unchecks the other. Neither
    // is checked here; checking the language in effect is left to the window.
    auto *languages = new QActionGroup(mnuLanguage);
    for (QAction *a : {mnuLanguageZh, mnuLanguageEn}) {
        a->setCheckable(true);
        languages->addAction(a);
    }
    mnuHelp->addSeparator();

    // The tool bar stays docked at the top. It cannot be dragged off or floated, and
    // right-clicking it opens no menu.
    tbToolBar = new QToolBar(window);
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setMovable(false);
    tbToolBar->setFloatable(false);
    tbToolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    tbToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tbToolBar->setIconSize(QSize(24, 24));
    window->addToolBar(Qt::TopToolBarArea, tbToolBar);

    // Tool actions show a Chinese caption under the icon and an English source string as tool tip;
    // both are translated.
    tlbClientEdit = toolAction(
        tbToolBar, "tlbClientEdit", QCoreApplication::translate("MainMenus", "客户资料"),
        QCoreApplication::translate("MainMenus", "Client Edit"), ToolbarIcons::clients());
    tlbItemEdit =
        toolAction(tbToolBar, "tlbItemEdit", QCoreApplication::translate("MainMenus", "物品资料"),
                   QCoreApplication::translate("MainMenus", "Item Edit"), ToolbarIcons::items());
    // The drop-down menu is owned by the window rather than the tool bar, and it is attached to
    // tlbItemEdit below.
    auto *itemMenu = new QMenu(window);
    itemMenu->setObjectName(QStringLiteral("tlbItemEditMenu"));
    tlbItemByTable =
        addEntry(itemMenu, "tlbItemByTable", QCoreApplication::translate("MainMenus", "显示按表"));
    tlbItemByDetails = addEntry(itemMenu, "tlbItemByDetails",
                                QCoreApplication::translate("MainMenus", "显示按详细"));
    tlbItemEdit->setMenu(itemMenu);
    tlbAddTemplate = toolAction(
        tbToolBar, "tlbAddTemplate", QCoreApplication::translate("MainMenus", "添加模版"),
        QCoreApplication::translate("MainMenus", "Add Template"), ToolbarIcons::addTemplate());
    tlbPrintPreview = toolAction(
        tbToolBar, "tlbPrintPreview", QCoreApplication::translate("MainMenus", "打印预览"),
        QCoreApplication::translate("MainMenus", "Preview"), ToolbarIcons::printPreview());
    tlbShowAll =
        toolAction(tbToolBar, "tlbShowAll", QCoreApplication::translate("MainMenus", "显示所有"),
                   QString(), ToolbarIcons::showAll());
    tlbHelp = toolAction(tbToolBar, "tlbHelp", QCoreApplication::translate("MainMenus", "帮助"),
                         QCoreApplication::translate("MainMenus", "Help"), ToolbarIcons::help());
    tlbExit = toolAction(tbToolBar, "tlbExit", QCoreApplication::translate("MainMenus", "退出"),
                         QCoreApplication::translate("MainMenus", "Exit"), ToolbarIcons::exit());

    tbToolBar->addAction(tlbClientEdit);
    tbToolBar->addAction(tlbItemEdit);
    // The button exists only once the action is on the tool bar, so this must come after
    // addAction. In MenuButtonPopup mode, the main part of the button triggers tlbItemEdit and a
    // separate arrow opens the table and details entries.
    if (auto *button = qobject_cast<QToolButton *>(tbToolBar->widgetForAction(tlbItemEdit)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
    // The order of these calls is the order of the buttons, with separators between the three
    // groups.
    tbToolBar->addAction(tlbAddTemplate);
    tbToolBar->addSeparator();
    tbToolBar->addAction(tlbPrintPreview);
    tbToolBar->addAction(tlbShowAll);
    tbToolBar->addSeparator();
    tbToolBar->addAction(tlbHelp);
    tbToolBar->addAction(tlbExit);

    // Everything after the buttons is pushed to the right edge: the search bar.
    auto *spacer = new QWidget(tbToolBar);
    // The expanding spacer takes all spare width, so a null searchBar simply leaves the buttons at
    // the left.
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    tbToolBar->addWidget(spacer);
    if (searchBar)
        tbToolBar->addWidget(searchBar);
}
