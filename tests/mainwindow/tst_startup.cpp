/*
 * Checks the main window's start-up path. The splash and about boxes show fixed texts and sizes,
 * and Load fills the category tree from a CatalogueFixture while leaving the item list empty.
 * Activating the window refills the list when the static mMain globals ask for it, and a failing
 * list query is reported as a prompt. The tests talk to the window through those globals
 * (gstrListSql, gstrListOwner, gblnRefreshListView), which must be set before the window acts on
 * them.
 */
#include "browser/CategoryTree.h"
#include "browser/ItemList.h"
#include "core/Globals.h"
#include "mainwindow/frmAbout.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmSplash.h"
#include "support/CatalogueFixture.h"
#include "support/ScriptedPrompts.h"

#include <QLabel>
#include <QtTest>

class tst_Startup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void splashAndAboutTexts();
    void loadShowsTreeAndEmptyList();
    void activationRefillsListWhenAsked();
    void failingListQueryIsReported();
};

void tst_Startup::splashAndAboutTexts()
{
    frmSplash splash;
    QCOMPARE(splash.versionLine(), QStringLiteral("版本 1.0.0"));
    QCOMPARE(splash.size(), QSize(504, 316));
#ifndef Q_OS_WIN
    QVERIFY(!frmSplash::platformLine().contains(QStringLiteral("Windows")));
#endif
    QVERIFY(!frmSplash::platformLine().isEmpty());

    frmAbout about;
    QCOMPARE(about.windowTitle(), QStringLiteral("关于"));
    QCOMPARE(about.lblVersion->text(), QStringLiteral("Edition1.0.0"));
    QCOMPARE(about.size(), QSize(397, 298));
}

void tst_Startup::loadShowsTreeAndEmptyList()
{
    CatalogueFixture f;
    // The id returned by the inner call is the parent of A1, so A1 sits one level below A.
    f.addCategory(f.addCategory(1, QStringLiteral("A")), QStringLiteral("A1"));
    frmMain w;
    w.Load();
    QCOMPARE(w.tvCategroyView->nodeCount(), 3);
    QVERIFY(w.tvCategroyView->node(1)->isExpanded());
    QCOMPARE(w.lvListView->entryCount(), 0);
    QCOMPARE(w.statusText(), QStringLiteral("state"));
    QVERIFY(w.windowState() & Qt::WindowMaximized);
}

void tst_Startup::activationRefillsListWhenAsked()
{
    CatalogueFixture f;
    const qint32 cat = f.addCategory(1, QStringLiteral("A"));
    f.addItem(cat, QStringLiteral("bolt"));
    frmMain w;
    w.Load();
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    // Another window changed the catalogue and asked for a refill on the way out.
    mMain::gstrListSql = QStringLiteral("select * from tblitem");
    mMain::gstrListOwner = QStringLiteral("Categroy");
    mMain::gblnRefreshListView = true;
    QWidget other;
    other.show();
    other.activateWindow();
    // Another window must take the focus first, because activating a window that is already active
    // would bring no new activation and no refill.
    QVERIFY(QTest::qWaitForWindowActive(&other));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The refill can come after further event processing, so the count is polled rather than read
    // once.
    QTRY_COMPARE(w.lvListView->entryCount(), 1);
    // The flag is cleared by the refill itself, so the next activation does not query again.
    QVERIFY(!mMain::gblnRefreshListView);
    QCOMPARE(w.statusText(), QStringLiteral("Current record count:1"));
}

void tst_Startup::failingListQueryIsReported()
{
    CatalogueFixture f;
    ScriptedPrompts prompts;
    frmMain w;
    w.Load();
    mMain::gstrListSql = QStringLiteral("select * from tblNoSuchTable");
    mMain::gstrListOwner = QStringLiteral("Categroy");
    // Runs gstrListSql at once; ScriptedPrompts records the error message instead of showing a
    // box, which is why it can be counted below.
    w.mShowListView();
    QCOMPARE(prompts.asked.size(), 1);
    QVERIFY2(prompts.asked.first().text.contains(QStringLiteral("tblNoSuchTable")),
             qPrintable(prompts.asked.first().text));
    QCOMPARE(prompts.asked.first().title, QStringLiteral("KELSAR"));
    QCOMPARE(w.lvListView->entryCount(), 0);
}

QTEST_MAIN(tst_Startup)
#include "tst_startup.moc"
