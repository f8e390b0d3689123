/*
 * Checks the team-catalogue dialog. tryAndRemember connects with the field values and keeps the
 * choice only when that works. A kept choice comes back in a new dialog with no password, and the
 * password hint fits its field. Test mode sends QStandardPaths settings to a test folder, and
 * forget() runs before each test and after the last, so no kept choice carries over between tests
 * or runs. The connection rows need the live test server; without it that test returns early and
 * passes.
 */
#include "core/ServerAddress.h"
#include "mainwindow/frmTeamCatalogue.h"
#include "support/CatalogueFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStyle>
#include <QtTest>

// "团队目录..": the connection is tried before the choice is kept for the next start, and a
// password typed there is never written anywhere.
class tst_TeamChoice : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { frmTeamCatalogue::forget(); }
    void cleanupTestCase() { frmTeamCatalogue::forget(); }
    void connectionIsTriedBeforeItIsKept_data();
    void connectionIsTriedBeforeItIsKept();
    void keptChoiceIsShownAgain();
    void passwordHintIsReadWhole();
};

namespace
{

// The password is passed apart from the address so that a known marker value can be typed and
// later searched for on disk.
void fill(frmTeamCatalogue *dialog, const ServerAddress &a, const QString &password)
{
    dialog->txtHost->setText(a.host);
    dialog->txtPort->setValue(a.port);
    dialog->txtDatabase->setText(a.database);
    dialog->txtUser->setText(a.user);
    dialog->txtPassword->setText(password);
}

// Every file under the settings folders that mentions `text`.
QStringList filesMentioning(const QString &text)
{
    // Walks each GenericConfigLocation folder recursively, reads each file whole and matches the
    // UTF-8 bytes of `text`; files that cannot be opened are skipped.
    QStringList found;
    for (const QString &folder :
         QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation)) {
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text.toUtf8()))
                found << file.fileName();
        }
    }
    return found;
}

} // namespace

void tst_TeamChoice::connectionIsTriedBeforeItIsKept_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QString>("problem");
    // An empty database or user keeps the test server's own value; an empty problem is contained
    // in any error text, so this row accepts whatever error string results, including an empty
    // one.
    QTest::newRow("the server answers") << ""
                                        << "" << true << "";
    QTest::newRow("no such database") << "kelsar_no_such_database"
                                      << "" << false << "could not be reached";
    // "-" stands for clearing the user.
    QTest::newRow("no user") << ""
                             << "-" << false << "请填写数据库和用户。";
}

void tst_TeamChoice::connectionIsTriedBeforeItIsKept()
{
    QFETCH(QString, database);
    QFETCH(QString, user);
    QFETCH(bool, kept);
    QFETCH(QString, problem);
    if (!CatalogueFixture::serverReady())
        return;
    ServerAddress a = CatalogueFixture::testServer();
    if (!database.isEmpty())
        a.database = database;
    if (user == QLatin1String("-"))
        a.user.clear();
    frmTeamCatalogue dialog;
    // A distinctive password lets the test find out later whether it reached any settings file.
    fill(&dialog, a, QStringLiteral("never-kept-4711"));
    QString error;
    QCOMPARE(dialog.tryAndRemember(&error), kept);
    QVERIFY2(error.contains(problem), qPrintable(error));
    // The dialog shows the same text it hands back, so the user sees exactly the reported problem.
    QCOMPARE(dialog.lblProblem->text(), error);
    if (!kept) {
        QVERIFY(frmTeamCatalogue::remembered().isEmpty());
        return;
    }
    ServerAddress again;
    // remembered() returns the kept choice as text in the form ServerAddress::parse reads back.
    QVERIFY(ServerAddress::parse(frmTeamCatalogue::remembered(), &again, nullptr));
    QCOMPARE(again.host, a.host);
    QCOMPARE(again.database, a.database);
    QCOMPARE(again.user, a.user);
    QVERIFY(again.password.isEmpty());
    QCOMPARE(filesMentioning(QStringLiteral("never-kept-4711")), QStringList());
    // The database name is found on disk while the password is not, which shows that the search
    // did reach the file holding the choice.
    QVERIFY(!filesMentioning(a.database).isEmpty()); // the choice itself is on the disk
}

void tst_TeamChoice::keptChoiceIsShownAgain()
{
    ServerAddress a;
    // Host, port, database and user all come from this one address string, and the assertions
    // below check each field against it.
    QVERIFY(ServerAddress::parse(QStringLiteral("postgresql://writer@office-server:5433/shop"), &a,
                                 nullptr));
    frmTeamCatalogue::remember(a);
    frmTeamCatalogue dialog;
    QCOMPARE(dialog.txtHost->text(), QStringLiteral("office-server"));
    QCOMPARE(dialog.txtPort->value(), 5433);
    QCOMPARE(dialog.txtDatabase->text(), QStringLiteral("shop"));
    QCOMPARE(dialog.txtUser->text(), QStringLiteral("writer"));
    QVERIFY(dialog.txtPassword->text().isEmpty());
}

// The password field's hint ("only when the server asks; never kept") is not cut off.
void tst_TeamChoice::passwordHintIsReadWhole()
{
    frmTeamCatalogue dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QLineEdit *field = dialog.txtPassword;
    const QMargins text = field->textMargins();
    const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
    // What the field has for its text: inside its frame, its margins and the two pixels a line
    // edit keeps on each side.
    const int room = field->contentsRect().width() - text.left() - text.right() - 2 * frame - 2 * 2;
    const int hint = field->fontMetrics().horizontalAdvance(field->placeholderText());
    // The failure message shows both widths, such as "180 < 212".
    QVERIFY2(room >= hint, qPrintable(QStringLiteral("%1 < %2").arg(room).arg(hint)));
}

QTEST_MAIN(tst_TeamChoice)
#include "tst_teamchoice.moc"
