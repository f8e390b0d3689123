/*
 * Drives the client table window through its own slots, menu actions and grid, building a fresh
 * catalogue in each test, and checks what the grid, status bar, sort menu and database show
 * afterwards. The grid counts its header as row 0, so data start at row 1, and an empty result
 * still shows one blank data row. Confirmations and messages are answered and recorded by
 * ScriptedPrompts. The client editor is answered by an EditorScript, which installs a handler on
 * Modal for as long as it lives. Several checks read or reset globals in mMain, so their values
 * carry from one step to the next.
 */
#include "clients/frmClient.h"
#include "clients/frmClientDetail.h"
#include "core/Globals.h"
#include "records/RecordGrid.h"
#include "support/CatalogueFixture.h"
#include "support/ScriptedPrompts.h"
#include "ui/Modal.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QtTest>

namespace
{

// The grid's column as text, data rows only.
QStringList gridColumn(const frmClient &w, int column)
{
    QStringList cells;
    // Starts at 1 to skip the header row. For an empty result this still yields one empty string,
    // which is why the empty cases compare against a list holding QString().
    for (int r = 1; r < w.hfgGrid->rows(); ++r)
        cells << w.hfgGrid->cell(r, column);
    return cells;
}

// Answers the client editor instead of the user: `edit` fills it, then it is saved and closed.
struct EditorScript {
    explicit EditorScript(std::function<void(frmClientDetail &)> edit)
    {
        // The handler captures this, so the script must stay where it was built and outlive every
        // modal it answers. The tests scope it in braces and check the grid after it is gone.
        Modal::install([this, edit](QDialog *dialog) {
            auto *editor = qobject_cast<frmClientDetail *>(dialog);
            // Read when the modal opens, before any edit, so it shows which client id the window
            // handed to the editor: 0 for Add, and the selected row's id for Edit.
            openedWithId = mMain::glngClientId;
            ++opened;
            // With no edit function, or a dialog that is not the client editor, nothing is saved
            // and the dialog's own result is returned; the tests use this as leaving without
            // saving.
            if (editor && edit) {
                edit(*editor);
                editor->cmdSaveExit_Click();
            }
            return dialog->result();
        });
    }
    // Installing an empty handler replaces this one, so no later modal is answered through a
    // destroyed script.
    ~EditorScript() { Modal::install({}); }
    // Counts every modal shown while installed, editor or not.
    int opened = 0;
    // Stays -1 until a modal opens; afterwards it holds the global client id read at the latest
    // opening.
    qint32 openedWithId = -1;
};

} // namespace

class tst_ClientTable : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The failing-query test expects this application name as the prompt title.
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("KELSAR")); }
    void opensListingEveryClient();
    void emptyTableAndSearchWithoutMatch();
    void sortToggle_data();
    void sortToggle();
    void searchKeepsOrderAndMatchesLiterally();
    void deleteRow_data();
    void deleteRow();
    void editorSaveReloadsOnActivation();
    void doubleClickOpensOnlyDataRows();
    void failingQueryIsReported();
    void escapeCloses();
};

void tst_ClientTable::opensListingEveryClient()
{
    CatalogueFixture f;
    const qint32 acme = f.addClient(QStringLiteral("Acme"));
    // Gives the first client every column but email, which is set to null to show that a null cell
    // reads back as an empty string.
    f.exec(QStringLiteral("update tblClient set clt_address='Main St', clt_linkman='Wong', "
                          "clt_phone='555', clt_email=null where clt_id=?"),
           {acme});
    f.addClient(QStringLiteral("Bolt Co"));
    frmClient w;
    QCOMPARE(w.windowTitle(), QStringLiteral("客户资料"));
    QCOMPARE(w.mstrSql, QStringLiteral("select * from tblClient"));
    QCOMPARE(w.mstrOrder, QStringLiteral(" order by clt_id asc"));
    // Two clients give three grid rows, the header plus one per client, and the first data row is
    // current.
    QCOMPARE(w.statusText(), QStringLiteral("Record count:2"));
    QCOMPARE(w.hfgGrid->rows(), 3);
    QCOMPARE(w.hfgGrid->currentRow(), 1);
    QStringList headers;
    for (int c = 0; c < w.hfgGrid->model()->columnCount(); ++c)
        headers << w.hfgGrid->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers,
             (QStringList{" ID", " Client Name", " Address", " Contact Man", " Phone", " Email"}));
    QStringList row;
    for (int c = 0; c < 6; ++c)
        row << w.hfgGrid->cell(1, c);
    QCOMPARE(row, (QStringList{QString::number(acme), "Acme", "Main St", "Wong", "555", ""}));
    // The id sort command starts checked, matching the default ascending id order.
    QVERIFY(w.sortCommands.first()->isChecked());
}

void tst_ClientTable::emptyTableAndSearchWithoutMatch()
{
    CatalogueFixture f;
    ScriptedPrompts prompts;
    frmClient w;
    // An empty table still shows one blank data row under the header, hence two rows and an empty
    // first cell.
    QCOMPARE(w.statusText(), QStringLiteral("Database not record!"));
    QCOMPARE(w.hfgGrid->rows(), 2);
    QCOMPARE(w.hfgGrid->cell(1, 0), QString());

    f.addClient(QStringLiteral("Acme"));
    w.mShowAll();
    // The single row is now Acme's, so the count stays two.
    QCOMPARE(w.hfgGrid->rows(), 2);
    w.txtSearch->setText(QStringLiteral("zzz"));
    w.cmdSearchCode_Click();
    // A search without a match is shown the same way as an empty table.
    QCOMPARE(w.statusText(), QStringLiteral("Database not record!"));
    QCOMPARE(gridColumn(w, 1), QStringList{QString()});

    // Blanks only: answered in the status bar, the grid as it was.
    w.mShowAll();
    w.txtSearch->setText(QStringLiteral("   "));
    w.cmdSearchCode_Click();
    QCOMPARE(w.statusText(), QStringLiteral("Please enter keyword!"));
    QCOMPARE(gridColumn(w, 1), QStringList{"Acme"});
    QVERIFY(prompts.asked.isEmpty());
}

// Sort commands clicked in turn (indices into the sort menu) and the names that result.
void tst_ClientTable::sortToggle_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QStringList>("names");

    // Clients are added as beta, Alpha, gamma, so ascending id keeps that order.
    QTest::newRow("start") << QList<int>{} << " order by clt_id asc"
                           << QStringList{"beta", "Alpha", "gamma"};
    // Clicking the current sort column flips its direction, and a second click flips it back.
    QTest::newRow("id once") << QList<int>{0} << " order by clt_id desc"
                             << QStringList{"gamma", "Alpha", "beta"};
    QTest::newRow("id twice") << QList<int>{0, 0} << " order by clt_id asc"
                              << QStringList{"beta", "Alpha", "gamma"};
    // Names sort without regard to case.
    QTest::newRow("name") << QList<int>{1} << " order by clt_companyname asc"
                          << QStringList{"Alpha", "beta", "gamma"};
    QTest::newRow("name twice") << QList<int>{1, 1} << " order by clt_companyname desc"
                                << QStringList{"gamma", "beta", "Alpha"};
    // Clicking a different column starts it ascending, whatever the direction before.
    QTest::newRow("id, then name") << QList<int>{0, 1} << " order by clt_companyname asc"
                                   << QStringList{"Alpha", "beta", "gamma"};
    // Index 4 sorts by email. The test gives beta 9@x, Alpha 8@x and gamma 7@x, so ascending email
    // reverses the insertion order.
    QTest::newRow("email") << QList<int>{4} << " order by clt_Email asc"
                           << QStringList{"gamma", "Alpha", "beta"};
}

void tst_ClientTable::sortToggle()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QString, order);
    QFETCH(QStringList, names);
    CatalogueFixture f;
    int n = 0;
    for (const char *name : {"beta", "Alpha", "gamma"}) {
        const qint32 id = f.addClient(QString::fromLatin1(name));
        // n counts up from 0, so the emails run 9@x, 8@x, 7@x in insertion order, opposite to the
        // ids.
        f.exec(QStringLiteral("update tblClient set clt_email=? where clt_id=?"),
               {QStringLiteral("%1@x").arg(9 - n++), id});
    }
    frmClient w;
    for (int i : clicks)
        w.sortCommands[i]->trigger();
    QCOMPARE(w.mstrOrder, order);
    QCOMPARE(gridColumn(w, 1), names);
    // Only the last clicked command may be checked. With no clicks the id command, index 0, is
    // checked.
    const int checked = clicks.isEmpty() ? 0 : clicks.last();
    for (int i = 0; i < w.sortCommands.size(); ++i)
        QCOMPARE(w.sortCommands[i]->isChecked(), i == checked);
}

void tst_ClientTable::searchKeepsOrderAndMatchesLiterally()
{
    CatalogueFixture f;
    ScriptedPrompts prompts;
    const QStringList names = {"Cobalt", "O'Neil Co", "50%_off co", "Zinc", "coast"};
    // Sorted by address the clients run Zinc (a), coast (a0), O'Neil Co (b), Cobalt (c), 50%_off
    // co (d).
    const QStringList addresses = {"c", "b", "d", "a", "a0"};
    for (int i = 0; i < names.size(); ++i)
        f.exec(QStringLiteral("insert into tblClient (clt_companyname, clt_address) values (?, ?)"),
               {names[i], addresses[i]});
    frmClient w;
    w.sortCommands[2]->trigger(); // by address
    w.txtSearch->setText(QStringLiteral("co"));
    w.cmdSearchCode_Click();
    // The search matches co without regard to case and drops only Zinc, leaving the rest in
    // address order.
    QCOMPARE(gridColumn(w, 1), (QStringList{"coast", "O'Neil Co", "Cobalt", "50%_off co"}));
    QCOMPARE(w.mstrOrder, QStringLiteral(" order by clt_Address asc"));

    // Each keyword holds a quote or a LIKE wildcard. Read as wildcards, %_ and _ would match every
    // name, so a single hit shows they are matched as plain characters.
    const QList<QPair<QString, QStringList>> literal = {
        {"O'Neil", {"O'Neil Co"}}, {"%_", {"50%_off co"}}, {"_", {"50%_off co"}}};
    for (const auto &[text, expected] : literal) {
        w.txtSearch->setText(text);
        w.cmdSearchCode_Click();
        QCOMPARE(gridColumn(w, 1), expected);
    }
    // Show all keeps the order too.
    w.mShowAll();
    // Zinc has the lowest address, so it leads once the filter is gone.
    QCOMPARE(gridColumn(w, 1).first(), QStringLiteral("Zinc"));
    QVERIFY(prompts.asked.isEmpty());
}

void tst_ClientTable::deleteRow_data()
{
    QTest::addColumn<int>("clients");
    QTest::addColumn<int>("row"); // current grid row; 0 = the header row
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("status");

    // Grid row 1 is c0, so row 2 is c1, and only c1 goes.
    QTest::newRow("data row") << 3 << 2 << true << QStringList{"c0", "c2"} << "Record count:2";
    QTest::newRow("answered No") << 3 << 2 << false << QStringList{"c0", "c1", "c2"}
                                 << "Record count:3";
    // On the header row the question is still asked, but no client is deleted even when answered
    // Yes.
    QTest::newRow("header row") << 3 << 0 << true << QStringList{"c0", "c1", "c2"}
                                << "Record count:3";
    // Deleting the only client leaves the blank row of an empty table, hence the single empty
    // name.
    QTest::newRow("last row") << 1 << 1 << true << QStringList{""} << "Database not record!";
}

void tst_ClientTable::deleteRow()
{
    QFETCH(int, clients);
    QFETCH(int, row);
    QFETCH(bool, yes);
    QFETCH(QStringList, left);
    QFETCH(QString, status);
    CatalogueFixture f;
    ScriptedPrompts prompts;
    QList<qint32> ids;
    for (int i = 0; i < clients; ++i)
        ids << f.addClient(QStringLiteral("c%1").arg(i));
    // The template belongs to the last client, which the last-row case deletes, so that case shows
    // that templates outlive their client.
    const qint32 tpl = f.addTemplate(ids.last(), 1);
    frmClient w;
    w.hfgGrid->setCurrentRow(row);
    prompts.messageAnswers << (yes ? QMessageBox::Yes : QMessageBox::No);
    w.mDelete();
    QCOMPARE(prompts.asked.first().text, QStringLiteral("You sure delete?"));
    QCOMPARE(prompts.asked.first().title, QStringLiteral("Sure!"));
    QCOMPARE(gridColumn(w, 1), left);
    QCOMPARE(w.statusText(), status);
    // A single empty name stands for an empty table, so zero rows are expected then.
    QCOMPARE(f.count("tblClient"), left.first().isEmpty() ? 0 : left.size());
    // In every case the template-view refresh flag is expected to match the answer given.
    QCOMPARE(mMain::gblnRefreshTemplateView, yes);
    QCOMPARE(f.count("tblTemplate", "tpl_id=?", {tpl}), 1); // templates stay
}

// Add and Edit run the editor on glngClientId; its save reloads the table in the same search
// and order and tells the main window to rebuild the template tree.
void tst_ClientTable::editorSaveReloadsOnActivation()
{
    CatalogueFixture f;
    ScriptedPrompts prompts;
    f.addClient(QStringLiteral("Acme"));
    const qint32 bolt = f.addClient(QStringLiteral("Bolt"));
    f.addClient(QStringLiteral("Zinc"));
    frmClient w;
    w.sortCommands[0]->trigger(); // id descending
    w.txtSearch->setText(QStringLiteral("o"));
    w.cmdSearchCode_Click();
    // Only Bolt contains an o, so the search leaves one row, and Edit acts on it.
    QCOMPARE(gridColumn(w, 1), QStringList{"Bolt"});

    {
        EditorScript script([](frmClientDetail &d) { d.setText(1, QStringLiteral("Boltz")); });
        w.mEdit();
        QCOMPARE(script.openedWithId, bolt);
    }
    // The renamed client still contains an o, so the reload under the same search shows it.
    QCOMPARE(gridColumn(w, 1), QStringList{"Boltz"});
    // After the reload the client-table flag is expected to be clear, while the template-view flag
    // is left set for the main window.
    QVERIFY(!mMain::gblnRefreshClientTable);
    QVERIFY(mMain::gblnRefreshTemplateView);

    {
        EditorScript script([](frmClientDetail &d) { d.setText(1, QStringLiteral("Cobalt")); });
        w.mShowAll();
        w.mAdd();
        // Add hands the editor id 0.
        QCOMPARE(script.openedWithId, 0);
    }
    // Descending id order still holds after Show all, so Cobalt, the newest, leads.
    QCOMPARE(gridColumn(w, 1), (QStringList{"Cobalt", "Zinc", "Boltz", "Acme"}));
    QCOMPARE(w.statusText(), QStringLiteral("Record count:4"));

    // The editor left without saving: nothing to reload.
    mMain::gblnRefreshTemplateView = false;
    {
        EditorScript script(nullptr);
        w.mEdit();
        QCOMPARE(script.opened, 1);
    }
    QVERIFY(!mMain::gblnRefreshTemplateView);
}

void tst_ClientTable::doubleClickOpensOnlyDataRows()
{
    CatalogueFixture f;
    ScriptedPrompts prompts;
    frmClient w;
    EditorScript script(nullptr);
    w.hfgGrid_DblClick(); // the empty row of an empty table
    QCOMPARE(script.opened, 0);
    // Edit on it says there is nothing to edit.
    w.mEdit();
    QCOMPARE(script.opened, 0);
    QCOMPARE(prompts.asked.size(), 1);

    const qint32 id = f.addClient(QStringLiteral("Acme"));
    w.mShowAll();
    // Row 0 is the header, so neither the double click nor Edit opens the editor there.
    w.hfgGrid->setCurrentRow(0);
    w.hfgGrid_DblClick();
    w.mEdit();
    QCOMPARE(script.opened, 0);
    // A real double click on the row reaches the editor.
    w.show();
    // The mouse events need a shown, exposed window so that the grid has laid out its rows.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The model has no header row, so model row 0 is the grid's first data row, Acme's.
    const QRect rowRect = w.hfgGrid->visualRect(w.hfgGrid->model()->index(0, 1));
    // The click makes the row current before the double click arrives.
    QTest::mouseClick(w.hfgGrid->viewport(), Qt::LeftButton, {}, rowRect.center());
    QTest::mouseDClick(w.hfgGrid->viewport(), Qt::LeftButton, {}, rowRect.center());
    QCOMPARE(script.opened, 1);
    QCOMPARE(script.openedWithId, id);
}

void tst_ClientTable::failingQueryIsReported()
{
    CatalogueFixture f;
    ScriptedPrompts prompts;
    f.addClient(QStringLiteral("Acme"));
    frmClient w;
    QCOMPARE(w.statusText(), QStringLiteral("Record count:1"));
    // Renaming the table behind the open window makes its next query fail.
    f.exec(QStringLiteral("alter table tblClient rename to tblGone"));
    w.mShowAll();
    QCOMPARE(prompts.asked.size(), 1);
    QCOMPARE(prompts.asked.first().title, QStringLiteral("KELSAR"));
    // A sentence first, then the database's own words.
    QVERIFY(
        prompts.asked.first().text.startsWith(QStringLiteral("The catalogue could not be read")));
    QVERIFY(prompts.asked.first().text.contains(QStringLiteral("tblClient")));
    // The driver's generic wrapper text is expected to be left out of the message.
    QVERIFY(!prompts.asked.first().text.contains(QStringLiteral("Unable to")));
    // The earlier count no longer describes the grid.
    QCOMPARE(w.statusText(), QStringLiteral("Nothing loaded: the records could not be read."));
    // Both the busy cursor and the paused grid updates must be undone on the failure path.
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(w.hfgGrid->updatesEnabled());
    f.exec(QStringLiteral("alter table tblGone rename to tblClient"));
}

void tst_ClientTable::escapeCloses()
{
    CatalogueFixture f;
    auto *w = frmClient::showForm(nullptr);
    QVERIFY(w->isMaximized() || w->windowState() & Qt::WindowMaximized);
    // A second call returns the open window instead of making another.
    QCOMPARE(frmClient::showForm(nullptr), w); // open once
    QPointer<frmClient> guard(w);
    w->txtSearch->setFocus();
    QTest::keyClick(w->txtSearch, Qt::Key_Escape);
    // QTRY_VERIFY keeps processing events until the guard clears, so a deletion deferred to the
    // event loop is still seen.
    QTRY_VERIFY(guard.isNull()); // closed and deleted
}

QTEST_MAIN(tst_ClientTable)
#include "tst_clienttable.moc"
