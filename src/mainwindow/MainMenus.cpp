#include "MainMenus.h"

#include "ui/ToolbarIcons.h"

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
    QMenu *menu = bar->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    // The separators at the top and bottom of each menu are part of its look.
    menu->setSeparatorsCollapsible(false);
    return menu;
}

QAction *addEntry(QMenu *menu, const char *name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

QAction *toolAction(QObject *parent, const char *key, const QString &caption,
                    const QString &toolTip, const QIcon &icon)
{
    auto *action = new QAction(icon, caption, parent);
    action->setObjectName(QLatin1String(key));
    action->setToolTip(toolTip);
    return action;
}

} // namespace

void MainMenus::buildMenus(QMainWindow *window, QWidget *searchBar)
{
    QMenuBar *bar = window->menuBar();

    mnuFile = addMenu(bar, "mnuFile", QStringLiteral("帮助"));
    mnuFile->addSeparator();
    mnuPrint = addEntry(mnuFile, "mnuPrint", QStringLiteral("打印预览.."));
    mnuFile->addSeparator();
    mnuFileClose = addEntry(mnuFile, "mnuFileClose", QStringLiteral("退出"));
    mnuFile->addSeparator();

    mnuEdit = addMenu(bar, "mnuEdit", QStringLiteral("编辑"));
    mnuEdit->addSeparator();
    mnuCut = addEntry(mnuEdit, "mnuCut", QStringLiteral("剪接"));
    mnuCopy = addEntry(mnuEdit, "mnuCopy", QStringLiteral("拷贝"));
    mnuPaste = addEntry(mnuEdit, "mnuPaste", QStringLiteral("粘贴"));
    mnuEdit->addSeparator();
    mnuDelete = addEntry(mnuEdit, "mnuDelete", QStringLiteral("删除"));
    mnuEdit->addSeparator();
    mnuSelectAll = addEntry(mnuEdit, "mnuSelectAll", QStringLiteral("全选"));
    mnuEdit->addSeparator();

    mnuView = addMenu(bar, "mnuView", QStringLiteral("视图"));
    mnuView->addSeparator();
    mnuShowAll = addEntry(mnuView, "mnuShowAll", QStringLiteral("显示所有"));
    mnuView->addSeparator();
    mnuRefresh = addEntry(mnuView, "mnuRefresh", QStringLiteral("刷新"));
    mnuView->addSeparator();
    mnuSort = mnuView->addMenu(QStringLiteral("模版排序"));
    mnuSort->setObjectName(QStringLiteral("mnuSort"));
    mnuSort->menuAction()->setObjectName(QStringLiteral("mnuSort"));
    mnuSortTemplate = addEntry(mnuSort, "mnuSortTemplate", QStringLiteral("按模版.."));
    mnuSortCompany = addEntry(mnuSort, "mnuSortCompany", QStringLiteral("按公司.."));
    // Check marks, not radio dots: the window keeps exactly one of them checked.
    for (QAction *a : {mnuSortTemplate, mnuSortCompany})
        a->setCheckable(true);
    mnuSortTemplate->setChecked(true);
    mnuView->addSeparator();

    mnuData = addMenu(bar, "mnuData", QStringLiteral("资料"));
    mnuData->addSeparator();
    mnuItem = mnuData->addMenu(QStringLiteral("物品资料"));
    mnuItem->setObjectName(QStringLiteral("mnuItem"));
    mnuItem->menuAction()->setObjectName(QStringLiteral("mnuItem"));
    mnuItemByTable = addEntry(mnuItem, "mnuItemByTable", QStringLiteral("显示表"));
    mnuItemByDetails = addEntry(mnuItem, "mnuItemByDetails", QStringLiteral("显示详细"));
    mnuClientEdit = addEntry(mnuData, "mnuClientEdit", QStringLiteral("客户资料"));
    mnuAddTemplate = addEntry(mnuData, "mnuAddTemplate", QStringLiteral("添加模版"));
    mnuData->addSeparator();
    mnuImportLegacy = addEntry(mnuData, "mnuImportLegacy", QStringLiteral("导入旧版目录.."));
    mnuData->addSeparator();

    mnuHelp = addMenu(bar, "mnuHelp", QStringLiteral("帮助"));
    mnuHelp->addSeparator();
    mnuHelpObj = addEntry(mnuHelp, "mnuHelpObj", QStringLiteral("帮助主题"));
    mnuHelp->addSeparator();
    mnuAbout = addEntry(mnuHelp, "mnuAbout", QStringLiteral("关于.."));
    mnuHelp->addSeparator();

    tbToolBar = new QToolBar(window);
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setMovable(false);
    tbToolBar->setFloatable(false);
    tbToolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    tbToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tbToolBar->setIconSize(QSize(24, 24));
    window->addToolBar(Qt::TopToolBarArea, tbToolBar);

    tlbClientEdit = toolAction(tbToolBar, "tlbClientEdit", QStringLiteral("客户资料"),
                               QStringLiteral("Client Edit"), ToolbarIcons::clients());
    tlbItemEdit = toolAction(tbToolBar, "tlbItemEdit", QStringLiteral("物品资料"),
                             QStringLiteral("Item Edit"), ToolbarIcons::items());
    auto *itemMenu = new QMenu(window);
    itemMenu->setObjectName(QStringLiteral("tlbItemEditMenu"));
    tlbItemByTable = addEntry(itemMenu, "tlbItemByTable", QStringLiteral("显示按表"));
    tlbItemByDetails = addEntry(itemMenu, "tlbItemByDetails", QStringLiteral("显示按详细"));
    tlbItemEdit->setMenu(itemMenu);
    tlbAddTemplate = toolAction(tbToolBar, "tlbAddTemplate", QStringLiteral("添加模版"),
                                QStringLiteral("Add Template"), ToolbarIcons::addTemplate());
    tlbPrintPreview = toolAction(tbToolBar, "tlbPrintPreview", QStringLiteral("打印预览"),
                                 QStringLiteral("Preview"), ToolbarIcons::printPreview());
    tlbShowAll = toolAction(tbToolBar, "tlbShowAll", QStringLiteral("显示所有"), QString(),
                            ToolbarIcons::showAll());
    tlbHelp = toolAction(tbToolBar, "tlbHelp", QStringLiteral("帮助"), QStringLiteral("Help"),
                         ToolbarIcons::help());
    tlbExit = toolAction(tbToolBar, "tlbExit", QStringLiteral("退出"), QStringLiteral("Exit"),
                         ToolbarIcons::exit());

    tbToolBar->addAction(tlbClientEdit);
    tbToolBar->addAction(tlbItemEdit);
    if (auto *button = qobject_cast<QToolButton *>(tbToolBar->widgetForAction(tlbItemEdit)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
    tbToolBar->addAction(tlbAddTemplate);
    tbToolBar->addSeparator();
    tbToolBar->addAction(tlbPrintPreview);
    tbToolBar->addAction(tlbShowAll);
    tbToolBar->addSeparator();
    tbToolBar->addAction(tlbHelp);
    tbToolBar->addAction(tlbExit);

    // Everything after the buttons is pushed to the right edge: the search bar.
    auto *spacer = new QWidget(tbToolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    tbToolBar->addWidget(spacer);
    if (searchBar)
        tbToolBar->addWidget(searchBar);
}
