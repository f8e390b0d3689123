/*
 * Builds the main window from a hand-placed pane area holding the three panes and two splitter
 * handles, plus a status bar, and connects every menu and tool-bar action to the panes, the list
 * clipboard and the command objects. What the list shows is defined by the mMain globals
 * gstrListSql, gstrListOwner and gstrListKey. mShowAll and mRefresh change them here, the panes'
 * signals ask for refills, and mSetEditMenus derives the edit entries from the same globals. Load
 * must run after construction: it fills the combos and trees and starts the change watch and the
 * connection keeper. Notices from other desks go through refreshChangedElsewhere, and refresh
 * flags left by closed windows are consumed in Activate.
 */
#include "frmMain.h"

#include "EditMenuRules.h"
#include "ExchangeCommands.h"
#include "Language.h"
#include "LegacyImportCommand.h"
#include "PaneLayout.h"
#include "PrintPicturesCommand.h"
#include "SplitterHandle.h"
#include "TeamCopyCommands.h"
#include "browser/CategoryEditor.h"
#include "browser/CategoryTree.h"
#include "browser/ItemList.h"
#include "browser/ListClipboard.h"
#include "browser/SearchBar.h"
#include "clients/frmClient.h"
#include "core/Catalogue.h"
#include "core/CategoryStore.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/ListStatements.h"
#include "frmAbout.h"
#include "frmTeamCatalogue.h"
#include "items/frmItem.h"
#include "items/frmItems.h"
#include "preview/frmPreview.h"
#include "preview/frmPreviewOption.h"
#include "templates/TemplateTree.h"
#include "templates/frmTemplate.h"
#include "ui/Modal.h"
#include "ui/Prompts.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QShortcut>
#include <QStatusBar>
#include <QThread>
#include <QTimer>

namespace
{

// A size that would come out negative in a window too small for the panes is left at zero.
void placeWidget(QWidget *widget, const QRect &r)
{
    // For example, a rectangle (5, 40, -12, 300) is set as (5, 40, 0, 300); x and y pass through
    // unchanged.
    widget->setGeometry(r.x(), r.y(), qMax(0, r.width()), qMax(0, r.height()));
}

} // namespace

// Creation order matters. fraSearch exists before buildMenus receives it, the panes and splitters
// exist before the clamps and signals refer to them, and wireCommands runs last, after
// m_clipboard, m_exchange and the other objects its lambdas use.
frmMain::frmMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("KELSAR"));

    fraSearch = new SearchBar(this);
    buildMenus(this, fraSearch);

    // The panes are placed by SizeControls, not by a layout: the splitters have their own rules.
    m_paneArea = new QWidget(this);
    m_paneArea->setObjectName(QStringLiteral("paneArea"));
    // The filter lets eventFilter see the pane area's resizes, which re-place the panes; the
    // window's own resizeEvent only enforces the minimum size.
    m_paneArea->installEventFilter(this);
    setCentralWidget(m_paneArea);

    lblTitle = new QLabel(m_paneArea);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setFrameShape(QFrame::Box);
    // The height is one font line plus 6 pixels, and paneTop is measured from this label's bottom.
    // The width of 600 is replaced by SizeControls on the first placement.
    lblTitle->setGeometry(0, 3, 600, lblTitle->fontMetrics().height() + 6);

    // All three panes get a pointer to the same m_dragState, a member of this window.
    tvCategroyView = new CategoryTree(&m_dragState, m_paneArea);
    tvTemplateView = new TemplateTree(&m_dragState, m_paneArea);
    lvListView = new ItemList(&m_dragState, m_paneArea);

    imgSplitter1 = new SplitterHandle(Qt::Vertical, m_paneArea);
    imgSplitter1->setObjectName(QStringLiteral("imgSplitter1"));
    imgSplitter2 = new SplitterHandle(Qt::Horizontal, m_paneArea);
    imgSplitter2->setObjectName(QStringLiteral("imgSplitter2"));
    // The bars are the visible parts of the handles. SizeControls moves them on their own, apart
    // from the handles' geometry.
    picSplitter1 = imgSplitter1->bar();
    picSplitter1->setObjectName(QStringLiteral("picSplitter1"));
    picSplitter2 = imgSplitter2->bar();
    picSplitter2->setObjectName(QStringLiteral("picSplitter2"));
    // The vertical handle starts at the left column's default width, level with the panes' top.
    imgSplitter1->move(PaneLayout::kFirstLeftWidth, paneTop());
    // Both clamps read the pane area's size when they are called, not at construction, so they
    // follow every later resize.
    imgSplitter1->clamp = [this](int p) {
        return PaneLayout::clampVertical(p, PaneLayout::windowWidth(m_paneArea->width()));
    };
    imgSplitter2->clamp = [this](int p) {
        return PaneLayout::clampHorizontal(p, paneTop(), availableHeight());
    };
    // Releasing either handle re-places everything from both bars' positions, so moving one handle
    // keeps the other's position.
    connect(imgSplitter1, &SplitterHandle::released, this,
            [this] { SizeControls(picSplitter1->x(), picSplitter2->y()); });
    connect(imgSplitter2, &SplitterHandle::released, this,
            [this] { SizeControls(picSplitter1->x(), picSplitter2->y()); });

    m_statusPanel1 = new QLabel(tr("state"), this);
    m_statusPanel1->setObjectName(QStringLiteral("sbStatusBarPanel1"));
    statusBar()->setObjectName(QStringLiteral("sbStatusBar"));
    // Stretch 1 lets panel 1 take the width left over; the catalogue name sits at the right as a
    // permanent widget.
    statusBar()->addWidget(m_statusPanel1, 1);
    // Which catalogue this window works on: a file, or a team catalogue on a server.
    m_catalogueName = new QLabel(this);
    m_catalogueName->setObjectName(QStringLiteral("sbStatusBarCatalogue"));
    statusBar()->addPermanentWidget(m_catalogueName);

    connect(lvListView, &ItemList::statusMessage, this, &frmMain::setStatus);
    // A tree's listRequested refills the list and recomputes the edit entries, while
    // listRefillRequested only refills it.
    connect(tvCategroyView, &CategoryTree::listRequested, this, &frmMain::showListAndMenus);
    connect(tvCategroyView, &CategoryTree::listRefillRequested, this, &frmMain::mShowListView);
    connect(tvCategroyView, &CategoryTree::statusMessage, this, &frmMain::setStatus);
    new CategoryEditor(tvCategroyView);
    m_clipboard = new ListClipboard(lvListView, this);
    connect(m_clipboard, &ListClipboard::listRefillRequested, this, &frmMain::mShowListView);
    connect(m_clipboard, &ListClipboard::treesMayBeStale, this, [this] {
        tvCategroyView->refreshIfChangedElsewhere();
        tvTemplateView->refreshIfChangedElsewhere();
    });
    connect(tvTemplateView, &TemplateTree::listRequested, this, &frmMain::showListAndMenus);
    connect(tvTemplateView, &TemplateTree::editorRequested, this, &frmMain::mShowTemplateEditor);
    connect(tvTemplateView, &TemplateTree::sortRequested, this, &frmMain::setTemplateSort);
    connect(tvTemplateView, &TemplateTree::statusMessage, this, &frmMain::setStatus);
    connect(fraSearch, &SearchBar::statusMessage, this, &frmMain::setStatus);
    connect(fraSearch, &SearchBar::searchStarted, this,
            [this] { tvCategroyView->mintCategoryIndex = 1; });
    connect(fraSearch, &SearchBar::listRequested, this, &frmMain::mShowListView);

    m_legacyImport = new LegacyImportCommand(this);
    m_printPictures = new PrintPicturesCommand(this);
    m_exchange = new ExchangeCommands(this);
    // The watch and the keeper are only created here. Load starts both, and connectionLost and
    // connectionRestored stop and restart the watch.
    m_changeWatch = new ChangeWatch(this);
    connect(m_changeWatch, &ChangeWatch::changedElsewhere, this, &frmMain::refreshChangedElsewhere);
    m_keeper = new ConnectionKeeper(this);
    connect(m_keeper, &ConnectionKeeper::lost, this, &frmMain::connectionLost);
    connect(m_keeper, &ConnectionKeeper::restored, this, &frmMain::connectionRestored);
    wireCommands();

    setMinimumWidth(PaneLayout::kMinWidth);
    // This is the size of a normal window; Load maximizes it before it is shown.
    resize(1000, 700);
}

frmMain::~frmMain()
{
    // The three command objects are deleted in this destructor body, before the base class
    // destructors take down the child widgets.
    delete m_legacyImport;
    delete m_printPictures;
    delete m_exchange;
}

// Called once, at the end of the constructor; connecting again would run each command twice per
// trigger.
void frmMain::wireCommands()
{
    // Until the first mSetEditMenus.
    for (QAction *a : {mnuCut, mnuCopy, mnuPaste, mnuDelete, mnuSelectAll})
        a->setEnabled(false);

    connect(mnuFileClose, &QAction::triggered, this, &frmMain::mConfirmExit);
    connect(tlbExit, &QAction::triggered, this, &frmMain::mConfirmExit);
    connect(mnuShowAll, &QAction::triggered, this, [this] { mShowAll(false); });
    connect(tlbShowAll, &QAction::triggered, this, [this] { mShowAll(true); });
    connect(mnuRefresh, &QAction::triggered, this, &frmMain::mRefresh);
    connect(mnuSortTemplate, &QAction::triggered, this, [this] { setTemplateSort(true); });
    connect(mnuSortCompany, &QAction::triggered, this, [this] { setTemplateSort(false); });
    connect(mnuAbout, &QAction::triggered, this, &frmMain::mShowAbout);
    // The check is on the language of the next start: the one chosen, else the one shown.
    const QString next =
        Language::remembered().isEmpty() ? Language::current() : Language::remembered();
    // Example: with nothing remembered and Chinese shown, only the Chinese entry is checked.
    mnuLanguageZh->setChecked(next == QLatin1String(Language::kChinese));
    mnuLanguageEn->setChecked(next == QLatin1String(Language::kEnglish));
    connect(mnuLanguageZh, &QAction::triggered, this,
            [this] { chooseLanguage(QString::fromLatin1(Language::kChinese)); });
    connect(mnuLanguageEn, &QAction::triggered, this,
            [this] { chooseLanguage(QString::fromLatin1(Language::kEnglish)); });
    // The Edit menu and the list's pop-up menu run the same commands.
    const auto wireEdit = [this](QAction *menuEntry, QAction *listEntry,
                                 void (ListClipboard::*command)()) {
        for (QAction *a : {menuEntry, listEntry})
            connect(a, &QAction::triggered, m_clipboard, command);
    };
    wireEdit(mnuCut, lvListView->mnuLvCut, &ListClipboard::cut);
    wireEdit(mnuCopy, lvListView->mnuLvCopy, &ListClipboard::copy);
    wireEdit(mnuPaste, lvListView->mnulvPaste, &ListClipboard::paste);
    wireEdit(mnuDelete, lvListView->mnuLvDelete, &ListClipboard::deleteSelected);
    wireEdit(mnuSelectAll, lvListView->mnuLvSelectAll, &ListClipboard::selectAll);
    for (QAction *a : {mnuPrint, tlbPrintPreview})
        connect(a, &QAction::triggered, this, &frmMain::mPrintPreview);
    for (QAction *a : {mnuAddTemplate, tlbAddTemplate})
        connect(a, &QAction::triggered, this, [this] {
            // Set to zero before opening, so the editor makes a new template rather than opening
            // the last one chosen.
            mMain::glngTemplateId = 0;
            mShowTemplateEditor();
        });
    // The record form opens on glngItemId as it stands: the double-clicked item, or all items.
    const auto showItems = [this] { frmItems::showForm(this); };
    for (QAction *a : {mnuItemByDetails, tlbItemEdit, tlbItemByDetails})
        connect(a, &QAction::triggered, this, showItems);
    // A double-click in the list opens the same record form as the menu and tool-bar entries.
    connect(lvListView, &ItemList::itemOpenRequested, this, showItems);
    for (QAction *a : {mnuItemByTable, tlbItemByTable})
        connect(a, &QAction::triggered, this, [this] { frmItem::showForm(this); });
    for (QAction *a : {mnuClientEdit, tlbClientEdit})
        connect(a, &QAction::triggered, this, [this] { frmClient::showForm(this); });
    // mnuHelpObj and tlbHelp stay without a command: there are no help topics.
    connect(mnuTeamCatalogue, &QAction::triggered, this, &frmMain::chooseTeamCatalogue);
    connect(mnuImportLegacy, &QAction::triggered, this, [this] {
        const LegacyImport::Result result = m_legacyImport->run();
        // Only Imported and Cancelled outcomes write to the status bar; any other outcome leaves
        // it as it was.
        if (result.outcome == LegacyImport::Outcome::Imported)
            setStatus(tr("Imported into %1.").arg(QDir::toNativeSeparators(result.summary.target)));
        else if (result.outcome == LegacyImport::Outcome::Cancelled)
            setStatus(result.message);
    });
    // An empty status leaves the previous message in place.
    const auto sayDone = [this](const QString &status) {
        if (!status.isEmpty())
            setStatus(status);
    };
    for (QAction *a : {mnuExportItems, lvListView->mnuLvExport})
        connect(a, &QAction::triggered, this, [this, sayDone] {
            // The export takes the list's current definition: its statement, its owner and
            // mMain::listedNodeId(QLatin1Char('T')).
            sayDone(m_exchange->exportItems(mMain::gstrListSql, mMain::gstrListOwner,
                                            mMain::listedNodeId(QLatin1Char('T'))));
        });
    connect(mnuExportClients, &QAction::triggered, this,
            [this, sayDone] { sayDone(m_exchange->exportClients()); });
    // What an import made is shown at once: new categories in the tree, new items in the list.
    const auto afterImport = [this, sayDone](const QString &status, bool changed) {
        if (changed) {
            showTreeView();
            mShowListView();
        }
        sayDone(status);
    };
    connect(mnuImportItems, &QAction::triggered, this, [this, afterImport] {
        bool changed = false;
        // importItems reports through changed whether the tree and the list need rebuilding.
        const QString status = m_exchange->importItems(&changed);
        afterImport(status, changed);
    });
    connect(mnuBackup, &QAction::triggered, this,
            [this, sayDone] { sayDone(m_exchange->backup()); });
    connect(mnuCopyToTeam, &QAction::triggered, this,
            [this, sayDone] { sayDone(TeamCopyCommands(this).copyTo()); });
    connect(mnuCopyFromTeam, &QAction::triggered, this,
            [this, sayDone] { sayDone(TeamCopyCommands(this).copyFrom()); });
    connect(mnuRestore, &QAction::triggered, this, [this, sayDone] {
        bool replaced = false;
        const QString status = m_exchange->restore(&replaced);
        // A restore that replaced the catalogue rebuilds the category tree, the template tree, the
        // list and the edit entries, in that order.
        if (replaced) {
            showTreeView();
            showTemplateView();
            mShowListView();
            mSetEditMenus();
        }
        sayDone(status);
    });
    connect(mnuMakePrintPictures, &QAction::triggered, this, [this] {
        const std::optional<PrintPictures::Summary> summary = m_printPictures->run();
        // When run gives no summary, nothing is refreshed or said.
        if (!summary)
            return;
        // The list shows the new small thumbnails; the summary goes to the status bar after it.
        if (summary->made > 0)
            mShowListView();
        // Example: made 3 of 10 items gives "Print pictures made for 3 of 10 items.".
        setStatus(QStringLiteral("Print pictures made for %1 of %2 items.")
                      .arg(summary->made)
                      .arg(summary->items));
    });

    // The platform's standard refresh key.
    mnuRefresh->setShortcut(QKeySequence::Refresh);
    // Keyboard access: F10 opens the menu bar (the captions carry no mnemonics), Ctrl+F goes to
    // the keywords.
    auto *menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this,
            [this] { menuBar()->setActiveAction(mnuFile->menuAction()); });
    auto *findKey = new QShortcut(QKeySequence::Find, this);
    connect(findKey, &QShortcut::activated, this, [this] {
        fraSearch->txtKeyWords->setFocus(Qt::ShortcutFocusReason);
        // Selecting the old keywords means the next typing replaces them.
        fraSearch->txtKeyWords->selectAll();
    });
}

// The title and the status bar show the catalogue's name first. The combos and trees are filled
// before mSetEditMenus reads the list state, and the watch and keeper start only once the views
// they refresh exist.
void frmMain::Load()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    const QString catalogue = Database::shownName();
    setWindowTitle(QStringLiteral("KELSAR - ") + catalogue);
    m_catalogueName->setText(catalogue);
    mLoadFieldCombo();
    showCategories();
    showTemplateView();
    mSetEditMenus();
    m_changeWatch->start(); // a team catalogue: the other desks' changes show here too
    m_keeper->start();
    // Said once, before the first save would find it out.
    const QString readOnly = Database::writeProblem();
    if (!readOnly.isEmpty())
        setStatus(readOnly);
}

void frmMain::refreshChangedElsewhere(ChangeWatch::Kinds kinds)
{
    // Kinds accumulate across deferrals, so a retry called with no kinds still refreshes what
    // earlier notices asked for.
    m_staleKinds |= kinds;
    // Nothing is redrawn under the user's hands: a press, a drag, a menu, a dialog (which may
    // hold on to a node) or a long piece of work finishes first.
    if (QApplication::mouseButtons() != Qt::NoButton || QApplication::activeModalWidget() ||
        QApplication::activePopupWidget() || !isEnabled() ||
        QThread::currentThread()->loopLevel() > 1) {
        // The check is retried every 300 ms until the user is idle. When several retries are
        // pending, the first idle one takes and clears m_staleKinds, and the later ones find
        // nothing to do. A loop level above 1 means a nested event loop, such as a modal dialog's,
        // is running.
        QTimer::singleShot(300, this, [this] { refreshChangedElsewhere({}); });
        return;
    }
    const ChangeWatch::Kinds stale = m_staleKinds;
    // Cleared before the refreshes, so a notice arriving later starts a fresh set.
    m_staleKinds = {};
    if (stale & ChangeWatch::Categories) {
        tvCategroyView->refreshFromCatalogue();
        const QString chosen = fraSearch->CboSubcat->currentText();
        QString error;
        fraSearch->mLoadCategoryCombo(&error);
        // The chosen category is found again by its text after the refill. If it was deleted or
        // renamed elsewhere, findText gives -1 and the combo keeps what the refill selected.
        const int again = fraSearch->CboSubcat->findText(chosen);
        if (again >= 0)
            fraSearch->CboSubcat->setCurrentIndex(again);
    }
    if (stale & ChangeWatch::Templates)
        tvTemplateView->refreshFromCatalogue();
    // A category's list lists its subcategories' items too; a template's, its placements.
    if ((stale & (ChangeWatch::Items | ChangeWatch::Categories)) && !mMain::gstrListSql.isEmpty()) {
        QString error;
        lvListView->refillKeepingView(&error);
        mSetEditMenus();
    }
}

void frmMain::connectionLost()
{
    // While the watch is stopped, no change notices arrive. connectionRestored makes up for this
    // by refreshing all views.
    m_changeWatch->stop();
    // The label keeps the catalogue's name and adds a note that the connection is cut;
    // catalogueText returns this text.
    m_catalogueName->setText(tr("%1 (连接已断开)").arg(Database::shownName()));
    const QString text = tr("与团队目录的连接断开了。屏幕上的内容保留；连接恢复之前无法保存更改。");
    setStatus(text);
    Prompts::warning(this, text);
}

void frmMain::connectionRestored()
{
    m_catalogueName->setText(Database::shownName());
    m_changeWatch->start();
    // What other desks changed meanwhile was not heard.
    refreshChangedElsewhere(ChangeWatch::Categories | ChangeWatch::Items | ChangeWatch::Templates |
                            ChangeWatch::Clients);
    setStatus(tr("与团队目录的连接恢复了。"));
}

void frmMain::chooseTeamCatalogue()
{
    // A file choice only takes effect at the next start. A server can also be opened now in a
    // second process of this program, started detached so it runs on its own.
    frmTeamCatalogue choice(this);
    if (Modal::exec(&choice) != QDialog::Accepted)
        return;
    if (choice.usesFile()) {
        Prompts::instance().message(this, tr("下次启动时 KELSAR 打开本机的目录文件。"),
                                    Prompts::applicationTitle(), QMessageBox::Ok,
                                    QMessageBox::Information);
        return;
    }
    const ServerAddress address = choice.address();
    if (!Prompts::confirm(
            this,
            tr("下次启动时 KELSAR 打开团队目录 %1。现在就在新窗口中打开它吗?").arg(address.shown()),
            tr("团队目录")))
        return;
    // A password typed in the dialog goes to the new window through libpq's own variable,
    // in memory: it is never written anywhere.
    QProcess window;
    window.setProgram(QCoreApplication::applicationFilePath());
    window.setArguments({QStringLiteral("--database"), address.url()});
    // Without a typed password, no environment is set, so the new process inherits this one's
    // environment unchanged.
    if (!address.password.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PGPASSWORD"), address.password);
        window.setProcessEnvironment(environment);
    }
    // If the start fails, the choice for the next start still stands; only this error is shown.
    if (!window.startDetached())
        Prompts::error(this, tr("KELSAR could not be started again on the team catalogue."));
}

void frmMain::showTreeView()
{
    tvCategroyView->showTreeView();
}

void frmMain::showTemplateView()
{
    tvTemplateView->showTemplateView();
}

void frmMain::mShowTemplateEditor()
{
    // The QPointer becomes null once the editor is deleted, so the next call makes a new editor; a
    // kept editor is shown again.
    if (!m_templateEditor)
        m_templateEditor = new frmTemplate(this);
    // The callbacks are set again on every showing. Through them the editor gets the selected
    // template node's text (empty when none is selected), opens a preview for a template id, and
    // reads the ids the list shows.
    m_templateEditor->selectedTreeText = [this] {
        const QTreeWidgetItem *node = tvTemplateView->selectedNode();
        return node ? node->text(0) : QString();
    };
    m_templateEditor->openPreview = [this](qint32 templateId) {
        frmPreview::showPreview(this, PrintRequest::forTemplate(templateId));
    };
    m_templateEditor->listedItemIds = [this] { return lvListView->entryIds(); };
    Modal::exec(m_templateEditor);
    // Back in the main window: what the editor stored shows at once.
    Activate();
}

void frmMain::mLoadFieldCombo()
{
    fraSearch->mLoadFieldCombo();
}

// The category tree and the search bar's categories from one read of the categories.
void frmMain::showCategories()
{
    QVector<CategoryStore::CategoryRow> rows;
    QString error;
    // A failed read gives the search bar no categories. The error box comes after both widgets are
    // filled.
    const bool read = CategoryStore::readCategories(&rows, &error);
    fraSearch->fillCategoryCombo(read ? rows : QVector<CategoryStore::CategoryRow>());
    tvCategroyView->showTreeView(rows);
    if (!read)
        Prompts::error(this, tr("The categories could not be read. ") + error);
}

void frmMain::mShowListView()
{
    QString error;
    // The list pane reads the list globals itself; this wrapper only turns a failure into an error
    // box.
    if (!lvListView->mShowListView(&error))
        Prompts::error(this, tr("The list could not be filled. ") + error);
}

void frmMain::showListAndMenus()
{
    mShowListView();
    mSetEditMenus();
}

void frmMain::mSetEditMenus()
{
    // Paste is offered for the node whose contents are listed: the one a paste goes to.
    const bool templateList = mMain::gstrListOwner == mMain::kOwnerTemplate;
    // gstrListKey goes to the template argument when a template is listed, and to the category
    // argument otherwise. The other argument is empty.
    const EditMenuState state =
        editMenuState(lvListView->hasEntries(), mMain::GetClipboardSort(), mMain::gstrListOwner,
                      templateList ? QString() : mMain::gstrListKey,
                      templateList ? mMain::gstrListKey : QString());
    // Cut, copy, delete and select all follow state.edit in both menus; paste alone follows
    // state.paste.
    for (QAction *a : {lvListView->mnuLvCut, lvListView->mnuLvCopy, lvListView->mnuLvDelete,
                       lvListView->mnuLvSelectAll, mnuCut, mnuCopy, mnuDelete, mnuSelectAll})
        a->setEnabled(state.edit);
    lvListView->mnulvPaste->setEnabled(state.paste);
    mnuPaste->setEnabled(state.paste);
}

void frmMain::mConfirmExit()
{
    if (Prompts::confirm(this, tr("You sure exit?"), tr("Warning!")))
        close();
}

void frmMain::mShowAll(bool fromToolbar)
{
    // The list becomes all items, owned by categories. The edit entries are recomputed even when
    // the fill fails.
    mMain::gstrListSql = ListStatements::allItems();
    mMain::gstrListOwner = mMain::kOwnerCategory;
    mMain::gstrListKey.clear(); // every category: no node to paste into
    QString error;
    if (!lvListView->mShowListView(&error)) {
        const QString text = tr("The list could not be filled. ") + error;
        // The tool bar never stops for a message box; the status bar still tells what failed.
        if (fromToolbar)
            setStatus(text);
        else
            Prompts::error(this, text);
    }
    mSetEditMenus();
}

void frmMain::mRefresh()
{
    mLoadFieldCombo();
    showCategories();
    showTemplateView();
    // The list keeps its entries but lists nothing now: no node to paste into either.
    mMain::gstrListSql.clear();
    mMain::gstrListKey.clear();
}

void frmMain::chooseLanguage(const QString &code)
{
    Language::remember(code);
    // Said only when the next start will look different from this one.
    if (code != Language::current())
        Prompts::instance().message(this, tr("界面语言将在下次启动时更改。"),
                                    Prompts::applicationTitle(), QMessageBox::Ok,
                                    QMessageBox::Information);
}

void frmMain::mShowAbout()
{
    frmAbout about(this);
    Modal::exec(&about);
}

void frmMain::setTemplateSort(bool byStyle)
{
    // mnuSortTemplate passes true and mnuSortCompany false. The tree is rebuilt in the new order
    // before the check marks change.
    mMain::gintTemplateSort = byStyle;
    showTemplateView();
    // The View menu and the tree's menu show the same order.
    for (QAction *a : {mnuSortTemplate, tvTemplateView->mnuTvtSortTemplate})
        a->setChecked(byStyle);
    for (QAction *a : {mnuSortCompany, tvTemplateView->mnuTvtSortCompany})
        a->setChecked(!byStyle);
}

int frmMain::paneTop() const
{
    // Example: a title at y 3 with height 22 has bottom 24, because QRect::bottom is y + height -
    // 1, so the panes start at 25 + kGap.
    return lblTitle->geometry().bottom() + 1 + PaneLayout::kGap;
}

int frmMain::availableHeight() const
{
    return PaneLayout::availableHeight(m_paneArea->height(), paneTop());
}

void frmMain::SizeControls(int x, int y)
{
    // PaneLayout::place computes every rectangle from the window width, the available height, the
    // top and the two handle positions. The visible bars are then moved to exactly x and y, each
    // keeping its other coordinate.
    const PaneLayout::Panes p = PaneLayout::place(PaneLayout::windowWidth(m_paneArea->width()),
                                                  availableHeight(), paneTop(), x, y);
    placeWidget(tvCategroyView, p.categoryTree);
    placeWidget(tvTemplateView, p.templateTree);
    placeWidget(lvListView, p.list);
    placeWidget(imgSplitter1, p.verticalHandle);
    placeWidget(imgSplitter2, p.horizontalHandle);
    lblTitle->resize(qMax(0, p.titleWidth), lblTitle->height());
    picSplitter1->move(x, picSplitter1->y());
    picSplitter2->move(picSplitter2->x(), y);
    // The invisible handles lie over the panes' edges.
    imgSplitter1->raise();
    imgSplitter2->raise();
}

void frmMain::paneAreaResized()
{
    // A resize keeps the left column's width (the vertical handle's x), but the trees' boundary
    // goes back to its default distance below the top.
    SizeControls(imgSplitter1->x(), paneTop() + PaneLayout::kFirstCategoryHeight);
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // Minimized, maximized and full-screen sizes come from the system and are left alone. A resize
    // to the enforced size calls this again, which then finds nothing to change.
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QSize wanted = PaneLayout::enforceMinimum(size());
    if (wanted != size())
        resize(wanted);
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_paneArea && event->type() == QEvent::Resize)
        paneAreaResized();
    // The event is only observed here, never consumed; the pane area still handles its resize
    // itself.
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::mPrintPreview()
{
    // This covers both cases: no list defined, or a defined list with no entries.
    if (mMain::gstrListSql.isEmpty() || lvListView->entryCount() == 0) {
        setStatus(tr("View not data,cannot print!"));
        return;
    }
    if (mMain::gstrListOwner == mMain::kOwnerTemplate) {
        // A template's list goes straight to the preview for glngTemplateId, without the options
        // dialog.
        frmPreview::showPreview(this, PrintRequest::forTemplate(mMain::glngTemplateId));
        return;
    }
    // Made once and kept hidden between showings, so it remembers the option and the title.
    if (!m_previewOption) {
        m_previewOption = new frmPreviewOption(this);
        m_previewOption->openTemplateEditor = [this] { mShowTemplateEditor(); };
    }
    Modal::exec(m_previewOption);
}

void frmMain::setStatus(const QString &text)
{
    m_statusPanel1->setText(text);
}

QString frmMain::catalogueText() const
{
    return m_catalogueName->text();
}

QString frmMain::statusText() const
{
    return m_statusPanel1->text();
}

void frmMain::Activate()
{
    // Each flag is cleared before its refresh, so one request causes one rebuild. The template
    // tree comes before the list.
    if (mMain::gblnRefreshTemplateView) {
        mMain::gblnRefreshTemplateView = false;
        showTemplateView();
    }
    if (mMain::gblnRefreshListView) {
        mMain::gblnRefreshListView = false;
        mShowListView();
    }
}

void frmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Only activation gained counts; losing activation also sends ActivationChange, but then
    // isActiveWindow is false.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Activate();
}

// Closing the main window ends the program at once; nothing is asked and every other window
// goes with it.
void frmMain::closeEvent(QCloseEvent *event)
{
    event->accept();
    // mConfirmExit asks before closing, but a close from the window frame reaches here without a
    // question.
    QApplication::closeAllWindows();
    QApplication::quit();
}
