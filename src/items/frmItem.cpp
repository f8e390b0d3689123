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
    s.caption = tr("Item Information");
    s.restoredTwips = QSize(10560, 7890);
    s.table = QStringLiteral("tblitem");
    s.keyColumn = QStringLiteral("item_id");
    s.searchColumn = QStringLiteral("item_name");
    s.searchCaption = tr("请输入物品名称");
    s.columns = {
        {tr(" ID"), 500, QStringLiteral("item_id")},
        {tr(" Categroy"), 3000, QStringLiteral("cat_name")},
        {tr(" Code"), 3000, QStringLiteral("item_code")},
        {tr(" Item Name"), 1500, QStringLiteral("item_name")},
        {tr(" Unit"), 1500, QStringLiteral("item_UnitAmount")},
        {tr(" Weight"), 0, QStringLiteral("item_weight")},
        {tr(" Price"), 3000, QStringLiteral("item_price")},
    };
    s.sortMenuName = "mnuSort";
    s.sorts = {
        {"mnuByID", tr("按序号.."), QStringLiteral("item_id")},
        {"mnuByCategroy", tr("按目录.."), QStringLiteral("item_catid")},
        {"mnuByCode", tr("按代码.."), QStringLiteral("item_code")},
        {"mnuByName", tr("按名称.."), QStringLiteral("item_name")},
        {"mnuByUnit", tr("按单位.."), QStringLiteral("item_UnitAmount")},
        {"mnuByWeight", tr("按质量.."), QStringLiteral("item_weight")},
        {"mnuByPrice", tr("按单价.."), QStringLiteral("item_price")},
    };
    s.addTool = {"tlbAddNew", tr("添加"), tr("Add")};
    s.editTool = {"tlbEdit", tr("编辑"), tr("Update")};
    s.deleteTool = {"tlbDelete", tr("删除"), tr("Delete")};
    s.showAllTool = {"tlbShowAll", tr("显示所有"), QString()};
    s.exitTool = {"tlbExit", tr("退出"), tr("Exit")};
    s.editorId = &mMain::glngItemId;
    s.refreshFlag = &mMain::gblnRefreshItemTable;
    s.passOnRefreshFlag = &mMain::gblnRefreshListView;
    s.shownKinds = ChangeWatch::Items | ChangeWatch::Categories;
    return s;
}

frmItem::frmItem(QWidget *parent) : TableWindow(spec(), parent)
{
    mInitItemGrid();
    mShowAll();
}

// The category name joins each row in the same statement: one query for the whole grid, and a
// join rather than a look-up per row, which a server runs row by row (twenty times slower for a
// large table). The category id is the key of at most one category; one that is not a number or
// names no category matches nothing and leaves the cell empty.
QString frmItem::columnSql(const QString &field) const
{
    if (field == QLatin1String("cat_name"))
        return QStringLiteral("c.cat_name as cat_name");
    return TableWindow::columnSql(field);
}

QString frmItem::joinSql() const
{
    return QStringLiteral(" left join tblCategory c on c.cat_id = g.item_catid");
}

QDialog *frmItem::createEditor()
{
    return new frmItemDetail(this);
}
