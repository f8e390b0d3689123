/*
 * Builds and drives a table window: the constructor lays out a tool bar, menus, a search frame
 * above a RecordGrid and a status label, then starts a ChangeWatch. The grid is always filled from
 * mstrSql and mstrOrder, and search, show all, refresh and the sort commands set these and call
 * mShowGrid. mShowGrid goes through showGrid to RecordGrid::fill or refillKeepingView and writes
 * the count to the status bar. Add and edit write the id to the spec's editorId global before
 * opening the subclass's modal editor. Afterwards Form_Activate reloads in place when the editor
 * set refreshFlag. Delete runs a parameterised delete and trims the grid row without querying
 * again.
 */
#include "TableWindow.h"

#include "RecordToolIcons.h"
#include "SearchFrame.h"
#include "core/Command.h"
#include "core/Database.h"
#include "core/DbMessage.h"
#include "core/Globals.h"
#include "core/SqlText.h"
#include "print/Units.h"
#include "ui/KeyPreview.h"
#include "ui/Modal.h"
#include "ui/Prompts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlError>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace
{

// Sizes are in twips and turned into pixels with Units::twipsToPixels. This is the window's
// minimum width and height.
constexpr int kMinimumTwips = 3000;
constexpr int kSearchWidthTwips = 6420;
constexpr int kSearchHeightTwips = 660;
constexpr int kGridSideTwips = 60; // grid width = window width - 120 twips

// Swallows the tool tip of one tool button, for a command that has none.
class NoToolTip : public QObject
{
public:
    using QObject::QObject;

protected:
    // Returning true for every ToolTip event keeps the button from showing any tip, including the
    // one Qt would otherwise build from the action's text.
    bool eventFilter(QObject *, QEvent *event) override { return event->type() == QEvent::ToolTip; }
};

// The pointer shows the program is busy and the grid does not repaint half-filled; both come
// back on every path out.
class GridFillGuard
{
public:
    // Made at the top of showGrid, so the wait cursor and frozen painting last for the whole fill.
    explicit GridFillGuard(QWidget *grid) : m_grid(grid)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_grid->setUpdatesEnabled(false);
    }
    ~GridFillGuard() { release(); }
    // Does its work once, because m_grid is cleared afterwards. showGrid calls it early before an
    // error prompt, and the destructor then does nothing.
    void release()
    {
        if (!m_grid)
            return;
        m_grid->setUpdatesEnabled(true);
        QApplication::restoreOverrideCursor();
        m_grid = nullptr;
    }

private:
    QWidget *m_grid;
};

} // namespace

TableWindow::TableWindow(const TableSpec &spec, QWidget *parent)
    : QMainWindow(parent, Qt::Window), m_spec(spec)
{
    setObjectName(QString::fromLatin1(spec.objectName));
    setWindowTitle(spec.caption);
    buildActions();
    buildBody();

    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    m_status = new QLabel(status);
    status->addWidget(m_status, 1);
    setStatusBar(status);

    // The watch starts as soon as the window exists. Its changedElsewhere signal goes to
    // followOtherDesks, which ignores it until a query has been set.
    m_watch = new ChangeWatch(this);
    connect(m_watch, &ChangeWatch::changedElsewhere, this, &TableWindow::followOtherDesks);
    m_watch->start();

    setMinimumSize(Units::twipsToPixels(kMinimumTwips), Units::twipsToPixels(kMinimumTwips));
    resize(Units::twipsToPixels(spec.restoredTwips));
    // Escape closes the window just as the exit commands do. Any other key returns false and is
    // left alone.
    new KeyPreview(this, [this](QKeyEvent *e) {
        if (e->key() != Qt::Key_Escape)
            return false;
        close();
        return true;
    });
}

void TableWindow::buildActions()
{
    rdToolbar = addToolBar(QStringLiteral("rdToolbar"));
    rdToolbar->setObjectName(QStringLiteral("rdToolbar"));
    rdToolbar->setMovable(false);
    rdToolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The picture comes from RecordToolIcons by index. When the tip is empty, the filter is
    // installed on the action's button and parented to the action, so it is deleted with it.
    const auto tool = [this](const TableSpec::Tool &t, int image) {
        QAction *a = rdToolbar->addAction(RecordToolIcons::icon(image), t.caption);
        a->setObjectName(QString::fromLatin1(t.key));
        if (t.tip.isEmpty())
            rdToolbar->widgetForAction(a)->installEventFilter(new NoToolTip(a));
        else
            a->setToolTip(t.tip);
        return a;
    };
    // The indexes 5, 8, 9, 10 and 11 are the add, update, delete, show all and exit pictures.
    tlbAdd = tool(m_spec.addTool, 5);
    tlbEdit = tool(m_spec.editTool, 8);
    tlbDelete = tool(m_spec.deleteTool, 9);
    tlbShowAll = tool(m_spec.showAllTool, 10);
    tlbExit = tool(m_spec.exitTool, 11);

    const auto entry = [](QMenu *menu, const char *name, const QString &caption) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    QMenu *file = menuBar()->addMenu(tr("文件"));
    file->setObjectName(QStringLiteral("mnuFile"));
    mnuExit = entry(file, "mnuExit", tr("退出"));
    QMenu *edit = menuBar()->addMenu(tr("编辑"));
    edit->setObjectName(QStringLiteral("mnuEdit1"));
    mnuAdd = entry(edit, "mnuAdd", tr("添加"));
    edit->addSeparator();
    mnuEdit = entry(edit, "mnuEdit", tr("编辑"));
    edit->addSeparator();
    mnuDelete = entry(edit, "mnuDelete", tr("删除"));
    QMenu *view = menuBar()->addMenu(tr("视图"));
    view->setObjectName(QStringLiteral("mnuView"));
    mnuShowAll = entry(view, "mnuShowAll", tr("显示所有"));
    view->addSeparator();
    mnuRefresh = entry(view, "mnuRefresh", tr("刷新"));
    QMenu *sort = menuBar()->addMenu(tr("排序"));
    sort->setObjectName(QString::fromLatin1(m_spec.sortMenuName));
    // Check marks, not radio dots: mSort keeps exactly one of them checked.
    for (int i = 0; i < m_spec.sorts.size(); ++i) {
        QAction *a = entry(sort, m_spec.sorts[i].name, m_spec.sorts[i].caption);
        a->setCheckable(true);
        // Only the first sort starts checked, which matches showGrid's default order ascending(0).
        a->setChecked(i == 0);
        sortCommands << a;
        // The index is captured by value, so each command sorts by its own position in
        // m_spec.sorts.
        connect(a, &QAction::triggered, this, [this, i] { mSort(i); });
    }
    QMenu *help = menuBar()->addMenu(tr("帮助"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    mnuHelpObj = entry(help, "mnuHelpObj", tr("帮助主题")); // there are no help topics

    // Each tool button and its menu entry share one slot, so both behave the same.
    for (QAction *a : {tlbAdd, mnuAdd})
        connect(a, &QAction::triggered, this, &TableWindow::mAdd);
    for (QAction *a : {tlbEdit, mnuEdit})
        connect(a, &QAction::triggered, this, &TableWindow::mEdit);
    for (QAction *a : {tlbDelete, mnuDelete})
        connect(a, &QAction::triggered, this, &TableWindow::mDelete);
    for (QAction *a : {tlbShowAll, mnuShowAll})
        connect(a, &QAction::triggered, this, &TableWindow::mShowAll);
    for (QAction *a : {tlbExit, mnuExit})
        connect(a, &QAction::triggered, this, &QWidget::close);
    connect(mnuRefresh, &QAction::triggered, this, &TableWindow::mRefresh);
    // Bound to the platform's standard refresh key.
    mnuRefresh->setShortcut(QKeySequence::Refresh);
}

void TableWindow::buildBody()
{
    auto *body = new QWidget(this);
    setCentralWidget(body);

    auto *search = new SearchFrame(m_spec.searchCaption, body);
    search->layout()->setContentsMargins(6, 2, 6, 4);
    fraSearch = search;
    txtSearch = search->txtSearch;
    cmdSearchCode = search->cmdSearchCode;
    // The frame is fixed at 6420 twips wide. The layout centres it, so it does not stretch with
    // the window.
    fraSearch->setFixedWidth(Units::twipsToPixels(kSearchWidthTwips));
    fraSearch->setMinimumHeight(Units::twipsToPixels(kSearchHeightTwips));
    connect(cmdSearchCode, &QPushButton::clicked, this, &TableWindow::cmdSearchCode_Click);
    // Pressing Enter in the text box searches the same way the button does.
    connect(txtSearch, &QLineEdit::returnPressed, this, &TableWindow::cmdSearchCode_Click);

    hfgGrid = new RecordGrid(m_spec.columns, body);
    connect(hfgGrid, &QAbstractItemView::doubleClicked, this, &TableWindow::hfgGrid_DblClick);
    // Rows read after the fill found the list changed at another desk: read it again whole.
    connect(hfgGrid, &RecordGrid::changedSinceFilled, this, [this] { showGrid(true); });
    // Rows are read only when shown, so a read can fail after a fill has succeeded. The status
    // line says so and the database error is shown.
    connect(hfgGrid, &RecordGrid::readFailed, this, [this](const QSqlError &failure) {
        setStatus(tr("Not every record could be read."));
        Prompts::error(this, DbMessage::forRead(failure));
    });

    // The search frame stays centred and the grid takes the rest, whatever the window's size.
    auto *layout = new QVBoxLayout(body);
    const int side = Units::twipsToPixels(kGridSideTwips);
    layout->setContentsMargins(side, 4, side, 0);
    layout->addWidget(fraSearch, 0, Qt::AlignHCenter);
    layout->addWidget(hfgGrid, 1);
}

QString TableWindow::statusText() const
{
    return m_status->text();
}

void TableWindow::setStatus(const QString &text)
{
    m_status->setText(text);
}

// For a sort with column Code this gives " order by Code asc". mSort and gridQuery compare
// mstrOrder with these exact strings. An unknown index gets value()'s default Sort with an empty
// column.
QString TableWindow::ascending(int sort) const
{
    return QStringLiteral(" order by ") + m_spec.sorts.value(sort).column + QStringLiteral(" asc");
}

QString TableWindow::descending(int sort) const
{
    return QStringLiteral(" order by ") + m_spec.sorts.value(sort).column + QStringLiteral(" desc");
}

// Only the shown columns are read: the base query stays what the window searched for and sorts,
// wrapped so that its other columns are never fetched. The order clause may name any column of
// the base query.
GridQuery TableWindow::gridQuery() const
{
    // Each field is read through columnSql, "g.Name" for field Name by default, joined with ", "
    // in grid order.
    QStringList shown;
    for (const GridColumn &c : m_spec.columns)
        shown << columnSql(c.field);
    GridQuery query;
    query.columns = shown.join(QStringLiteral(", "));
    query.base = mstrSql;
    query.joins = joinSql();
    // The order clause is one of the sort commands': the column and its direction.
    for (int i = 0; i < m_spec.sorts.size(); ++i) {
        if (mstrOrder == ascending(i) || mstrOrder == descending(i)) {
            query.order = m_spec.sorts[i].column;
            query.descending = mstrOrder == descending(i);
        }
    }
    query.key = m_spec.keyColumn;
    query.version = Database::rowVersionColumn(m_spec.table);
    return query;
}

QString TableWindow::columnSql(const QString &field) const
{
    return QStringLiteral("g.") + field;
}

void TableWindow::mInitGrid()
{
    hfgGrid->mInitGrid();
}

void TableWindow::mShowGrid()
{
    showGrid(false);
}

void TableWindow::showGrid(bool keepView)
{
    GridFillGuard guard(hfgGrid);
    // A fresh load clears the grid first. A reload in place leaves the rows for refillKeepingView
    // to match against.
    if (!keepView)
        hfgGrid->clearToOneEmptyRow();
    // With no query yet the grid is just the empty row, and the status line is left as it was.
    if (mstrSql.isEmpty()) {
        hfgGrid->clearToOneEmptyRow();
        return;
    }
    // The first load uses the first sort in ascending order.
    if (mstrOrder.isEmpty())
        mstrOrder = ascending(0);
    QSqlError failure;
    // A negative count means failure, and fill leaves the grid unchanged in that case.
    const int count = keepView ? hfgGrid->refillKeepingView(gridQuery(), &failure)
                               : hfgGrid->fill(gridQuery(), &failure);
    if (count < 0) {
        // The count of an earlier fill would claim rows that the grid no longer shows.
        hfgGrid->clearToOneEmptyRow();
        setStatus(tr("Nothing loaded: the records could not be read."));
        // The cursor and painting are given back before the modal error box, so the user sees a
        // normal pointer and a repainted grid while it is open.
        guard.release();
        Prompts::error(this, DbMessage::forRead(failure));
        return;
    }
    showCount(count);
}

void TableWindow::followOtherDesks(ChangeWatch::Kinds kinds)
{
    // Ignores change kinds this grid does not show. It also does nothing before any query is set,
    // since there is nothing loaded to follow.
    if (!(kinds & m_spec.shownKinds) || mstrSql.isEmpty())
        return;
    // While a button is held or a modal dialog or popup is open, it tries again every 300 ms with
    // the same kinds. The reload happens on the first try that finds the user's hands free.
    if (QApplication::mouseButtons() != Qt::NoButton || QApplication::activeModalWidget() ||
        QApplication::activePopupWidget()) {
        QTimer::singleShot(300, this, [this, kinds] { followOtherDesks(kinds); });
        return;
    }
    showGrid(true);
}

void TableWindow::showCount(int count)
{
    // Zero rows gives the "no record" text. Otherwise the count is added to the label, for example
    // "Record count:12".
    setStatus(count == 0 ? tr("Database not record!")
                         : tr("Record count:") + QString::number(count));
}

void TableWindow::mSort(int index)
{
    // An index outside the sort commands changes nothing, not even the check marks.
    if (index < 0 || index >= sortCommands.size())
        return;
    for (int i = 0; i < sortCommands.size(); ++i)
        sortCommands[i]->setChecked(i == index);
    // The same sort twice flips its direction, and a different sort starts ascending. From " order
    // by Code asc", mSort on Code gives " order by Code desc", and mSort on Name gives " order by
    // Name asc".
    mstrOrder = mstrOrder == ascending(index) ? descending(index) : ascending(index);
    mShowGrid();
}

void TableWindow::cmdSearchCode_Click()
{
    const QString text = txtSearch->text();
    // A text that is only blanks is refused. Otherwise the text is passed on as typed, spaces
    // included.
    if (text.trimmed().isEmpty()) {
        setStatus(tr("Please enter keyword!"));
        return;
    }
    // Matched literally: a quote, % or _ in the text is looked for as typed.
    mstrSql = QStringLiteral("select * from ") + m_spec.table + QStringLiteral(" where ") +
              SqlText::containsCondition(m_spec.searchColumn, text);
    mShowGrid();
}

void TableWindow::mShowAll()
{
    // Drops any search but keeps the chosen sort.
    mstrSql = QStringLiteral("select * from ") + m_spec.table;
    mShowGrid();
}

void TableWindow::mRefresh()
{
    // The grid is first cleared back to its columns and header row, then every row is loaded. Any
    // search is dropped.
    mInitGrid();
    mShowAll();
}

bool TableWindow::currentId(qint32 *id, const QString &action)
{
    bool ok = false;
    *id = hfgGrid->cell(hfgGrid->currentRow(), 0).toInt(&ok);
    if (!ok)
        Prompts::error(this, tr("There is no record in the current row to %1.").arg(action));
    return ok;
}

void TableWindow::openEditor(qint32 id)
{
    *m_spec.editorId = id;
    QDialog *editor = createEditor();
    Modal::exec(editor);
    // The editor is deleted here after it closes. Modal::exec does not delete it.
    delete editor;
    // Back from the editor this window is active again; reload here too in case the window
    // system does not say so.
    Form_Activate();
}

void TableWindow::mAdd()
{
    openEditor(0);
}

void TableWindow::mEdit()
{
    // When the header row or no row is current, nothing happens and no message is shown.
    if (!hfgGrid->isDataRow(hfgGrid->currentRow()))
        return;
    qint32 id = 0;
    if (currentId(&id, tr("edit")))
        openEditor(id);
}

void TableWindow::hfgGrid_DblClick()
{
    const int row = hfgGrid->currentRow();
    bool hasId = false;
    // Only a data row holding a numeric id opens the editor. Double-clicking the one empty row of
    // an empty grid therefore shows no error.
    hfgGrid->cell(row, 0).toInt(&hasId);
    if (hfgGrid->isDataRow(row) && hasId)
        mEdit();
}

void TableWindow::mDelete()
{
    // Confirmation is asked before the current row is checked, so it is asked even when no data
    // row is current.
    if (!Prompts::confirm(this, tr("You sure delete?"), tr("Sure!")))
        return;
    const int row = hfgGrid->currentRow();
    if (hfgGrid->isDataRow(row)) {
        qint32 id = 0;
        if (!currentId(&id, tr("delete")))
            return;
        QString error;
        int deleted = 0;
        // The id is bound to the placeholder, while the table and key column names are taken from
        // the spec text.
        if (!Execute(
                QStringLiteral("delete from %1 where %2=?").arg(m_spec.table, m_spec.keyColumn),
                {id}, &error, &deleted)) {
            Prompts::error(this, error);
            return;
        }
        // When no row matched the id, the grid is left as it is.
        if (deleted > 0) {
            // More than two rows means the header plus at least two data rows, so one can be
            // removed from the display. With 5 rows, deleting row 4 leaves 4 rows; the current row
            // becomes min(4, 3) = 3 and the count shown is 3.
            if (hfgGrid->rows() > 2) {
                hfgGrid->removeGridRow(row);
                hfgGrid->setCurrentRow(qMin(row, hfgGrid->rows() - 1));
                showCount(hfgGrid->rows() - 1);
            } else {
                // The last row gone: the grid shows what an empty table shows.
                hfgGrid->clearToOneEmptyRow();
                hfgGrid->setCurrentRow(1);
                showCount(0);
            }
        }
    }
    // Set after every confirmed delete that gets this far, whether or not a row was removed. The
    // error returns above skip it.
    mMain::gblnRefreshTemplateView = true;
}

void TableWindow::Form_Activate()
{
    // refreshFlag points to a global that the editor sets after a save.
    if (!*m_spec.refreshFlag)
        return;
    // Reloads in place, then clears this window's flag and sets the pass-on flag for the window
    // beneath.
    showGrid(true);
    *m_spec.refreshFlag = false;
    *m_spec.passOnRefreshFlag = true;
}

void TableWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // ActivationChange arrives both when the window gains focus and when it loses it.
    // isActiveWindow keeps only the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void TableWindow::closeEvent(QCloseEvent *event)
{
    // Override cursors stack, so every one still pushed is popped. This clears a wait cursor left
    // by any path.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    event->accept();
}
