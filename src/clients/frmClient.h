#pragma once

#include "records/TableWindow.h"

// "客户资料": the client companies in a grid, searched by company name and sorted by one of
// five columns; clients are added and edited in the client editor. Opened modeless from the
// main window.
class frmClient : public TableWindow
{
    Q_OBJECT
public:
    // Opens the window maximised, or brings the open one to the front.
    static frmClient *showForm(QWidget *mainWindow);

    explicit frmClient(QWidget *parent = nullptr);

    void mInitClientGrid() { mInitGrid(); }
    void mShowClientGrid() { mShowGrid(); }

protected:
    QDialog *createEditor() override;

private:
    static TableSpec spec();
};
