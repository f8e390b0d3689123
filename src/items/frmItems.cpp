/*
 * Shows the catalogue's items one record at a time in a main window; showForm keeps at most one
 * such form open through g_openForm. The current list is the SQL text in mstrSql. Every move,
 * search, add, save, cancel and delete reruns that text through mShowRecord, which clamps the
 * wanted position, loads that row into the fields and the picture, and stores the count and
 * position. mShowStatus and mUpdateToolbar then read those values. mblnNewItem switches between
 * browsing and add mode, deciding what the Add action does, which actions are enabled and whether
 * Form_KeyDown handles keys at all.
 */
#include "frmItems.h"

#include "ItemBoxes.h"
#include "ItemFields.h"
#include "ItemSave.h"
#include "PictureArea.h"
#include "ThumbnailCanvas.h"
#include "core/Catalogue.h"
#include "core/Clock.h"
#include "core/DbMessage.h"
#include "core/Globals.h"
#include "core/ItemStore.h"
#include "core/ListStatements.h"
#include "core/Recordset.h"
#include "records/RecordToolIcons.h"
#include "records/SearchFrame.h"
#include "ui/KeyPreview.h"
#include "ui/Prompts.h"
#include "ui/ReloadQuestion.h"
#include "ui/SingleWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace
{

constexpr int kLargeCanvas = 304;
// Where the form's top row stands relative to the fields frame.
constexpr int kThumbOffset = 9;
// Horizontal distance from the fields frame's left edge to the search frame; with the search
// frame's 320 width it ends at 683, inside the 690-wide fields frame.
constexpr int kSearchOffset = 363;
// Height kept free above the fields frame: the frame is placed at y = 72 and the search frame, 64
// high at y = 4, leaves 4 pixels below it.
constexpr int kTopRowHeight = 72;

// The pointer turns null once the open form is deleted after closing (WA_DeleteOnClose), so the
// next showForm builds a new form.
QPointer<frmItems> g_openForm;

} // namespace

frmItems *frmItems::showForm(QWidget *mainWindow)
{
    if (SingleWindow::bringToFront(g_openForm))
        return g_openForm;
    auto *form = new frmItems(mainWindow);
    form->setAttribute(Qt::WA_DeleteOnClose);
    // Centres the form on the main window's screen, or the primary screen without a main window,
    // using the size the constructor has already set.
    if (const QScreen *screen = mainWindow ? mainWindow->screen() : QApplication::primaryScreen())
        form->move(screen->availableGeometry().center() - form->rect().center());
    g_openForm = form;
    form->show();
    return form;
}

frmItems::frmItems(QWidget *parent) : QMainWindow(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmItems"));
    setWindowTitle(tr("物品资料"));
    buildActions();
    buildBody();

    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(status);
    // Panels 1 and 2 (record counter and message) stretch on the left; panels 3 and 4 (date and
    // time) stay at the right and are refreshed by the clock below.
    for (int i = 0; i < 4; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i + 1));
        if (i < 2)
            status->addWidget(m_panels[i], 1);
        else
            status->addPermanentWidget(m_panels[i]);
    }
    auto *clock = new QTimer(this);
    const auto tick = [this] {
        m_panels[2]->setText(Clock::todayText());
        m_panels[3]->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    };
    connect(clock, &QTimer::timeout, this, tick);
    // One call before the timer starts so the date and time show at once instead of one second
    // later.
    tick();
    clock->start(1000);

    // The fields frame is fixed at 690 wide, so 690 + 14 = 704 and the window opens 704 by 526.
    resize(qMax(704, fraFields->width() + 14), 526);
    // Form_KeyDown returns true for the keys it handles; see its comments for what becomes of the
    // others.
    new KeyPreview(this, [this](QKeyEvent *e) { return Form_KeyDown(e); });
    // Runs last because it fills the fields and updates the actions built above.
    Form_Load();
}

void frmItems::buildActions()
{
    rdToolbar = addToolBar(QStringLiteral("rdToolbar"));
    rdToolbar->setObjectName(QStringLiteral("rdToolbar"));
    rdToolbar->setMovable(false);
    rdToolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The image number picks the icon; Add uses 5 here and mUpdateToolbar swaps in 6 while the
    // button means Save.
    const auto tool = [this](const char *key, const QString &caption, const QString &tip,
                             int image) {
        QAction *a = rdToolbar->addAction(RecordToolIcons::icon(image), caption);
        a->setObjectName(QString::fromLatin1(key));
        a->setToolTip(tip);
        return a;
    };
    rdToolbar->addSeparator();
    tlbFirst = tool("tlbFirst", tr("First"), tr("最前"), 1);
    tlbParvis = tool("tlbParvis", tr("Previous"), tr("前一条"), 2);
    tlbNext = tool("tlbNext", tr("Next"), tr("下一条"), 3);
    tlbLast = tool("tlbLast", tr("Last"), tr("最后"), 4);
    rdToolbar->addSeparator();
    tlbAddNew = tool("tlbAddNew", tr("Add"), tr("添加"), 5);
    tlbCancel = tool("tlbCancel", tr("Cancel"), tr("取消"), 7);
    rdToolbar->addSeparator();
    tlbUpdate = tool("tlbUpdate", tr("Update"), tr("更新"), 8);
    tlbDelete = tool("tlbDelete", tr("Delete"), tr("删除"), 9);
    tlbShowAll = tool("tlbShowAll", QString(), tr("显示所有"), 10);
    tlbExit = tool("tlbExit", tr("Exit"), tr("退出"), 11);

    QMenu *file = menuBar()->addMenu(tr("文件"));
    mnuExit = file->addAction(tr("退出"));
    QMenu *edit = menuBar()->addMenu(tr("编辑"));
    mnuAdd = edit->addAction(tr("添加"));
    edit->addSeparator();
    mnuUpdate = edit->addAction(tr("更新"));
    edit->addSeparator();
    mnuDelete = edit->addAction(tr("删除"));
    QMenu *view = menuBar()->addMenu(tr("视图"));
    mnuShowAll = view->addAction(tr("显示所有"));
    view->addSeparator();
    mnuRefresh = view->addAction(tr("刷新")); // does nothing
    QMenu *help = menuBar()->addMenu(tr("帮助"));
    help->addAction(tr("帮助主题")); // does nothing
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    mnuAdd->setObjectName(QStringLiteral("mnuAdd"));
    mnuUpdate->setObjectName(QStringLiteral("mnuUpdate"));
    mnuDelete->setObjectName(QStringLiteral("mnuDelete"));
    mnuShowAll->setObjectName(QStringLiteral("mnuShowAll"));
    mnuRefresh->setObjectName(QStringLiteral("mnuRefresh"));

    connect(tlbFirst, &QAction::triggered, this, &frmItems::mMoveFirst);
    connect(tlbParvis, &QAction::triggered, this, &frmItems::mMovePrevious);
    connect(tlbNext, &QAction::triggered, this, &frmItems::mMoveNext);
    connect(tlbLast, &QAction::triggered, this, &frmItems::mMoveLast);
    // Menu Add shares the slot with the toolbar button, so in add mode both of them save.
    connect(tlbAddNew, &QAction::triggered, this, &frmItems::tlbAddNew_Click);
    connect(mnuAdd, &QAction::triggered, this, &frmItems::tlbAddNew_Click);
    connect(tlbCancel, &QAction::triggered, this, &frmItems::mCancelAdd);
    connect(tlbUpdate, &QAction::triggered, this, &frmItems::mUpdateItem);
    connect(mnuUpdate, &QAction::triggered, this, &frmItems::mUpdateItem);
    connect(tlbDelete, &QAction::triggered, this, &frmItems::mDeleteRecord);
    connect(mnuDelete, &QAction::triggered, this, &frmItems::mDeleteRecord);
    connect(tlbShowAll, &QAction::triggered, this, &frmItems::mShowAll);
    connect(mnuShowAll, &QAction::triggered, this, &frmItems::mShowAll);
    // Both exits go through close(), so closeEvent runs and resets the shared item id.
    connect(tlbExit, &QAction::triggered, this, &QWidget::close);
    connect(mnuExit, &QAction::triggered, this, &QWidget::close);
}

void frmItems::buildBody()
{
    m_body = new QWidget(this);
    setCentralWidget(m_body);

    auto *search = new SearchFrame(tr("请输入物品名称："), m_body);
    fraSearch = search;
    txtSearch = search->txtSearch;
    cmdSearchCode = search->cmdSearchCode;
    fraSearch->setFixedSize(320, kTopRowHeight - 8);
    connect(cmdSearchCode, &QPushButton::clicked, this, &frmItems::cmdSearchCode_Click);

    fraFields = new QGroupBox(m_body);
    fraFields->setObjectName(QStringLiteral("fraFields"));
    fields = new ItemFields(ItemFields::Owner::RecordForm, fraFields);
    picture = new PictureArea(kLargeCanvas, fraFields);
    // Taken out of the frame's layout so placeControls can position it by hand in the top row.
    picture->picThumb->setParent(m_body); // the small canvas stands above the frame

    auto *browseRow = new QHBoxLayout;
    browseRow->addWidget(picture->cmdBrowse, 1);
    browseRow->addWidget(picture->txtPicFile, 1);
    auto *pictureColumn = new QVBoxLayout;
    pictureColumn->addLayout(browseRow);
    pictureColumn->addWidget(picture->picBigBorder);
    pictureColumn->addWidget(fields->dateBlock);
    pictureColumn->addStretch(1);
    auto *frameLayout = new QHBoxLayout(fraFields);
    frameLayout->addLayout(pictureColumn);
    frameLayout->addSpacing(8);
    frameLayout->addWidget(fields, 1, Qt::AlignTop);
    // Fixed to 690 wide with the height the layout asks for; placeControls only ever moves it.
    fraFields->setFixedSize(QSize(690, fraFields->sizeHint().height()));
    // Leaves room for the 72-pixel top row plus the whole frame.
    m_body->setMinimumSize(fraFields->width(), kTopRowHeight + fraFields->height());
    placeControls();
}

void frmItems::Form_Load()
{
    mlngRecordCount = 0;
    mlngCurrentRecord = 0;
    mlngItemId = mMain::glngItemId;
    // A non-zero mMain::glngItemId limits the list to that one item; mShowRecord then replaces
    // mlngItemId with the id of the row it loads.
    mstrSql = mMain::glngItemId != 0 ? ListStatements::item(mMain::glngItemId)
                                     : ListStatements::allItems();
    mFillCategoryCombo(0);
    // mShowRecord clamps the position through its reference, so a variable is passed rather than a
    // literal.
    qint32 first = 1;
    mShowRecord(mstrSql, first);
    mShowStatus(QString());
    mUpdateToolbar();
}

QString frmItems::statusPanel(int panel) const
{
    // Panels are counted from 1, as in their object names; any other number gives an empty string.
    return panel >= 1 && panel <= 4 ? m_panels[panel - 1]->text() : QString();
}

void frmItems::mFillCategoryCombo(qint32 catId)
{
    fields->mFillCategoryCombo(catId);
}

void frmItems::mShowRecord(const QString &sql, qint32 &position)
{
    Recordset rs = OpenQuery(sql);
    // A failed query is reported and then treated like an empty result.
    if (!rs.isValid())
        Prompts::error(this, DbMessage::forRead(rs.lastError()));
    if (!rs.isValid() || rs.recordCount() == 0) {
        // Blanks the form as for a new item but leaves mblnNewItem as it is.
        mClearForNew();
        mlngRecordCount = 0;
        mlngCurrentRecord = 0;
        return;
    }
    // For example, after deleting record 5 of 5, position 5 with a new count of 4 becomes 4;
    // Previous on record 1 asks for 0 and gets 1.
    position = qBound(1, position, rs.recordCount());
    mlngRecordCount = rs.recordCount();
    mlngCurrentRecord = position;
    // Positions count from 1, so the recordset is moved by position - 1.
    rs.move(position - 1);
    // The shown row's id is what update and delete later act on.
    mlngItemId = rs.value(QStringLiteral("item_id")).toInt();
    fields->loadRow(rs);
    picture->showStored(mlngItemId);
}

void frmItems::mClearForNew()
{
    mlngItemId = 0;
    fields->clearBoxes(ItemFields::visibleIndices());
    fields->setDates(Clock::todayText(), Clock::todayText());
    picture->clear();
}

void frmItems::mShowStatus(const QString &message)
{
    // Reads, for example, "Record count:12   Current Record:3", or the no-record text when the
    // list is empty.
    m_panels[0]->setText(mlngRecordCount <= 0
                             ? tr("Database not record!")
                             : tr("Record count:") + QString::number(mlngRecordCount) +
                                   QStringLiteral("   ") + tr("Current Record:") +
                                   QString::number(mlngCurrentRecord));
    m_panels[1]->setText(message);
}

void frmItems::mUpdateToolbar()
{
    const bool several = mlngRecordCount > 1;
    const bool browsing = !mblnNewItem;
    // First and Previous go dark on record 1, Next and Last on the last record; all four go dark
    // with fewer than two records and in add mode.
    tlbFirst->setEnabled(browsing && several && mlngCurrentRecord != 1);
    tlbParvis->setEnabled(browsing && several && mlngCurrentRecord != 1);
    tlbNext->setEnabled(browsing && several && mlngCurrentRecord != mlngRecordCount);
    tlbLast->setEnabled(browsing && several && mlngCurrentRecord != mlngRecordCount);

    // In add mode the Add button and menu entry become Save, with icon 6.
    const QString addCaption = browsing ? tr("Add") : tr("Save");
    tlbAddNew->setIcon(RecordToolIcons::icon(browsing ? 5 : 6));
    tlbAddNew->setText(addCaption);
    tlbAddNew->setToolTip(addCaption);
    mnuAdd->setText(addCaption);

    txtSearch->setEnabled(browsing);
    QPalette searchPalette = txtSearch->palette();
    // The menu colour marks the box as out of use while a new item is being entered.
    searchPalette.setColor(QPalette::Base, QApplication::palette().color(
                                               browsing ? QPalette::Base : QPalette::Window));
    txtSearch->setPalette(searchPalette);
    cmdSearchCode->setEnabled(browsing);
    // Cancel is usable only in add mode, and Update and Delete only while browsing.
    tlbCancel->setEnabled(!browsing);
    for (QAction *a : {tlbUpdate, tlbDelete, mnuUpdate, mnuDelete})
        a->setEnabled(browsing);
}

void frmItems::moveTo(qint32 position)
{
    // Every move leaves add mode first; the navigation actions and keys are already disabled in
    // add mode.
    mblnNewItem = false;
    mShowRecord(mstrSql, position);
    mShowStatus(QString());
    mUpdateToolbar();
}

void frmItems::mMoveFirst()
{
    moveTo(1);
}

void frmItems::mMovePrevious()
{
    // From record 1 this asks for 0, which mShowRecord clamps back to 1.
    moveTo(mlngCurrentRecord - 1);
}

void frmItems::mMoveNext()
{
    moveTo(mlngCurrentRecord + 1);
}

void frmItems::mMoveLast()
{
    moveTo(mlngRecordCount);
}

void frmItems::mShowAll()
{
    // Replaces a search or single-item list with all items and goes to the first one.
    mstrSql = ListStatements::allItems();
    qint32 first = 1;
    mShowRecord(mstrSql, first);
    mShowStatus(QString());
    mUpdateToolbar();
}

void frmItems::cmdSearchCode_Click()
{
    const QString keyword = txtSearch->text();
    // A blank or whitespace-only keyword only shows a hint in panel 1; the current list stays.
    if (keyword.trimmed().isEmpty()) {
        m_panels[0]->setText(tr("Please enter keyword!"));
        return;
    }
    // The keyword is matched literally: quotes, % and _ cannot change the statement.
    mstrSql = ListStatements::itemsNamed(keyword);
    qint32 first = 1;
    mShowRecord(mstrSql, first);
    mUpdateToolbar();
    mShowStatus(QString());
}

void frmItems::tlbAddNew_Click()
{
    // A second press in add mode is the Save.
    if (mblnNewItem) {
        saveNewItem();
        return;
    }
    mblnNewItem = true;
    mClearForNew();
    mUpdateToolbar();
    mShowStatus(tr("Add record!"));
}

void frmItems::saveNewItem()
{
    const ItemStore::SaveResult result = mSaveItem();
    // With no name nothing has been stored, and the form stays in add mode with what was typed.
    if (result.nameMissing)
        return;
    if (!result.rowWritten) {
        Prompts::error(this, result.error); // nothing stored: the form stays in add mode
        return;
    }
    // Once the row exists the form leaves add mode even when its pictures failed, so that a
    // second Save cannot store the same item twice.
    mblnNewItem = false;
    // mSaveItem set the position to one past the old last record, for example 8 after 7 records;
    // the rerun keeps 8 when the list now has 8 rows and clamps it to 7 when it does not.
    mShowRecord(mstrSql, mlngCurrentRecord);
    mUpdateToolbar();
    mShowStatus(result.saved() ? tr("Add succeeded!") : QString());
    // Set whenever a row was written: here, after an update and after a delete.
    mMain::gblnRefreshListView = true;
    // The later failure is shown only after the form has moved to the stored record.
    if (!result.saved())
        Prompts::error(this, result.error);
}

ItemStore::SaveResult frmItems::mSaveItem()
{
    // Item id 0 asks for a new row; otherwise the shown record's id is updated.
    const ItemStore::SaveResult result =
        saveItemForm(this, fields, picture, mblnNewItem ? 0 : mlngItemId);
    if (result.rowWritten && mblnNewItem) {
        mlngItemId = result.itemId;
        // Points past the current last record, for saveNewItem to reload.
        mlngCurrentRecord = mlngRecordCount + 1;
    }
    return result;
}

void frmItems::mCancelAdd()
{
    mblnNewItem = false;
    // mClearForNew left the position unchanged, so Cancel shows again the record that was visible
    // before Add.
    mShowRecord(mstrSql, mlngCurrentRecord);
    mShowStatus(tr("Cancel add!"));
    mUpdateToolbar();
}

void frmItems::mUpdateItem()
{
    const ItemStore::SaveResult result = mSaveItem();
    if (result.nameMissing)
        return;
    // The list is flagged as soon as the row was written, even if a later step failed.
    if (result.rowWritten)
        mMain::gblnRefreshListView = true;
    if (result.changedElsewhere) {
        // If the user agrees, the stored row replaces the edits; otherwise the edits stay on
        // screen for another attempt.
        if (askReload(this, result.error))
            mShowRecord(mstrSql, mlngCurrentRecord);
        return;
    }
    if (!result.saved()) {
        Prompts::error(this, result.error);
        return;
    }
    mShowStatus(tr("Update succeeded!"));
}

bool frmItems::mRemoveItem(qint32 itemId, QString *error)
{
    return mMain::DeleteItem(itemId, error);
}

void frmItems::mDeleteRecord()
{
    if (!Prompts::confirm(this, tr("You sure delete?"), tr("Sure!")))
        return;
    QString error;
    if (!mRemoveItem(mlngItemId, &error)) {
        Prompts::error(this, error);
        return;
    }
    // Reloads at the same position: deleting the last record shows the new last one, and deleting
    // the only one leaves the form blank.
    mShowRecord(mstrSql, mlngCurrentRecord);
    mUpdateToolbar();
    mShowStatus(tr("Delete succeeded!"));
    mMain::gblnRefreshListView = true;
}

bool frmItems::Form_KeyDown(QKeyEvent *event)
{
    // In add mode every key goes to the controls, so Escape does not close the form and the arrows
    // cannot leave an unsaved item.
    if (mblnNewItem)
        return false;
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    const bool ctrlAlone = mods == Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        return true;
    case Qt::Key_Home:
        mMoveFirst();
        break;
    case Qt::Key_End:
        mMoveLast();
        break;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        ctrlAlone ? mMoveFirst() : mMovePrevious();
        break;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        ctrlAlone ? mMoveLast() : mMoveNext();
        break;
    default:
        return false; // the control still gets the key
    }
    // A key that moved to another record is not also a change of the control's value (a combo
    // would pick another category for the record now shown).
    return true;
}

void frmItems::closeEvent(QCloseEvent *event)
{
    // Leaves add mode, pops every pending override cursor, and resets the shared id so the next
    // opening shows all items.
    mblnNewItem = false;
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    mMain::glngItemId = 0;
    event->accept();
}

// Wider than the fields frame: centre the frame and keep the top row in step with it.
// Nothing grows, and nothing moves up or down.
void frmItems::placeControls()
{
    // For example, a 704-wide body and the 690-wide frame leave 14, so left is 4; a 900-wide body
    // gives 210 and left 102. With 6 or less the frame keeps its x.
    const int spare = m_body->width() - fraFields->width();
    const int left = spare > 6 ? spare / 2 - 3 : fraFields->x();
    fraFields->move(left, kTopRowHeight);
    picture->picThumb->move(left + kThumbOffset, 4);
    fraSearch->move(left + kSearchOffset, 4);
}

void frmItems::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // Runs on every resize so the frame and the top row stay centred together.
    placeControls();
}
