#pragma once

#include "RecordGrid.h"
#include "core/ChangeWatch.h"

#include <QMainWindow>
#include <QSize>

class QAction;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;

// What sets one table window apart from the other: its table, columns, sort commands, tool bar
// keys and hand-over variables.
struct TableSpec {
    struct Sort {
        const char *name; // the menu command's object name
        QString caption;
        QString column; // sorted " order by <column> asc" or " desc"
    };
    struct Tool {
        const char *key;
        QString caption;
        QString tip; // empty: no tool tip at all
    };

    const char *objectName;
    QString caption;
    QSize restoredTwips;
    QString table;        // also the base query "select * from <table>"
    QString keyColumn;    // the id in grid column 0
    QString searchColumn; // what the search text is looked for in
    QString searchCaption;
    QList<GridColumn> columns;
    const char *sortMenuName;
    QList<Sort> sorts; // the first is the start order
    Tool addTool, editTool, deleteTool, showAllTool, exitTool;
    qint32 *editorId;              // the global the editor reads: 0 = a new record
    bool *refreshFlag;             // set by the editor after a save: reload on activation
    bool *passOnRefreshFlag;       // set after that reload, for the window underneath
    ChangeWatch::Kinds shownKinds; // what the grid shows of a team catalogue's changes
};

// A window that lists a table's rows in a grid, searched by one column and sorted by one of
// several, from which rows are added and edited in a modal editor and deleted. Subclasses give
// the table and the editor.
class TableWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit TableWindow(const TableSpec &spec, QWidget *parent = nullptr);

    // Base query without order clause, and the order clause appended to it.
    QString mstrSql;
    QString mstrOrder;

    RecordGrid *hfgGrid;
    QGroupBox *fraSearch;
    QLineEdit *txtSearch;
    QPushButton *cmdSearchCode;
    QToolBar *rdToolbar;
    QAction *tlbAdd;
    QAction *tlbEdit;
    QAction *tlbDelete;
    QAction *tlbShowAll;
    QAction *tlbExit;
    QAction *mnuExit;
    QAction *mnuAdd;
    QAction *mnuEdit;
    QAction *mnuDelete;
    QAction *mnuShowAll;
    QAction *mnuRefresh;
    QAction *mnuHelpObj;
    QList<QAction *> sortCommands;

    QString statusText() const; // status panel 1

    void mInitGrid();
    // Runs mstrSql & mstrOrder into the grid and the status bar; a failing query is reported.
    void mShowGrid();
    void mSort(int index);
    void cmdSearchCode_Click();
    void mShowAll();
    void mRefresh();
    void mAdd();
    void mEdit();
    void mDelete();
    void hfgGrid_DblClick();
    // Reloads when the editor saved meanwhile, and passes the news on.
    void Form_Activate();

    QString ascending(int sort) const;
    QString descending(int sort) const;

protected:
    // What fills the grid: the shown columns of mstrSql (aliased g), in mstrOrder.
    GridQuery gridQuery() const;
    // How a grid column's field is read; a subclass may look a field up instead.
    virtual QString columnSql(const QString &field) const;
    // Tables joined to g for the columns looked up (" left join ..."); none by default.
    virtual QString joinSql() const { return {}; }
    virtual QDialog *createEditor() = 0;

    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildActions();
    void buildBody();
    void openEditor(qint32 id);
    // mShowGrid, or a reload keeping the current record and the scroll position.
    void showGrid(bool keepView);
    void showCount(int count);
    // Another desk changed what the grid shows: reload it in place, once the user's hands are
    // free (no press, no dialog).
    void followOtherDesks(ChangeWatch::Kinds kinds);
    // The id in column 0 of the current data row; false (and the user told) when it has none.
    bool currentId(qint32 *id, const QString &action);
    void setStatus(const QString &text);

    TableSpec m_spec;
    QLabel *m_status;
    ChangeWatch *m_watch;
};
