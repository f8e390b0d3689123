/*
 * Describes the client window as a TableSpec that the shared TableWindow turns into its grid,
 * search box, sort menu and toolbar. Beyond the spec, this class supplies only the editor dialog
 * and opens at most one window at a time.
 */
#include "frmClient.h"

#include "core/Globals.h"
#include "frmClientDetail.h"
#include "ui/SingleWindow.h"

namespace
{
// A QPointer becomes null when its window is destroyed, so a closed window is opened again instead
// of being raised.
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
    s.caption = tr("客户资料");
    // The restored size is given in twips, like the column widths below.
    s.restoredTwips = QSize(9360, 7260);
    s.table = QStringLiteral("tblClient");
    s.keyColumn = QStringLiteral("clt_id");
    s.searchColumn = QStringLiteral("clt_companyname");
    s.searchCaption = tr("请输入客户名称");
    s.columns = {
        {tr(" ID"), 500, QStringLiteral("clt_id")},
        {tr(" Client Name"), 3000, QStringLiteral("clt_companyname")},
        {tr(" Address"), 3000, QStringLiteral("clt_address")},
        {tr(" Contact Man"), 1500, QStringLiteral("clt_linkman")},
        {tr(" Phone"), 1500, QStringLiteral("clt_phone")},
        {tr(" Email"), 3000, QStringLiteral("clt_email")},
    };
    s.sortMenuName = "mnusort";
    s.sorts = {
        {"mnuId", tr("按 序号.."), QStringLiteral("clt_id")},
        {"mnuCompanyName", tr("按公司名.."), QStringLiteral("clt_companyname")},
        {"mnuAddress", tr("按地址.."), QStringLiteral("clt_Address")},
        {"mnuPhone", tr("按电话.."), QStringLiteral("clt_Phone")},
        {"mnuEmail", tr("按电邮.."), QStringLiteral("clt_Email")},
    };
    s.addTool = {"rdAddNew", tr("添加"), tr("Add")};
    s.editTool = {"rdEdit", tr("编辑"), tr("Update")};
    s.deleteTool = {"rdDelete", tr("删除"), tr("Delete")};
    s.showAllTool = {"tlbShowAll", tr("显示所有"), tr("Show All")};
    s.exitTool = {"mnuExit", tr("退出"), tr("Exit")};
    // The editor reads this global as it opens, and 0 there means a new client.
    s.editorId = &mMain::glngClientId;
    // frmClientDetail sets this flag after a save; it is passed on to the template tree's flag.
    s.refreshFlag = &mMain::gblnRefreshClientTable;
    // Client names appear in the template tree.
    s.passOnRefreshFlag = &mMain::gblnRefreshTemplateView;
    s.shownKinds = ChangeWatch::Clients;
    return s;
}

// spec() is static because the base class needs it before this object exists; the grid is set up
// before it is filled.
frmClient::frmClient(QWidget *parent) : TableWindow(spec(), parent)
{
    mInitClientGrid();
    mShowAll();
}

QDialog *frmClient::createEditor()
{
    // The dialog takes its client from glngClientId while it is being built.
    return new frmClientDetail(this);
}
