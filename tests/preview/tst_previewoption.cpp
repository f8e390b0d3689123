#include "StandInPages.h"
#include "browser/ItemList.h"
#include "core/Globals.h"
#include "mainwindow/frmMain.h"
#include "preview/frmPreview.h"
#include "preview/frmPreviewOption.h"
#include "support/CatalogueFixture.h"
#include "support/ScriptedPrompts.h"
#include "templates/frmTemplate.h"
#include "ui/Modal.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QtTest>

// The road from the main window's print-preview command through the preview options to the
// template editor or the preview.
class tst_PreviewOption : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void printPreviewCommand_data();
    void printPreviewCommand();
    void titleBoxFollowsOption();
    void previewListUnderTitle();
    void saveAsTemplateOpensEditor();
    void savedListIsPreviewedAsTemplate_data();
    void savedListIsPreviewedAsTemplate();
    void escapeOpensNothing();
    void keepsChoiceForNextTime();
    void centredOnTheScreen();
};

namespace
{

// Records the windows opened modally; the options dialog is answered by `answer`.
struct Opened {
    // Object names of the dialogs given to the modal hook, in the order they were opened; tests
    // compare this to the expected chain of windows.
    QStringList windows;
    std::function<void(frmPreviewOption *)> answer;
    std::function<void(frmTemplate *)> editor;
    std::function<void(frmPreview *)> preview;
    // Read straight after the preview is shown, so it holds the print title that was in effect
    // when the run was loaded.
    QString previewTitle;
    Opened()
    {
        // Every branch shows the dialog so that its loading code runs, then calls the callback if
        // one is set. The dialog's own result is returned as the modal answer, so a callback that
        // neither accepts nor rejects leaves whatever result the dialog already holds.
        Modal::install([this](QDialog *dialog) {
            windows << dialog->objectName();
            if (auto *preview = qobject_cast<frmPreview *>(dialog)) {
                preview->show(); // opening loads the run
                previewTitle = mMain::gstrPrintTitle;
                if (this->preview)
                    this->preview(preview);
                // The preview is closed inside the hook, so its close handling has run before the
                // command that opened it goes on. Checks on the hand-over flag made after the
                // trigger depend on this.
                preview->close();
            } else if (auto *templateEditor = qobject_cast<frmTemplate *>(dialog)) {
                templateEditor->show();
                if (editor)
                    editor(templateEditor);
            } else if (auto *options = qobject_cast<frmPreviewOption *>(dialog)) {
                options->show();
                if (answer)
                    answer(options);
            }
            return dialog->result();
        });
    }
    // Removing the hook restores the normal modal runner, so an Opened must outlive every trigger
    // whose windows it is meant to record.
    ~Opened() { Modal::install({}); }
};

struct Catalogue {
    CatalogueFixture fixture;
    ScriptedPrompts prompts;
    StandInPages pages;
    // Filled by the constructor. tpl holds the one placed item and emptyTpl holds none, which is
    // the difference the "empty template" row relies on.
    qint32 pens = 0;
    qint32 tpl = 0;
    qint32 emptyTpl = 0;
    Catalogue()
    {
        pens = fixture.addCategory(1, QStringLiteral("Pens"));
        const qint32 pen = fixture.addItem(pens, QStringLiteral("red pen"));
        tpl = fixture.addTemplate(0, 2, QStringLiteral("Offer"));
        emptyTpl = fixture.addTemplate(0, 2, QStringLiteral("Nothing yet"));
        fixture.placeItem(tpl, pen);
        pages.run.rows = OpenQuery(QStringLiteral("select * from tblItem"));
    }
    void list(frmMain &main, const QString &owner, const QString &sql)
    {
        // Owner and SQL must be set before mShowListView, because it reads them to build the list.
        mMain::gstrListOwner = owner;
        mMain::gstrListSql = sql;
        main.mShowListView();
    }
};

} // namespace

void tst_PreviewOption::cleanup()
{
    // Without this reset, flags such as gblnSaveAsTemplate set in one test would carry into the
    // next.
    mMain::resetGlobals();
}

void tst_PreviewOption::printPreviewCommand_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("sql"); // %1 the template with an item, %2 the empty one, %3 Pens
    QTest::addColumn<bool>("fromToolbar");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QString>("status");

    // tpl.arg("%1") leaves a literal %1 in the text, because template ids are only known after the
    // fixture is built; the test body substitutes them.
    const QString tpl = QStringLiteral("select * from tblTemplateImage where tpi_tplid=%1");
    QTest::newRow("template list") << mMain::kOwnerTemplate << tpl.arg(QStringLiteral("%1"))
                                   << false << QStringList{"frmPreview"} << QString();
    QTest::newRow("template list, tool bar")
        << mMain::kOwnerTemplate << tpl.arg("%1") << true << QStringList{"frmPreview"} << QString();
    QTest::newRow("category list")
        << mMain::kOwnerCategory << QStringLiteral("select * from tblItem where item_catid=%3")
        << false << QStringList{"frmPreviewOption"} << QString();
    // A template with no placed items opens no window and only puts the message on the status bar.
    QTest::newRow("empty template")
        << mMain::kOwnerTemplate << tpl.arg(QStringLiteral("%2")) << false << QStringList()
        << QStringLiteral("View not data,cannot print!");
    QTest::newRow("nothing listed") << mMain::kOwnerCategory << QString() << true << QStringList()
                                    << QStringLiteral("View not data,cannot print!");
}

void tst_PreviewOption::printPreviewCommand()
{
    QFETCH(QString, owner);
    QFETCH(QString, sql);
    QFETCH(bool, fromToolbar);
    QFETCH(QStringList, opened);
    QFETCH(QString, status);

    Catalogue c;
    frmMain main;
    // Each row uses at most one placeholder, so the other two replacements change nothing.
    sql.replace(QStringLiteral("%1"), QString::number(c.tpl))
        .replace(QStringLiteral("%2"), QString::number(c.emptyTpl))
        .replace(QStringLiteral("%3"), QString::number(c.pens));
    c.list(main, owner, sql);
    // The hook is installed after the list is shown, so only windows opened by the command itself
    // are recorded.
    Opened o;
    (fromToolbar ? main.tlbPrintPreview : main.mnuPrint)->trigger();
    QCOMPARE(o.windows, opened);
    // Rows that expect no message leave the status text unchecked.
    if (!status.isEmpty())
        QCOMPARE(main.statusText(), status);
}

void tst_PreviewOption::titleBoxFollowsOption()
{
    frmPreviewOption d;
    QCOMPARE(d.windowTitle(), QStringLiteral("预览选项"));
    // The first option is preselected, so the title box and its label start disabled.
    QVERIFY(d.OptSave[0]->isChecked());
    QVERIFY(!d.txtPrintTitle->isEnabled());
    QVERIFY(!d.lblPrintTitle->isEnabled());
    // The base colour is captured so the test can show that the enabled box is painted differently
    // and returns to exactly this colour.
    const QColor off = d.txtPrintTitle->palette().color(QPalette::Base);

    d.OptSave[1]->click();
    QVERIFY(d.txtPrintTitle->isEnabled());
    QVERIFY(d.lblPrintTitle->isEnabled());
    const QColor on = d.txtPrintTitle->palette().color(QPalette::Base);
    QVERIFY(on != off);

    d.OptSave[0]->click();
    QVERIFY(!d.txtPrintTitle->isEnabled());
    QCOMPARE(d.txtPrintTitle->palette().color(QPalette::Base), off);
}

void tst_PreviewOption::previewListUnderTitle()
{
    Catalogue c;
    Opened o;
    mMain::gstrListOwner = mMain::kOwnerCategory;
    mMain::gstrListSql = QStringLiteral("select * from tblItem");
    // Set beforehand so the test can show that choosing a plain preview clears it.
    mMain::gblnSaveAsTemplate = true;
    frmPreviewOption d;
    d.show();
    d.OptSave[1]->click();
    QTest::keyClicks(d.txtPrintTitle, QStringLiteral("Spring offer"));
    QTest::keyClick(d.txtPrintTitle, Qt::Key_Return); // Enter is "确定"
    QVERIFY(!d.isVisible());
    QCOMPARE(o.windows, QStringList{"frmPreview"});
    QCOMPARE(o.previewTitle, QStringLiteral("Spring offer"));
    QCOMPARE(c.pages.askedFor, QStringLiteral("list select * from tblItem | Spring offer"));
    QVERIFY(!mMain::gblnSaveAsTemplate);
}

void tst_PreviewOption::saveAsTemplateOpensEditor()
{
    Catalogue c;
    Opened o;
    int editorOpenings = 0;
    // A non-zero id shows that confirming the save option resets it to 0.
    mMain::glngTemplateId = c.tpl;
    frmPreviewOption d;
    // A counter takes the place of the real editor opener, so no editor window appears and none is
    // recorded.
    d.openTemplateEditor = [&editorOpenings] { ++editorOpenings; };
    d.show();
    // OK with the preselected first option takes the save-as-template path.
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    QVERIFY(!d.isVisible());
    QCOMPARE(editorOpenings, 1);
    QCOMPARE(mMain::glngTemplateId, 0); // the editor starts a new template
    QVERIFY(mMain::gblnSaveAsTemplate);
    QVERIFY(o.windows.isEmpty()); // the preview waits for the editor
}

void tst_PreviewOption::savedListIsPreviewedAsTemplate_data()
{
    QTest::addColumn<bool>("saved");
    QTest::newRow("saved and left") << true;
    QTest::newRow("left without saving") << false;
}

void tst_PreviewOption::savedListIsPreviewedAsTemplate()
{
    QFETCH(bool, saved);
    Catalogue c;
    frmMain main;
    main.Load();
    c.list(main, mMain::kOwnerCategory,
           QStringLiteral("select * from tblItem where item_catid=%1").arg(c.pens));
    Opened o;
    o.answer = [](frmPreviewOption *d) { d->cmdOK_Click(); }; // "存成打印模版" is preselected
    bool handedOver = false;
    qint32 previewed = -1;
    // Giving the editor a title first means the save path has a complete template to store.
    o.editor = [saved](frmTemplate *editor) {
        editor->txtTitle->setText(QStringLiteral("Pens for Ada"));
        if (saved)
            editor->cmdSaveExit_Click();
        else
            editor->cmdExit->click();
    };
    o.preview = [&](frmPreview *) {
        handedOver = mMain::gblnPreviewSavedTemplate;
        previewed = mMain::glngTemplateId;
    };
    main.mnuPrint->trigger();

    // The fixture starts with two templates, so a saved list makes three.
    const int stored = c.fixture.count(QStringLiteral("tblTemplate"));
    if (saved) {
        QCOMPARE(o.windows, (QStringList{"frmPreviewOption", "frmTemplate", "frmPreview"}));
        QCOMPARE(stored, 3);
        QVERIFY(handedOver);
        // The id the preview saw equals the global afterwards, which shows the preview was handed
        // the newly saved template.
        QCOMPARE(previewed, mMain::glngTemplateId);
        // The preview showed the new template with the list's item, in its own style.
        QCOMPARE(c.pages.askedFor, QStringLiteral("template %1").arg(previewed));
        // Exactly one placed item: the list's single pen was copied into the new template.
        QCOMPARE(c.fixture.count(QStringLiteral("tblTemplateImage"), QStringLiteral("tpi_tplid=?"),
                                 {previewed}),
                 1);
    } else {
        QCOMPARE(o.windows, (QStringList{"frmPreviewOption", "frmTemplate"}));
        QCOMPARE(stored, 2);
    }
    // Closing the preview ends the hand-over; the save choice never outlives the editor.
    QVERIFY(!mMain::gblnPreviewSavedTemplate);
    QVERIFY(!mMain::gblnSaveAsTemplate);
}

void tst_PreviewOption::escapeOpensNothing()
{
    Catalogue c;
    Opened o;
    frmPreviewOption d;
    d.show();
    d.OptSave[1]->click();
    // Escape hides the dialog without opening anything; clicking Cancel on the now hidden dialog
    // also opens nothing.
    QTest::keyClick(&d, Qt::Key_Escape);
    QVERIFY(!d.isVisible());
    QVERIFY(o.windows.isEmpty());
    QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    QVERIFY(o.windows.isEmpty());
}

void tst_PreviewOption::keepsChoiceForNextTime()
{
    Catalogue c;
    frmMain main;
    c.list(main, mMain::kOwnerCategory,
           QStringLiteral("select * from tblItem where item_catid=%1").arg(c.pens));
    Opened o;
    o.answer = [](frmPreviewOption *d) {
        d->OptSave[1]->click();
        d->txtPrintTitle->setText(QStringLiteral("For Ada"));
        d->cmdOK_Click();
    };
    main.mnuPrint->trigger();
    // The options dialog kept by the main window, used below to show that a second command reuses
    // this same object.
    frmPreviewOption *first = main.previewOption();
    QVERIFY(first);

    QStringList seen;
    // The second answer records the state the reopened dialog shows, then cancels.
    o.answer = [&seen](frmPreviewOption *d) {
        seen << (d->OptSave[1]->isChecked() ? "second option" : "first option")
             << d->txtPrintTitle->text() << (d->txtPrintTitle->isEnabled() ? "on" : "off");
        d->cmdCancel_Click();
    };
    main.mnuPrint->trigger();
    QCOMPARE(main.previewOption(), first); // hidden, not made anew
    QCOMPARE(seen, (QStringList{"second option", "For Ada", "on"}));
    // The first pass opens the preview because the second option was chosen; the cancelled second
    // pass adds only the options dialog.
    QCOMPARE(o.windows, (QStringList{"frmPreviewOption", "frmPreview", "frmPreviewOption"}));
}

// The options stand in the middle of the screen, wherever the main window is.
void tst_PreviewOption::centredOnTheScreen()
{
    Catalogue c;
    frmMain main;
    // A negative position puts the main window partly off screen, so centring on the main window
    // instead of the screen would fail the check.
    main.setGeometry(-300, -200, 700, 500);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    c.list(main, mMain::kOwnerCategory,
           QStringLiteral("select * from tblItem where item_catid=%1").arg(c.pens));
    Opened o;
    QRect shown;
    o.answer = [&shown](frmPreviewOption *d) {
        shown = d->frameGeometry();
        d->cmdCancel_Click();
    };
    main.mnuPrint->trigger();
    QVERIFY(shown.isValid());
    const QPoint screenCentre = main.screen()->availableGeometry().center();
    const QPoint off = shown.center() - screenCentre;
    // Two pixels of slack allow for rounding when the frame's centre is computed.
    QVERIFY2(qAbs(off.x()) <= 2 && qAbs(off.y()) <= 2,
             qPrintable(QStringLiteral("centre %1,%2, screen's %3,%4")
                            .arg(shown.center().x())
                            .arg(shown.center().y())
                            .arg(screenCentre.x())
                            .arg(screenCentre.y())));
}

QTEST_MAIN(tst_PreviewOption)
#include "tst_previewoption.moc"
