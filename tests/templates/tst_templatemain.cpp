/*
 * Checks the template tree and editor as frmMain offers them: both sort menus, the main window's
 * and the tree's, switch the tree's order and keep each other's check marks in step, and adding a
 * template from the menu runs the editor through the Modal hook, stores the row and rebuilds the
 * tree. Each case loads a fresh main window on its own CatalogueFixture.
 */
#include "browser/ItemList.h"
#include "core/Globals.h"
#include "mainwindow/frmMain.h"
#include "support/CatalogueFixture.h"
#include "support/ScriptedPrompts.h"
#include "templates/TemplateTree.h"
#include "templates/frmTemplate.h"
#include "ui/Modal.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The template tree and the template editor as the main window offers them.
class tst_TemplateMain : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // An empty hook is installed after every case, so a lambda holding a finished case's locals is
    // never called again.
    void cleanup() { Modal::install({}); }
    void ordersKeepBothMenusInStep();
    void addTemplateStoresAndRebuildsTree();
};

void tst_TemplateMain::ordersKeepBothMenusInStep()
{
    CatalogueFixture f;
    f.addTemplate(f.addClient(QStringLiteral("Acme")), 1, QStringLiteral("T"));
    frmMain main;
    main.Load();
    TemplateTree *tree = main.tvTemplateView;
    // In template order the root holds four style groups.
    QCOMPARE(tree->node(1)->childCount(), 4);

    tree->mnuTvtSortCompany->trigger();
    QVERIFY(!mMain::gintTemplateSort);
    // In company order the root holds one group for each client; the catalogue has one.
    QCOMPARE(tree->node(1)->childCount(), 1);
    for (QAction *a : {main.mnuSortCompany, tree->mnuTvtSortCompany})
        QVERIFY(a->isChecked());
    for (QAction *a : {main.mnuSortTemplate, tree->mnuTvtSortTemplate})
        QVERIFY(!a->isChecked());

    main.mnuSortTemplate->trigger();
    QVERIFY(mMain::gintTemplateSort);
    QCOMPARE(tree->node(1)->childCount(), 4);
    for (QAction *a : {main.mnuSortTemplate, tree->mnuTvtSortTemplate})
        QVERIFY(a->isChecked());
    for (QAction *a : {main.mnuSortCompany, tree->mnuTvtSortCompany})
        QVERIFY(!a->isChecked());
}

void tst_TemplateMain::addTemplateStoresAndRebuildsTree()
{
    CatalogueFixture f;
    ScriptedPrompts prompts;
    frmMain main;
    main.Load();
    TemplateTree *tree = main.tvTemplateView;
    // With the S2 group selected, a new template starts on style 2, as the checks below show.
    tree->selectNode(tree->nodeByKey(QStringLiteral("S2"))); // 大图片
    QPointer<frmTemplate> seen;
    // The hook stands in for running the dialog: it shows the editor, types a title, clicks save
    // and exit, and reports Accepted.
    Modal::install([&seen](QDialog *dialog) {
        auto *editor = qobject_cast<frmTemplate *>(dialog);
        seen = editor;
        editor->show();
        editor->txtTitle->setText(QStringLiteral("Made from the menu"));
        editor->cmdSaveExit->click();
        return int(QDialog::Accepted);
    });
    main.mnuAddTemplate->trigger();
    QVERIFY(seen);
    QCOMPARE(seen->selectedStyle(), 2);
    // One row with style 2 was stored.
    QCOMPARE(f.count("tblTemplate", "tpl_templateid=2"), 1);
    QVERIFY(!mMain::gblnRefreshTemplateView); // honoured on the way back
    QCOMPARE(tree->nodeByKey(QStringLiteral("S2"))->childCount(), 1);
    QCOMPARE(tree->nodeByKey(QStringLiteral("S2"))->child(0)->text(0),
             QStringLiteral("Nothing (2026-03-14)"));

    // The same dialog serves the tool button.
    QPointer<frmTemplate> first = seen;
    main.tlbAddTemplate->trigger();
    // The tool button opens the very same editor object.
    QCOMPARE(seen, first);
}

QTEST_MAIN(tst_TemplateMain)
#include "tst_templatemain.moc"
