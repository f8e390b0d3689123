#include "frmMain.h"

#include "CategoryTree.h"
#include "Globals.h"
#include "ItemList.h"
#include "KeyedTree.h"
#include "Prompts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

frmMain::frmMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("KELSAR"));

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);

    lblTitle = new QLabel(central);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setFrameShape(QFrame::Box);
    lblTitle->setFixedHeight(22);
    layout->addWidget(lblTitle);

    tvCategroyView = new CategoryTree(&m_dragState, central);
    tvTemplateView = new KeyedTree(central);
    tvTemplateView->setObjectName(QStringLiteral("tvTemplateView"));
    lvListView = new ItemList(&m_dragState, central);

    m_leftSplitter = new QSplitter(Qt::Vertical, central);
    m_leftSplitter->addWidget(tvCategroyView);
    m_leftSplitter->addWidget(tvTemplateView);
    m_mainSplitter = new QSplitter(Qt::Horizontal, central);
    m_mainSplitter->addWidget(m_leftSplitter);
    m_mainSplitter->addWidget(lvListView);
    m_mainSplitter->setStretchFactor(1, 1);
    m_mainSplitter->setSizes({200, 800});
    layout->addWidget(m_mainSplitter, 1);
    setCentralWidget(central);

    m_statusPanel1 = new QLabel(QStringLiteral("state"), this);
    m_statusPanel1->setObjectName(QStringLiteral("sbStatusBarPanel1"));
    statusBar()->setObjectName(QStringLiteral("sbStatusBar"));
    statusBar()->addWidget(m_statusPanel1, 1);

    connect(lvListView, &ItemList::statusMessage, m_statusPanel1, &QLabel::setText);
    connect(tvCategroyView, &CategoryTree::listRequested, this, &frmMain::showListAndMenus);

    resize(1000, 700);
    setMinimumSize(667, 400);
}

void frmMain::Load()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    showTreeView();
}

void frmMain::showTreeView()
{
    tvCategroyView->showTreeView();
}

void frmMain::mShowListView()
{
    QString error;
    if (!lvListView->mShowListView(&error))
        Prompts::error(this, QStringLiteral("The list could not be filled: ") + error);
}

void frmMain::showListAndMenus()
{
    mShowListView();
}

QString frmMain::statusText() const
{
    return m_statusPanel1->text();
}

void frmMain::Activate()
{
    if (mMain::gblnRefreshListView) {
        mMain::gblnRefreshListView = false;
        mShowListView();
    }
}

void frmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Activate();
}

// Closing the main window ends the program at once; nothing is asked and every other window
// goes with it.
void frmMain::closeEvent(QCloseEvent *event)
{
    event->accept();
    QApplication::closeAllWindows();
    QApplication::quit();
}
