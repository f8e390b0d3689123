#pragma once

#include "DragState.h"

#include <QMainWindow>

class CategoryTree;
class ItemList;
class KeyedTree;
class QLabel;
class QSplitter;

// The hub of the program: the category tree above the template tree on the left, the item list
// on the right, the status bar below. Each pane handles its own events; the window composes them
// and forwards the procedures other windows call.
class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);

    // Fills the window before it is first shown.
    void Load();

    // Refills the list from gstrListSql / gstrListOwner; a failing query is reported.
    void mShowListView();
    void showTreeView();

    QString statusText() const; // status panel 1

    CategoryTree *tvCategroyView;
    KeyedTree *tvTemplateView;
    ItemList *lvListView;
    QLabel *lblTitle;

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Activate();
    void showListAndMenus();

    DragState m_dragState;
    QLabel *m_statusPanel1;
    QSplitter *m_leftSplitter;
    QSplitter *m_mainSplitter;
};
