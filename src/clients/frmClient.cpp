#include "frmClient.h"

#include "core/Globals.h"
#include "frmClientDetail.h"
#include "ui/SingleWindow.h"

namespace
{
QPointer<frmClient> g_openWindow;
}

frmClient *frmClient::showForm(QWidget *mainWindow)
{
    return SingleWindow::openMaximised(g_openWindow, mainWindow);
}

TableSpec frmClient::spec()
{
    TableSpec s;
    s.objectName = "frmClient";
    s.caption = QStringLiteral("客户资料");
    s.restoredTwips = QSize(9360, 7260);
    s.table = QStringLiteral("tblClient");
    s.keyColumn = QStringLiteral("clt_id");
    s.searchColumn = QStringLiteral("clt_companyname");
    s.searchCaption = QStringLiteral("请输入客户名称");
    s.columns = {
        {QStringLiteral(" ID"), 500, QStringLiteral("clt_id")},
        {QStringLiteral(" Client Name"), 3000, QStringLiteral("clt_companyname")},
        {QStringLiteral(" Address"), 3000, QStringLiteral("clt_address")},
        {QStringLiteral(" Contact Man"), 1500, QStringLiteral("clt_linkman")},
        {QStringLiteral(" Phone"), 1500, QStringLiteral("clt_phone")},
        {QStringLiteral(" Email"), 3000, QStringLiteral("clt_email")},
    };
    s.sortMenuName = "mnusort";
    s.sorts = {
        {"mnuId", QStringLiteral("按 序号.."), QStringLiteral("clt_id")},
        {"mnuCompanyName", QStringLiteral("按公司名.."), QStringLiteral("clt_companyname")},
        {"mnuAddress", QStringLiteral("按地址.."), QStringLiteral("clt_Address")},
        {"mnuPhone", QStringLiteral("按电话.."), QStringLiteral("clt_Phone")},
        {"mnuEmail", QStringLiteral("按电邮.."), QStringLiteral("clt_Email")},
    };
    s.addTool = {"rdAddNew", QStringLiteral("添加"), QStringLiteral("Add")};
    s.editTool = {"rdEdit", QStringLiteral("编辑"), QStringLiteral("Update")};
    s.deleteTool = {"rdDelete", QStringLiteral("删除"), QStringLiteral("Delete")};
    s.showAllTool = {"tlbShowAll", QStringLiteral("显示所有"), QStringLiteral("Show All")};
    s.exitTool = {"mnuExit", QStringLiteral("退出"), QStringLiteral("Exit")};
    s.editorId = &mMain::glngClientId;
    s.refreshFlag = &mMain::gblnRefreshClientTable;
    // Client names appear in the template tree.
    s.passOnRefreshFlag = &mMain::gblnRefreshTemplateView;
    return s;
}

frmClient::frmClient(QWidget *parent) : TableWindow(spec(), parent)
{
    mInitClientGrid();
    mShowAll();
}

QDialog *frmClient::createEditor()
{
    return new frmClientDetail(this);
}
