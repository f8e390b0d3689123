#pragma once

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class QToolButton;
class QWidget;

// The main window's menu bar and tool bar: every entry under its own name, with its caption,
// order, separators, tool tip and check mark. Building wires nothing; the window connects the
// commands it has.
struct MainMenus {
    QMenu *mnuFile = nullptr;
    QAction *mnuPrint = nullptr;
    QAction *mnuFileClose = nullptr;

    QMenu *mnuEdit = nullptr;
    QAction *mnuCut = nullptr;
    QAction *mnuCopy = nullptr;
    QAction *mnuPaste = nullptr;
    QAction *mnuDelete = nullptr;
    QAction *mnuSelectAll = nullptr;

    QMenu *mnuView = nullptr;
    QAction *mnuShowAll = nullptr;
    QAction *mnuRefresh = nullptr;
    QMenu *mnuSort = nullptr;
    QAction *mnuSortTemplate = nullptr;
    QAction *mnuSortCompany = nullptr;

    QMenu *mnuData = nullptr;
    QMenu *mnuItem = nullptr;
    QAction *mnuItemByTable = nullptr;
    QAction *mnuItemByDetails = nullptr;
    QAction *mnuClientEdit = nullptr;
    QAction *mnuAddTemplate = nullptr;
    QAction *mnuImportLegacy = nullptr;
    QAction *mnuTeamCatalogue = nullptr;
    QAction *mnuCopyToTeam = nullptr;
    QAction *mnuCopyFromTeam = nullptr;
    QAction *mnuMakePrintPictures = nullptr;
    QAction *mnuExportItems = nullptr;
    QAction *mnuExportClients = nullptr;
    QAction *mnuImportItems = nullptr;
    QAction *mnuImportPictures = nullptr;
    QAction *mnuBackup = nullptr;
    QAction *mnuRestore = nullptr;

    QMenu *mnuHelp = nullptr;
    QAction *mnuHelpObj = nullptr;
    QAction *mnuAbout = nullptr;
    QMenu *mnuLanguage = nullptr; // "Language / 语言": the language of the next start
    QAction *mnuLanguageZh = nullptr;
    QAction *mnuLanguageEn = nullptr;

    QToolBar *tbToolBar = nullptr;
    QAction *tlbClientEdit = nullptr;
    QAction *tlbItemEdit = nullptr; // its button also drops down the two entries below
    QAction *tlbItemByTable = nullptr;
    QAction *tlbItemByDetails = nullptr;
    QAction *tlbAddTemplate = nullptr;
    QAction *tlbPrintPreview = nullptr;
    QAction *tlbShowAll = nullptr;
    QAction *tlbHelp = nullptr;
    QAction *tlbExit = nullptr;

    // Fills the window's menu bar and adds the tool bar, with `searchBar` at its right edge.
    void buildMenus(QMainWindow *window, QWidget *searchBar);
};
