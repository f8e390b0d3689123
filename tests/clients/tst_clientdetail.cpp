/*
 * Drives the client detail dialog against a fixture catalogue and checks what its saves write to
 * tblClient, which prompts they raise and the flags they leave in mMain. The dialog takes
 * mMain::glngClientId when it is constructed: zero, as the tests set for a new client, starts an
 * empty new client, while an id loads that row. Tests fill boxes by index through setText, call
 * cmdSave_Click, whose bool tells whether the save went through, and read rows back with column.
 * ScriptedPrompts records every prompt with its text and title and answers from messageAnswers, so
 * refusals are checked by what they said.
 */
#include "clients/frmClientDetail.h"
#include "core/Catalogue.h"
#include "core/Globals.h"
#include "core/Recordset.h"
#include "support/CatalogueFixture.h"
#include "support/ScriptedPrompts.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace
{

// Index of the company name box; other boxes are addressed by their bare index, box 0 showing the
// client id.
constexpr int kNameBox = 1;

// Reads one column of a client row as text; a missing row gives the marker <no row>, so a
// comparison against stored text fails visibly.
QString column(qint32 clientId, const QString &name)
{
    const Recordset rs =
        OpenQuery(QStringLiteral("select * from tblClient where clt_id=?"), {clientId});
    return rs.recordCount() ? rs.value(name).toString() : QStringLiteral("<no row>");
}

// Types each character as one key press, as a keyboard or an input method sends it.
void type(QWidget *box, const QString &text)
{
    // toUcs4 yields whole code points, so a character beyond the basic plane is sent as one event
    // carrying both halves, not as two events.
    for (const uint c : text.toUcs4()) {
        // The uint holds one code point and is reinterpreted as char32_t to build a one-character
        // string.
        const QString one = QString::fromUcs4(reinterpret_cast<const char32_t *>(&c), 1);
        // Key code 0 with text only: the box receives it as typed input, whatever key would have
        // produced it.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, one);
        QApplication::sendEvent(box, &press);
    }
}

} // namespace

class tst_ClientDetail : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Set before every test, because the error prompts are expected to carry this name as their
    // title.
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("KELSAR")); }
    void newClientSavedTwiceIsOneRow();
    void loadsStoredClientAndKeepsItsDates();
    void duplicateRules_data();
    void duplicateRules();
    void emptyNameRefusedWithFocus();
    void apostropheAndWildcardNamesAreStored();
    void vanishedClientIsReportedNotSaved();
    void failedNameCheckStopsTheSave();
    void limitsKeepCharactersWhole_data();
    void limitsKeepCharactersWhole();
    void longTextOpensAtItsStart();
    void saveAndExitStaysOpenWhenRefused();
    void saveAfterAChangeElsewhere();
};

// The first save inserts and shows the new id; the second updates that row.
void tst_ClientDetail::newClientSavedTwiceIsOneRow()
{
    CatalogueFixture f;
    ScriptedPrompts prompts;
    frmClientDetail d;
    QVERIFY(d.mblnNewClient);
    d.setText(kNameBox, QStringLiteral("Acme"));
    d.setText(2, QStringLiteral("1 Harbour Road\nKowloon"));
    d.setText(8, QStringLiteral("sales@acme.test"));
    // The first save inserts, puts the new id in box 0 and turns the dialog into an edit of that
    // row; it also raises the flag asking the client table to reload.
    QVERIFY(d.cmdSave_Click());
    QVERIFY(!d.mblnNewClient);
    QVERIFY(mMain::gblnRefreshClientTable);
    const qint32 id = d.text(0).toInt();
    QVERIFY(id > 0);
    QCOMPARE(column(id, "clt_address"), QStringLiteral("1 Harbour Road\nKowloon"));
    QCOMPARE(column(id, "clt_createdate"), CatalogueFixture::today().toString(Qt::ISODate));
    QCOMPARE(column(id, "clt_modifydate"), CatalogueFixture::today().toString(Qt::ISODate));

    d.setText(4, QStringLiteral("Mr Wong"));
    // The second save updates the row it created: still one row, now with the contact name.
    QVERIFY(d.cmdSave_Click());
    QCOMPARE(f.count("tblClient"), 1);
    QCOMPARE(column(id, "clt_linkman"), QStringLiteral("Mr Wong"));
    QVERIFY(prompts.asked.isEmpty());
}

void tst_ClientDetail::loadsStoredClientAndKeepsItsDates()
{
    CatalogueFixture f;
    ScriptedPrompts prompts;
    const qint32 id = f.addClient(QStringLiteral("Acme"));
    // Old dates and a null remark, to show a load keeps both dates and shows the null as empty
    // text.
    f.exec(QStringLiteral("update tblClient set clt_createdate='2020-01-02', "
                          "clt_modifydate='2021-05-06', clt_remark=null where clt_id=?"),
           {id});
    mMain::glngClientId = id;
    frmClientDetail d;
    QVERIFY(!d.mblnNewClient);
    QCOMPARE(d.text(0), QString::number(id));
    QCOMPARE(d.text(kNameBox), QStringLiteral("Acme"));
    QCOMPARE(d.text(9), QString()); // a null shows as nothing
    QCOMPARE(d.lblCreateDate->text(), QStringLiteral("2020-01-02"));
    QCOMPARE(d.mstrSavedName, QStringLiteral("Acme"));
    d.setText(3, QStringLiteral("999077"));
    // Saving an edit writes the changed field but leaves both stored dates as they were, the
    // modify date included.
    QVERIFY(d.cmdSave_Click());
    QCOMPARE(column(id, "clt_postalcode"), QStringLiteral("999077"));
    QCOMPARE(column(id, "clt_createdate"), QStringLiteral("2020-01-02"));
    QCOMPARE(column(id, "clt_modifydate"), QStringLiteral("2021-05-06"));
}

// Whether the duplicate test runs, and what the catalogue answers: names compare without
// regard to case, and the test uses the trimmed name.
void tst_ClientDetail::duplicateRules_data()
{
    QTest::addColumn<bool>("editStored"); // edit "Acme" rather than add a new client
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("new, free name") << false << "Bolt Co" << true;
    QTest::newRow("new, same name") << false << "Acme" << false;
    QTest::newRow("new, other case") << false << "ACME" << false;
    QTest::newRow("new, blanks around") << false << "  Acme  " << false;
    QTest::newRow("stored, unchanged") << true << "Acme" << true;
    // Only the unchanged stored name escapes the duplicate test: changing just its case counts as
    // a duplicate of itself.
    QTest::newRow("stored, case only") << true << "acme" << false;
    QTest::newRow("stored, other's name") << true << "Bolt Co" << false;
    QTest::newRow("stored, renamed") << true << "Acme Ltd" << true;
}

void tst_ClientDetail::duplicateRules()
{
    QFETCH(bool, editStored);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    CatalogueFixture f;
    ScriptedPrompts prompts;
    const qint32 acme = f.addClient(QStringLiteral("Acme"));
    if (editStored)
        f.addClient(QStringLiteral("Bolt Co"));
    // Zero opens a new client; acme's id opens the dialog on that row.
    mMain::glngClientId = editStored ? acme : 0;
    frmClientDetail d;
    d.setText(kNameBox, typed);
    // Counted before the save, so an accepted new client shows as one more row and an edit as
    // none.
    const int before = f.count("tblClient");
    QCOMPARE(d.cmdSave_Click(), accepted);
    if (accepted) {
        QVERIFY(prompts.asked.isEmpty());
        // Stored as typed, blanks and all.
        QCOMPARE(column(d.text(0).toInt(), "clt_companyname"), typed);
        QCOMPARE(f.count("tblClient"), before + (editStored ? 0 : 1));
    } else {
        QCOMPARE(prompts.texts(), QStringList{"Client name existed,please try again other!"});
        QCOMPARE(prompts.asked.first().title, QStringLiteral("Warning!"));
        QCOMPARE(f.count("tblClient"), before);
        QCOMPARE(column(acme, "clt_companyname"), QStringLiteral("Acme"));
    }
}

void tst_ClientDetail::emptyNameRefusedWithFocus()
{
    CatalogueFixture f;
    ScriptedPrompts prompts;
    frmClientDetail d;
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // Focus starts on Save so the check below shows the refusal moves it to the name box.
    d.cmdSave->setFocus();
    d.setText(kNameBox, QStringLiteral("   "));
    QVERIFY(!d.cmdSave_Click());
    QCOMPARE(prompts.texts(), QStringList{"Please enter client name!"});
    QCOMPARE(prompts.asked.first().title, QStringLiteral("Warning!"));
    QCOMPARE(QApplication::focusWidget(), d.txtClient(kNameBox));
    QCOMPARE(f.count("tblClient"), 0);
    // A refused save leaves the reload flag clear.
    QVERIFY(!mMain::gblnRefreshClientTable);
}

// Quotes and LIKE wildcards are ordinary characters of a name: stored, found as duplicates of
// themselves and of nothing else.
void tst_ClientDetail::apostropheAndWildcardNamesAreStored()
{
    CatalogueFixture f;
    ScriptedPrompts prompts;
    for (const QString &name : {QStringLiteral("O'Neil"), QStringLiteral("50%_off")}) {
        frmClientDetail d;
        d.setText(kNameBox, name);
        QVERIFY2(d.cmdSave_Click(), qPrintable(prompts.texts().join('|')));
        QCOMPARE(column(d.text(0).toInt(), "clt_companyname"), name);
    }
    // The same quoted name is refused as a duplicate, while 50xyoff, which 50%_off would match as
    // a LIKE pattern, is accepted.
    frmClientDetail again;
    again.setText(kNameBox, QStringLiteral("O'Neil"));
    QVERIFY(!again.cmdSave_Click());
    frmClientDetail similar;
    similar.setText(kNameBox, QStringLiteral("50xyoff"));
    QVERIFY(similar.cmdSave_Click());
}

// Saving a client that was deleted meanwhile writes nothing and says so, rather than report a
// save that did not happen; the table is still told to reload.
void tst_ClientDetail::vanishedClientIsReportedNotSaved()
{
    CatalogueFixture f;
    ScriptedPrompts prompts;
    // An id the fresh fixture has no row for; the dialog opens on it as an edit with empty boxes.
    mMain::glngClientId = 4711;
    frmClientDetail d;
    QVERIFY(!d.mblnNewClient);
    QCOMPARE(d.text(kNameBox), QString());
    d.setText(kNameBox, QStringLiteral("Ghost"));
    QVERIFY(!d.cmdSave_Click());
    QCOMPARE(prompts.asked.size(), 1);
    QVERIFY(prompts.asked.first().text.contains(QStringLiteral("no longer exists")));
    QCOMPARE(prompts.asked.first().title, QStringLiteral("KELSAR"));
    QCOMPARE(f.count("tblClient"), 0);
    QVERIFY(mMain::gblnRefreshClientTable);
}

// The duplicate check's own failure is what the user hears of; the save is not tried.
void tst_ClientDetail::failedNameCheckStopsTheSave()
{
    CatalogueFixture f;
    ScriptedPrompts prompts;
    mMain::glngClientId = 0;
    frmClientDetail d;
    d.setText(kNameBox, QStringLiteral("Acme"));
    // Renaming the table makes the duplicate check's query fail; the renamed table stays empty, so
    // no insert reached it.
    f.exec(QStringLiteral("alter table tblClient rename to tblClientAway"));
    QVERIFY(!d.cmdSave_Click());
    QCOMPARE(prompts.asked.size(), 1);
    QVERIFY2(
        prompts.asked.first().text.startsWith(QStringLiteral("The catalogue could not be read")),
        qPrintable(prompts.asked.first().text));
    QCOMPARE(prompts.asked.first().title, QStringLiteral("KELSAR"));
    QCOMPARE(f.count("tblClientAway"), 0);
    // The dialog stays a new client, so a later save would still insert.
    QVERIFY(d.mblnNewClient);
}

void tst_ClientDetail::limitsKeepCharactersWhole_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("limit");
    // Each box's character limit; 25 for the single-line name, 300 for the multi-line address.
    QTest::newRow("company name") << kNameBox << 25;
    QTest::newRow("address, several lines") << 2 << 300;
}

// An emoji is two halves to the toolkit: at the limit it is taken whole or not at all, and a
// character beyond the basic plane counts once.
void tst_ClientDetail::limitsKeepCharactersWhole()
{
    QFETCH(int, box);
    QFETCH(int, limit);
    CatalogueFixture f;
    ScriptedPrompts prompts;
    mMain::glngClientId = 0;
    frmClientDetail d;
    const QString smile = QStringLiteral("\U0001F600");
    // Boxes are found by the object name txtClient plus their index, so the line edit and the
    // multi-line box are both reached as QWidget.
    QWidget *w = d.findChild<QWidget *>(QStringLiteral("txtClient%1").arg(box));
    // With limit 25, 22 letters leave room for three characters; each smile counts once though it
    // is two UTF-16 units, so three fit and the fourth is dropped whole, never split into a lone
    // half.
    type(w, QString(limit - 3, QLatin1Char('a')));
    type(w, smile + smile + smile + smile); // three fit, the fourth does not
    QCOMPARE(d.text(box), QString(limit - 3, QLatin1Char('a')) + smile + smile + smile);

    d.setText(kNameBox, QStringLiteral("Acme"));
    QVERIFY2(d.cmdSave_Click(), qPrintable(prompts.texts().join('|')));
    // The new row is found by the highest client id, then the limited box's column is read back.
    const QString stored =
        column(mMain::GetMaxClientId(), box == kNameBox ? "clt_companyname" : "clt_address");
    QCOMPARE(stored, d.text(box));
    // A round trip through UTF-8 leaves the text unchanged only when no lone surrogate half was
    // stored.
    QCOMPARE(QString::fromUtf8(stored.toUtf8()), stored); // valid text through and through
}

void tst_ClientDetail::longTextOpensAtItsStart()
{
    CatalogueFixture f;
    ScriptedPrompts prompts;
    mMain::glngClientId = f.addClient(QStringLiteral("Wide Company Name Limited"));
    frmClientDetail d;
    d.show();
    auto *name = d.findChild<QLineEdit *>(QStringLiteral("txtClient%1").arg(kNameBox));
    // A loaded long name opens with the cursor at its start, so its beginning is in view rather
    // than its end.
    QCOMPARE(name->cursorPosition(), 0);
}

void tst_ClientDetail::saveAndExitStaysOpenWhenRefused()
{
    CatalogueFixture f;
    ScriptedPrompts prompts;
    f.addClient(QStringLiteral("Acme"));
    frmClientDetail d;
    d.show();
    d.setText(kNameBox, QStringLiteral("Acme"));
    // Save and exit with a duplicate name is refused and the dialog stays shown; with a free name
    // it closes as Accepted and a second row exists.
    d.cmdSaveExit_Click();
    QVERIFY(d.isVisible());
    d.setText(kNameBox, QStringLiteral("Acme 2"));
    d.cmdSaveExit_Click();
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(f.count("tblClient"), 2);
}

// B renames the client, A changes its phone: A's save must not put the old name back.
void tst_ClientDetail::saveAfterAChangeElsewhere()
{
    CatalogueFixture f;
    ScriptedPrompts prompts;
    const qint32 id = f.addClient(QStringLiteral("Acme"));
    mMain::glngClientId = id;
    // Both dialogs load the same row, each keeping the name as it read it.
    frmClientDetail a;
    frmClientDetail b;
    b.setText(kNameBox, QStringLiteral("Acme renamed by B"));
    QVERIFY(b.cmdSave_Click());
    a.setText(6, QStringLiteral("555-0100"));
    // A's save finds the row changed since A loaded it and asks; answered No, it writes nothing,
    // not even the phone.
    prompts.messageAnswers = {QMessageBox::No};
    QVERIFY(!a.cmdSave_Click());
    QCOMPARE(prompts.asked.size(), 1);
    QVERIFY2(prompts.texts().at(0).contains(QStringLiteral("was changed in another window")),
             qPrintable(prompts.texts().at(0)));
    QCOMPARE(column(id, "clt_companyname"), QStringLiteral("Acme renamed by B"));
    QCOMPARE(column(id, "clt_phone"), QString());
    QCOMPARE(a.text(6), QStringLiteral("555-0100")); // kept on screen to be copied
    // B goes on saving its own later changes.
    b.setText(3, QStringLiteral("999077"));
    // B's own earlier save does not make its next one conflict: the postal code is written.
    QVERIFY(b.cmdSave_Click());
    QCOMPARE(column(id, "clt_postalcode"), QStringLiteral("999077"));
}

QTEST_MAIN(tst_ClientDetail)
#include "tst_clientdetail.moc"
