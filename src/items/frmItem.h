#pragma once

#include "records/TableWindow.h"

// "Item Information": the items of the catalogue in a grid, with their category names,
// searched by name and sorted by one of seven columns; items are added and edited in the item
// editor dialog. Opened modeless from the main window.
class frmItem : public TableWindow
{
    Q_OBJECT
public:
    // Opens the window maximised, or brings the open one to the front.
    static frmItem *showForm(QWidget *mainWindow);

    explicit frmItem(QWidget *parent = nullptr);

    void mInitItemGrid() { mInitGrid(); }
    void mShowItemGrid() { mShowGrid(); }

protected:
    QString columnSql(const QString &field) const override;
    QString joinSql() const override;
    QDialog *createEditor() override;

private:
    static TableSpec spec();
};
