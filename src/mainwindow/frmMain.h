#pragma once

#include "MainMenus.h"
#include "core/ChangeWatch.h"
#include "core/ConnectionKeeper.h"
#include "templates/TemplateTree.h"
#include "ui/DragState.h"

#include <QMainWindow>
#include <QPointer>

class CategoryTree;
class LegacyImportCommand;
class PrintPicturesCommand;
class ExchangeCommands;
class ItemList;
class ListClipboard;
class frmTemplate;
class QLabel;
class SearchBar;
class SplitterHandle;
class frmPreviewOption;

// The hub of the program: the tool bar with the search bar at its right edge, a title strip, the
// category tree above the template tree on the left, the item list on the right and the status
// bar. Each pane handles its own events; the window places them, owns the menus and forwards the
// procedures other windows call. Every menu and tool-bar entry is a public member (MainMenus).
class frmMain : public QMainWindow, public MainMenus
{
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // Fills the window before it is first shown: combos, trees, edit-menu states.
    void Load();

    // Refills the list from gstrListSql / gstrListOwner; a failing query is reported.
    void mShowListView();
    void showTreeView();
    // Rebuilds the template tree.
    void showTemplateView();
    // The template editor for glngTemplateId (0: a new template), modal; kept hidden between
    // showings until its close box discards it.
    void mShowTemplateEditor();
    void mLoadFieldCombo();
    void showCategories();
    // Enables the edit entries of the Edit menu and of the list's menu for the list as it is now
    // and the application's clipboard.
    void mSetEditMenus();
    // "You sure exit?"; on Yes the window closes, which ends the program.
    void mConfirmExit();

    // Show All: every item in the list. Errors are reported unless the tool bar asked.
    void mShowAll(bool fromToolbar = false);
    // Reloads the combos and both trees; the next fill without a tree press lists nothing.
    void mRefresh();
    void mShowAbout();
    // "Language / 语言": keeps the language for the next start; the windows keep theirs.
    void chooseLanguage(const QString &code);
    // The print preview of the list: a template's list directly, a category or search list
    // through the preview options; an empty list only says so in the status bar.
    void mPrintPreview();
    frmPreviewOption *previewOption() const { return m_previewOption; }
    // "导入旧版目录..": the earlier version's catalogue into a new one.
    LegacyImportCommand *legacyImport() const { return m_legacyImport; }
    PrintPicturesCommand *printPictures() const { return m_printPictures; }

    // Places every pane for the left column's width x and the trees' boundary y (pixels in the
    // pane area).
    void SizeControls(int x, int y);
    int paneTop() const;         // the common top of the three panes
    int availableHeight() const; // h: how far the panes reach below their top

    QString statusText() const; // status panel 1
    // The catalogue's name in the status bar, and whether its connection is lost.
    QString catalogueText() const;
    ConnectionKeeper *connectionKeeper() const { return m_keeper; }

    // The window is active again: rebuild the template tree, then refill the list, as the
    // windows closed meanwhile asked.
    void Activate();

    CategoryTree *tvCategroyView;
    TemplateTree *tvTemplateView;
    ItemList *lvListView;
    QLabel *lblTitle;
    SearchBar *fraSearch;
    SplitterHandle *imgSplitter1; // vertical, between the left column and the list
    SplitterHandle *imgSplitter2; // horizontal, between the two trees
    QWidget *picSplitter1;
    QWidget *picSplitter2;

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paneAreaResized();
    void showListAndMenus();
    void setStatus(const QString &text);
    void wireCommands();
    void setTemplateSort(bool byStyle);
    // Another desk changed the team catalogue: the trees, the search bar's categories and the
    // list show it, each keeping its selection and scroll position.
    void refreshChangedElsewhere(ChangeWatch::Kinds kinds);
    // The team catalogue's connection broke: said once; what is on screen stays.
    void connectionLost();
    // It is back: other desks are heard again and every view is read once more.
    void connectionRestored();
    // "团队目录..": chooses the team catalogue for the next start, and may open it now.
    void chooseTeamCatalogue();

    DragState m_dragState;
    ListClipboard *m_clipboard;
    QPointer<frmTemplate> m_templateEditor;
    QWidget *m_paneArea;
    QLabel *m_statusPanel1;
    QLabel *m_catalogueName;
    frmPreviewOption *m_previewOption = nullptr;
    LegacyImportCommand *m_legacyImport;
    PrintPicturesCommand *m_printPictures;
    ExchangeCommands *m_exchange;
    ChangeWatch *m_changeWatch;
    ConnectionKeeper *m_keeper;
    ChangeWatch::Kinds m_staleKinds;
};
