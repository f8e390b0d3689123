#include "frmItem.h"

#include "core/Globals.h"
#include "frmItemDetail.h"
#include "ui/SingleWindow.h"

namespace
{
QPointer<frmItem> g_openWindow;
}

frmItem *frmItem::showForm(QWidget *mainWindow)
{
    return SingleWindow::openMaximised(g_openWindow, mainWindow);
}

TableSpec frmItem::spec()
{
    TableSpec s;
    s.objectName = "frmItem";
    s.caption = QStringLiteral("Item Information");
    s.restoredTwips = QSize(10560, 7890);
    s.table = QStringLiteral("tblitem");
    s.keyColumn = QStringLiteral("item_id");
    s.searchColumn = QStringLiteral("item_name");
    s.searchCaption = QStringLiteral("请输入物品名称");
    s.columns = {
        {QStringLiteral(" ID"), 500, QStringLiteral("item_id")},
        {QStringLiteral(" Categroy"), 3000, QStringLiteral("cat_name")},
        {QStringLiteral(" Code"), 3000, QStringLiteral("item_code")},
        {QStringLiteral(" Item Name"), 1500, QStringLiteral("item_name")},
        {QStringLiteral(" Unit"), 1500, QStringLiteral("item_UnitAmount")},
        {QStringLiteral(" Weight"), 0, QStringLiteral("item_weight")},
        {QStringLiteral(" Price"), 3000, QStringLiteral("item_price")},
    };
    s.sortMenuName = "mnuSort";
    s.sorts = {
        {"mnuByID", QStringLiteral("按序号.."), QStringLiteral("item_id")},
        {"mnuByCategroy", QStringLiteral("按目录.."), QStringLiteral("item_catid")},
        {"mnuByCode", QStringLiteral("按代码.."), QStringLiteral("item_code")},
        {"mnuByName", QStringLiteral("按名称.."), QStringLiteral("item_name")},
        {"mnuByUnit", QStringLiteral("按单位.."), QStringLiteral("item_UnitAmount")},
        {"mnuByWeight", QStringLiteral("按质量.."), QStringLiteral("item_weight")},
        {"mnuByPrice", QStringLiteral("按单价.."), QStringLiteral("item_price")},
    };
    s.addTool = {"tlbAddNew", QStringLiteral("添加"), QStringLiteral("Add")};
    s.editTool = {"tlbEdit", QStringLiteral("编辑"), QStringLiteral("Update")};
    s.deleteTool = {"tlbDelete", QStringLiteral("删除"), QStringLiteral("Delete")};
    s.showAllTool = {"tlbShowAll", QStringLiteral("显示所有"), QString()};
    s.exitTool = {"tlbExit", QStringLiteral("退出"), QStringLiteral("Exit")};
    s.editorId = &mMain::glngItemId;
    s.refreshFlag = &mMain::gblnRefreshItemTable;
    s.passOnRefreshFlag = &mMain::gblnRefreshListView;
    return s;
}

frmItem::frmItem(QWidget *parent) : TableWindow(spec(), parent)
{
    mInitItemGrid();
    mShowAll();
}

// The category name joins each row in the same statement: one query for the whole grid. A
// category id that is not a number or names no category matches nothing and leaves the cell
// empty.
QString frmItem::columnSql(const QString &field) const
{
    if (field == QLatin1String("cat_name"))
        return QStringLiteral("(select cat_name from tblCategory"
                              " where tblCategory.cat_id = g.item_catid) as cat_name");
    return TableWindow::columnSql(field);
}

QDialog *frmItem::createEditor()
{
    return new frmItemDetail(this);
}
