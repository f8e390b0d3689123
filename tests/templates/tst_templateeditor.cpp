/*
 * Checks the frmTemplate dialog against a fresh catalogue in each case: widget limits, saving new
 * and stored templates, the order of validation messages, the style option taken from tree text,
 * loading, leaving by Exit or the close box, saving a list as a template, and reported failures.
 * Each case builds its CatalogueFixture first, then any ScriptedPrompts, then the dialog. It
 * drives the dialog through activate() and cmdSave_Click(), and checks the widgets, the
 * tblTemplate rows and the mMain flags those calls set.
 */
#include "core/Globals.h"
#include "core/Recordset.h"
#include "support/CatalogueFixture.h"
#include "support/ScriptedPrompts.h"
#include "templates/frmTemplate.h"
#include "ui/MultiLineBox.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace
{

// Reads one column of the template row; with no row it returns the text "<no row>", so a
// comparison against a missing row fails with a readable value.
QVariant column(qint32 tplId, const QString &name)
{
    const Recordset rs =
        OpenQuery(QStringLiteral("select * from tblTemplate where tpl_id=?"), {tplId});
    return rs.recordCount() ? rs.value(name) : QVariant(QStringLiteral("<no row>"));
}

// Gives the index of the first checked style option, 0 to 3, or -1 when none is checked.
int checkedOption(const frmTemplate &d)
{
    for (int i = 0; i < 4; ++i)
        if (d.optTemplateId[i]->isChecked())
            return i;
    return -1;
}

} // namespace

class tst_TemplateEditor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("KELSAR")); }
    void layoutAndLimits();
    void newTemplateSavedTwiceIsOneRow();
    void messagesInTheirOrder();
    void newTemplateStyleFromTree_data();
    void newTemplateStyleFromTree();
    void loadsStoredTemplate();
    void unknownStyleSelectsNoOption();
    void exitKeepsEntriesCloseBoxDiscards();
    void listSavedAsTemplateThenPreview();
    void vanishedTemplateIsReported();
    void failedClientLookUpSavesNothing();
};

void tst_TemplateEditor::layoutAndLimits()
{
    CatalogueFixture f;
    frmTemplate d;
    QCOMPARE(d.windowTitle(), QStringLiteral("打印模版资料"));
    // What the user may type into each one-line box.
    const QString typed(60, QLatin1Char('x'));
    for (auto [box, limit] :
         {std::pair{d.txtTitle, 25}, std::pair{d.txtlinkman, 50}, std::pair{d.txtLinkphone, 50}}) {
        QTest::keyClicks(box, typed);
        QCOMPARE(box->text().size(), limit);
    }
    QCOMPARE(d.txtContent->maxLength(), 127);
    QCOMPARE(d.txtRemark->maxLength(), 500);
    QVERIFY(!d.CboComName->isEditable());
    QCOMPARE(d.cmdSaveExit->text(), QStringLiteral("保存 && 退出"));
    QStringList captions;
    for (QRadioButton *o : d.optTemplateId)
        captions << o->text();
    QCOMPARE(captions, (QStringList{"小图片", "大图片", "Aften", "Detail"}));
    // A fresh dialog starts on the first style option.
    QCOMPARE(checkedOption(d), 0);
    // Four different sample pages, each the size of its picture box.
    QVector<QImage> samples;
    // Each picture is compared with every earlier one, so the four samples must all differ.
    for (QLabel *pic : d.picTemplateId) {
        QCOMPARE(pic->pixmap().size(), QSize(111, 111));
        for (const QImage &other : qAsConst(samples))
            QVERIFY(pic->pixmap().toImage() != other);
        samples << pic->pixmap().toImage();
    }
    QCOMPARE(d.LblCreateDate->font().bold(), true);
    QCOMPARE(d.LblModifyDate->palette().color(QPalette::WindowText), QColor(Qt::blue));
}

void tst_TemplateEditor::newTemplateSavedTwiceIsOneRow()
{
    CatalogueFixture f;
    ScriptedPrompts prompts;
    f.addClient(QStringLiteral("Acme"));
    const qint32 bolt = f.addClient(QStringLiteral("Bolt"));
    frmTemplate d;
    d.activate();
    QCOMPARE(d.CboComName->currentText(), QStringLiteral("Nothing"));
    // Three entries are "Nothing" and the two clients; index 2 is Bolt, as the tpl_clientid check
    // below confirms.
    QCOMPARE(d.CboComName->count(), 3);
    d.CboComName->setCurrentIndex(2);
    // The padded title and the content with a trailing newline are stored trimmed, as the two
    // column checks below show.
    d.txtTitle->setText(QStringLiteral("  Spring  "));
    d.txtContent->setText(QStringLiteral(" New cups \n"));
    d.txtlinkman->setText(QStringLiteral("Ms Wang"));
    // Option index 2 is stored as tpl_templateid 3, one more than the index.
    d.optTemplateId[2]->setChecked(true);
    QVERIFY(d.cmdSave_Click());
    // After the first save the dialog holds the new id, publishes it in mMain::glngTemplateId,
    // raises the refresh flag and stops counting as new, so the next save updates this row.
    const qint32 id = d.mlngTemplateId;
    QVERIFY(id > 0);
    QCOMPARE(mMain::glngTemplateId, id);
    QVERIFY(mMain::gblnRefreshTemplateView);
    QVERIFY(!d.mblnNewTemplate);
    QCOMPARE(column(id, "tpl_clientid").toInt(), bolt);
    QCOMPARE(column(id, "tpl_templateid").toInt(), 3);
    QCOMPARE(column(id, "tpl_printtitle").toString(), QStringLiteral("Spring"));
    QCOMPARE(column(id, "tpl_printcontent").toString(), QStringLiteral("New cups"));
    QCOMPARE(column(id, "tpl_createdate").toString(), QStringLiteral("2026-03-14"));

    // The flag is cleared so that the second save must raise it again.
    mMain::gblnRefreshTemplateView = false;
    // Choosing "Nothing" stores client id 0.
    d.CboComName->setCurrentIndex(0); // "Nothing"
    QVERIFY(d.cmdSave_Click());
    // Still one row: the second save updated the first instead of inserting.
    QCOMPARE(f.count("tblTemplate"), 1);
    QCOMPARE(column(id, "tpl_clientid").toInt(), 0);
    QVERIFY(mMain::gblnRefreshTemplateView);
    // A successful save shows no message.
    QVERIFY(prompts.asked.isEmpty());
}

void tst_TemplateEditor::messagesInTheirOrder()
{
    CatalogueFixture f;
    ScriptedPrompts prompts;
    frmTemplate d;
    d.activate();
    // A title of spaces alone counts as no title.
    d.txtTitle->setText(QStringLiteral("   "));
    QVERIFY(!d.cmdSave_Click());
    d.CboComName->clear(); // no company at all comes before the title
    QVERIFY(!d.cmdSave_Click());
    // The first save reports the title; the second, with the title still blank but no company,
    // reports only the company.
    QCOMPARE(prompts.texts(),
             (QStringList{"Please enter print page title!", "Please select company name!"}));
    QCOMPARE(prompts.asked[0].title, QStringLiteral("Warning!"));
    QCOMPARE(prompts.asked[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // Neither failed save stores a row or asks for the tree to be refreshed.
    QCOMPARE(f.count("tblTemplate"), 0);
    QVERIFY(!mMain::gblnRefreshTemplateView);
}

void tst_TemplateEditor::newTemplateStyleFromTree_data()
{
    // Each row gives the text of the selected tree node and the option a new template should start
    // on; only the "Aften" and "Detail" group texts choose another option.
    QTest::addColumn<QString>("nodeText");
    QTest::addColumn<int>("option");
    QTest::newRow("style group") << "Aften" << 2;
    QTest::newRow("detail group") << "Detail" << 3;
    QTest::newRow("root") << "Template" << 0;
    QTest::newRow("company") << "Acme" << 0;
    QTest::newRow("template") << "Acme (2026-03-14)" << 0;
    QTest::newRow("none") << "" << 0;
}

void tst_TemplateEditor::newTemplateStyleFromTree()
{
    QFETCH(QString, nodeText);
    QFETCH(int, option);
    CatalogueFixture f;
    frmTemplate d;
    // Option 1 is checked beforehand, so an expected 0 shows that activate() sets the option
    // itself instead of keeping the earlier choice.
    d.optTemplateId[1]->setChecked(true);
    // The tree's selection is replaced by a lambda returning the row's text, so no tree is built.
    d.selectedTreeText = [nodeText] { return nodeText; };
    d.activate();
    QCOMPARE(checkedOption(d), option);
}

void tst_TemplateEditor::loadsStoredTemplate()
{
    CatalogueFixture f;
    const qint32 acme = f.addClient(QStringLiteral("Acme"));
    const qint32 gone = f.addClient(QStringLiteral("Gone"));
    // Style 4 is loaded as option index 3.
    const qint32 id = f.addTemplate(acme, 4, QStringLiteral("Title"));
    // The update has no where clause; it changes only this template because the orphan is added
    // afterwards.
    f.exec(QStringLiteral("update tblTemplate set tpl_linkman='Mr Li', tpl_desc=null, "
                          "tpl_createdate='2026-01-02', tpl_modifydate='2026-02-03'"));
    const qint32 orphan = f.addTemplate(gone, 1, QStringLiteral("Orphan"));
    // With its client deleted the orphan's client id matches no entry in the company box.
    f.exec(QStringLiteral("delete from tblClient where clt_id=?"), {gone});
    mMain::glngTemplateId = id;
    frmTemplate d;
    d.activate();
    QVERIFY(!d.mblnNewTemplate);
    QCOMPARE(d.CboComName->currentText(), QStringLiteral("Acme"));
    QCOMPARE(d.txtTitle->text(), QStringLiteral("Title"));
    QCOMPARE(d.txtlinkman->text(), QStringLiteral("Mr Li"));
    // The null tpl_desc set above leaves the remark box empty.
    QCOMPARE(d.txtRemark->text(), QString());
    QCOMPARE(checkedOption(d), 3);
    QCOMPARE(d.LblCreateDate->text(), QStringLiteral("2026-01-02"));
    QCOMPARE(d.LblModifyDate->text(), QStringLiteral("2026-02-03"));

    // A changed template id makes activate() load that template instead of keeping the entries.
    mMain::glngTemplateId = orphan; // asked for another template: loaded afresh
    d.activate();
    QCOMPARE(d.txtTitle->text(), QStringLiteral("Orphan"));
    QCOMPARE(d.CboComName->currentText(), QStringLiteral("Nothing"));
}

// Mended: such a template opens with no option chosen instead of failing.
void tst_TemplateEditor::unknownStyleSelectsNoOption()
{
    CatalogueFixture f;
    // Style 7 matches none of the four options.
    mMain::glngTemplateId = f.addTemplate(0, 7, QStringLiteral("Odd"));
    frmTemplate d;
    d.activate();
    QCOMPARE(d.txtTitle->text(), QStringLiteral("Odd"));
    QCOMPARE(checkedOption(d), -1);
    // With no option checked the selected style reads 0.
    QCOMPARE(d.selectedStyle(), 0);
}

void tst_TemplateEditor::exitKeepsEntriesCloseBoxDiscards()
{
    CatalogueFixture f;
    const qint32 id = f.addTemplate(0, 1, QStringLiteral("Stored"));
    mMain::glngTemplateId = id;
    // QPointer turns null once the dialog is deleted, which the close box brings about below.
    QPointer<frmTemplate> d = new frmTemplate;
    d->show();
    d->txtTitle->setText(QStringLiteral("Typed, not saved"));
    d->cmdExit->click();
    // Exit only hides the dialog.
    QVERIFY(!d->isVisible());
    d->show(); // the same template again: what was typed is still there
    QCOMPARE(d->txtTitle->text(), QStringLiteral("Typed, not saved"));
    // The stored row still has its title: Exit saves nothing.
    QCOMPARE(column(id, "tpl_printtitle").toString(), QStringLiteral("Stored"));

    // Set beforehand so the check below shows the close box clears it.
    mMain::gblnSaveAsTemplate = true;
    d->close(); // the close box
    QVERIFY(!mMain::gblnSaveAsTemplate);
    QVERIFY(!mMain::gblnPreviewSavedTemplate);
    // The deletion happens later in the event loop, so QTRY_VERIFY polls until the pointer is
    // null.
    QTRY_VERIFY(d.isNull());
}

void tst_TemplateEditor::listSavedAsTemplateThenPreview()
{
    CatalogueFixture f;
    ScriptedPrompts prompts;
    const qint32 a = f.addItem(1, QStringLiteral("a"));
    const qint32 b = f.addItem(1, QStringLiteral("b"));
    frmTemplate d;
    // The list returns b twice; the stored placements below are b then a, once each, in first-seen
    // order.
    d.listedItemIds = [a, b] { return QVector<qint32>{b, a, b}; };
    QVector<qint32> previewed;
    bool handedOver = false;
    // The preview hook records each id and whether the just-saved flag was already set when it
    // ran.
    d.openPreview = [&](qint32 templateId) {
        previewed << templateId;
        handedOver = mMain::gblnPreviewSavedTemplate;
    };

    // Leaving without a save opens no preview and ends the visit.
    mMain::gblnSaveAsTemplate = true;
    d.show();
    // Exit here, before any save, still ends the save-as-template visit.
    d.cmdExit->click();
    QVERIFY(previewed.isEmpty());
    QVERIFY(!mMain::gblnPreviewSavedTemplate);
    QVERIFY(!mMain::gblnSaveAsTemplate);

    mMain::gblnSaveAsTemplate = true;
    d.show();
    d.txtTitle->setText(QStringLiteral("From the list"));
    // The title is set because a blank one is refused, as messagesInTheirOrder shows.
    QVERIFY(d.cmdSave_Click());
    QVERIFY(d.cmdSave_Click()); // the second save does not place the items again
    const Recordset rs = OpenQuery(QStringLiteral("select tpi_itemid from tblTemplateImage where "
                                                  "tpi_tplid=? order by rowid"),
                                   {d.mlngTemplateId});
    // Two rows for three listed ids: the duplicate b was placed once, in the listed order b, a.
    QCOMPARE(rs.recordCount(), 2);
    QCOMPARE(rs.value(0, 0).toInt(), b);
    QCOMPARE(rs.value(1, 0).toInt(), a);
    // Leaving after the save opens the preview of the new template, handed over as just saved.
    d.cmdExit->click();
    // One preview, of the template just saved.
    QCOMPARE(previewed, QVector<qint32>{d.mlngTemplateId});
    QVERIFY(handedOver);
    QVERIFY(!mMain::gblnSaveAsTemplate);
    // The saved template also becomes the current template id.
    QCOMPARE(mMain::glngTemplateId, d.mlngTemplateId);
}

void tst_TemplateEditor::vanishedTemplateIsReported()
{
    CatalogueFixture f;
    ScriptedPrompts prompts;
    const qint32 id = f.addTemplate(0, 1, QStringLiteral("Soon gone"));
    mMain::glngTemplateId = id;
    frmTemplate d;
    d.activate();
    // Every template row is deleted after the dialog has loaded one, so the save finds its row
    // gone.
    f.exec(QStringLiteral("delete from tblTemplate"));
    QVERIFY(!d.cmdSave_Click());
    // One message, naming the vanished template.
    QCOMPARE(prompts.asked.size(), 1);
    QVERIFY(prompts.asked[0].text.contains(QStringLiteral("no longer exists")));
    // The refresh flag is raised so the tree drops the missing template.
    QVERIFY(mMain::gblnRefreshTemplateView);
    // The failed save does not insert the template again.
    QCOMPARE(f.count("tblTemplate"), 0);
}

void tst_TemplateEditor::failedClientLookUpSavesNothing()
{
    CatalogueFixture f;
    ScriptedPrompts prompts;
    f.addClient(QStringLiteral("Acme"));
    frmTemplate d;
    d.activate();
    // Index 1 is the only client, Acme.
    d.CboComName->setCurrentIndex(1);
    d.txtTitle->setText(QStringLiteral("Spring"));
    // Renaming the table makes the client look-up fail with an SQL error rather than find no row.
    f.exec(QStringLiteral("alter table tblClient rename to tblClientAway"));
    // Not "no such client": the template is not stored without its client.
    QVERIFY(!d.cmdSave_Click());
    QCOMPARE(prompts.asked.size(), 1);
    // The message text is passed along so that a failure prints what was actually shown.
    QVERIFY2(prompts.asked[0].text.startsWith(QStringLiteral("The template could not be saved")),
             qPrintable(prompts.asked[0].text));
    QCOMPARE(f.count("tblTemplate"), 0);
}

// QTEST_MAIN builds the QApplication and runs the private slots in their declared order.
QTEST_MAIN(tst_TemplateEditor)
#include "tst_templateeditor.moc"
