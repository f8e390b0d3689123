#include "browser/CategoryTree.h"
#include "browser/ItemList.h"
#include "core/ChangeWatch.h"
#include "core/Command.h"
#include "core/ConnectionKeeper.h"
#include "core/Database.h"
#include "core/DbMessage.h"
#include "core/Recordset.h"
#include "core/ServerLogin.h"
#include "items/ItemBoxes.h"
#include "items/ItemFields.h"
#include "items/frmItemDetail.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmServerPassword.h"
#include "support/CatalogueFixture.h"
#include "support/ScriptedPrompts.h"
#include "ui/Modal.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

// What a desk does when its team catalogue's server goes away while it works (it says so once,
// keeps what is on screen and what is typed, refuses saves in a plain sentence, and carries on
// by itself when the server is back), and when the server wants a password that nothing else
// supplies (it is asked for at start). The server is a throwaway one of this test's own,
// stopped, started and reconfigured for real; the other tests' server is left alone.
class tst_TeamServer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void statementsFailPlainlyWhileLost_data();
    void statementsFailPlainlyWhileLost();
    void deskOutlivesAStoppedServer();
    void passwordIsAskedForAtStart_data();
    void passwordIsAskedForAtStart();

private:
    bool server(const char *how);
    QString m_dir; // the throwaway cluster's folder
};

namespace
{

const QString kLost =
    QStringLiteral("与团队目录的连接断开了。屏幕上的内容保留；连接恢复之前无法保存更改。");

// No words of the client library or of the driver reach the user.
bool isPlain(const QString &message)
{
    for (const char *raw : {"server closed", "no connection", "FATAL", "terminating", "QPSQL",
                            "Unable to", "database not open", "08006"})
        if (message.contains(QLatin1String(raw), Qt::CaseInsensitive))
            return false;
    return !message.trimmed().isEmpty();
}

// Another desk's change, through a connection of its own.
void otherDeskRuns(const QString &sql)
{
    {
        QSqlDatabase db = Database::server().addConnection(QStringLiteral("desk2"));
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        QSqlQuery q(db);
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("desk2"));
}

} // namespace

bool tst_TeamServer::server(const char *how)
{
    return QProcess::execute(QStringLiteral("bash"), {QStringLiteral(KELSAR_POSTGRES_SCRIPT),
                                                      QString::fromLatin1(how), m_dir}) == 0;
}

void tst_TeamServer::initTestCase()
{
    QProcess start;
    start.start(QStringLiteral("bash"),
                {QStringLiteral(KELSAR_POSTGRES_SCRIPT), QStringLiteral("start")});
    const bool started = start.waitForFinished(120000) &&
                         start.exitStatus() == QProcess::NormalExit && start.exitCode() == 0;
    if (!started) {
        const QByteArray why = "no throwaway PostgreSQL server could be started: " +
                               start.readAllStandardError().trimmed();
        if (qEnvironmentVariableIntValue("KELSAR_REQUIRE_POSTGRES") == 1)
            QFAIL(why.constData());
        QSKIP(why.constData());
    }
    // The exports it prints: the address and the folder of the new cluster.
    for (const QByteArray &line : start.readAllStandardOutput().split('\n')) {
        const int eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray value = line.mid(eq + 1).replace('\'', "");
        if (line.startsWith("export KELSAR_TEST_POSTGRES="))
            qputenv("KELSAR_TEST_POSTGRES", value);
        else if (line.startsWith("export KELSAR_TEST_POSTGRES_DIR="))
            m_dir = QString::fromLocal8Bit(value);
    }
    QVERIFY(!m_dir.isEmpty());
}

void tst_TeamServer::cleanupTestCase()
{
    if (!m_dir.isEmpty())
        server("stop");
}

void tst_TeamServer::statementsFailPlainlyWhileLost_data()
{
    // Listening for other desks, the driver itself closes a connection whose server went away;
    // not listening, the connection stays open on a dead line.
    QTest::addColumn<bool>("listening");
    QTest::newRow("listening") << true;
    QTest::newRow("not listening") << false;
}

void tst_TeamServer::statementsFailPlainlyWhileLost()
{
    QFETCH(bool, listening);
    CatalogueFixture f(true);
    QVERIFY(f.isOpen());
    const qint32 chairs = f.addCategory(1, QStringLiteral("Chairs"));
    f.addItems(chairs, 3, false);
    ChangeWatch watch;
    if (listening)
        QVERIFY(watch.start());
    ConnectionKeeper keeper;
    QSignalSpy lost(&keeper, &ConnectionKeeper::lost);
    QSignalSpy restored(&keeper, &ConnectionKeeper::restored);
    keeper.start(100, 200);

    QVERIFY(server("down"));
    QTest::qWait(300); // the driver hears the server go

    // A read fails, never an empty snapshot that would read as "no items".
    const Recordset rs = OpenQuery(QStringLiteral("select * from tblItem"));
    QVERIFY(!rs.isValid());
    QVERIFY(DbMessage::isConnectionLost(rs.lastError()));
    QVERIFY(isPlain(DbMessage::forRead(rs.lastError())));
    QSqlError failure;
    QVERIFY(!ReadRows(
        QStringLiteral("select item_id from tblItem"), [](const QSqlQuery &) {}, &failure));
    QVERIFY(DbMessage::isConnectionLost(failure));
    QString error;
    QVERIFY(!Execute(QStringLiteral("update tblItem set item_name='x'"), {}, &error));
    QVERIFY2(isPlain(error), qPrintable(error));
    QVERIFY(error.contains(QLatin1String("connection to the team catalogue was lost")));
    QVERIFY(!inTransaction(
        [](QString *e) { return Execute(QStringLiteral("delete from tblItem"), {}, e); }, &error));
    QVERIFY2(isPlain(error), qPrintable(error));
    QTRY_COMPARE(lost.count(), 1);
    QTest::qWait(500); // tried and tried again while the server is away: said once
    QCOMPARE(lost.count(), 1);
    QCOMPARE(restored.count(), 0);

    QVERIFY(server("up"));
    QTRY_COMPARE_WITH_TIMEOUT(restored.count(), 1, 10000);
    QVERIFY(!keeper.isLost());
    // Nothing of what failed was run again by itself.
    QCOMPARE(f.count(QStringLiteral("tblItem"), QStringLiteral("item_name='x'")), 0);
    QCOMPARE(f.count(QStringLiteral("tblItem")), 3);
    QVERIFY(Execute(QStringLiteral("update tblItem set item_name='y'"), {}, &error));
}

void tst_TeamServer::deskOutlivesAStoppedServer()
{
    CatalogueFixture f(true);
    QVERIFY(f.isOpen());
    ScriptedPrompts prompts;
    const qint32 chairs = f.addCategory(1, QStringLiteral("Chairs"));
    f.addItems(chairs, 3, false);
    frmMain main;
    main.resize(900, 500);
    main.Load();
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    main.connectionKeeper()->start(100, 200);
    const QString catalogue = main.catalogueText();

    CategoryTree *tree = main.tvCategroyView;
    QTreeWidgetItem *node = tree->nodeByKey(QStringLiteral("C%1").arg(chairs));
    QVERIFY(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    QCOMPARE(main.lvListView->entryCount(), 3);

    frmItemDetail editor(&main);
    editor.fields->setText(ItemBox::Name, QStringLiteral("Typed while away"));

    QVERIFY(server("down"));
    QTRY_VERIFY(main.connectionKeeper()->isLost());
    QTRY_COMPARE(prompts.texts(), QStringList{kLost});
    QVERIFY(main.catalogueText() != catalogue);
    QCOMPARE(main.statusText(), kLost);
    QCOMPARE(main.lvListView->entryCount(), 3); // what is on screen stays

    // The save fails in a plain sentence; the editor keeps what was typed.
    QVERIFY(!editor.cmdSave_Click());
    QCOMPARE(prompts.asked.size(), 2);
    QVERIFY2(isPlain(prompts.asked.last().text), qPrintable(prompts.asked.last().text));
    QCOMPARE(editor.fields->text(ItemBox::Name), QStringLiteral("Typed while away"));
    QTest::qWait(500);
    QCOMPARE(prompts.asked.size(), 2); // said once, however long it stays away

    // Back: another desk's item filed meanwhile is read with the views once more, and the desk
    // hears other desks again.
    QVERIFY(server("up"));
    otherDeskRuns(QStringLiteral("insert into tblItem (item_catid, item_name) values (%1, "
                                 "'filed meanwhile')")
                      .arg(chairs));
    QTRY_VERIFY_WITH_TIMEOUT(!main.connectionKeeper()->isLost(), 10000);
    QCOMPARE(main.catalogueText(), catalogue);
    QTRY_COMPARE(main.lvListView->entryCount(), 4);
    QCOMPARE(main.statusText(), QStringLiteral("与团队目录的连接恢复了。"));
    otherDeskRuns(QStringLiteral("insert into tblItem (item_catid, item_name) values (%1, "
                                 "'filed after')")
                      .arg(chairs));
    QTRY_COMPARE(main.lvListView->entryCount(), 5);

    // Saved again by the user, it is stored once.
    QVERIFY(editor.cmdSave_Click());
    QCOMPARE(f.count(QStringLiteral("tblItem"), QStringLiteral("item_name='Typed while away'")), 1);
    QCOMPARE(prompts.asked.size(), 2);
}

void tst_TeamServer::passwordIsAskedForAtStart_data()
{
    // What is typed into the prompt, one answer per showing; "cancel" closes it.
    QTest::addColumn<QString>("user");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("opens");
    QTest::newRow("right password") << "teller" << QStringList{"secret-4711"} << true;
    QTest::newRow("wrong, then right") << "teller" << QStringList{"guess", "secret-4711"} << true;
    QTest::newRow("cancelled") << "teller" << QStringList{"cancel"} << false;
    QTest::newRow("wrong, then cancelled") << "teller" << QStringList{"guess", "cancel"} << false;
    QTest::newRow("no password wanted") << "postgres" << QStringList{} << true;
}

void tst_TeamServer::passwordIsAskedForAtStart()
{
    QFETCH(QString, user);
    QFETCH(QStringList, answers);
    QFETCH(bool, opens);
    // Neither a password file nor the environment supplies one.
    qunsetenv("PGPASSWORD");
    qputenv("PGPASSFILE", QByteArray("/nonexistent/kelsar-pgpass"));
    ServerAddress address = CatalogueFixture::testServer();
    QVERIFY(address.isValid());
    {
        QSqlDatabase db = address.addConnection(QStringLiteral("admin"));
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        QSqlQuery q(db);
        q.exec(QStringLiteral("create role teller login password 'secret-4711'"));
        // The server asks this login for its password; everyone else is let in as before.
        QVERIFY2(q.exec(QStringLiteral("copy (select unnest(array['local all teller "
                                       "scram-sha-256', 'local all all trust'])) to '%1'")
                            .arg(m_dir + QStringLiteral("/data/pg_hba.conf"))),
                 qPrintable(q.lastError().text()));
        QVERIFY(q.exec(QStringLiteral("select pg_reload_conf()")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("admin"));
    address.user = user;

    QStringList problemsShown;
    int asked = 0;
    Modal::install([&](QDialog *dialog) {
        auto *prompt = qobject_cast<frmServerPassword *>(dialog);
        if (!prompt || asked >= answers.size())
            return int(QDialog::Rejected);
        problemsShown << (prompt->lblProblem->isVisibleTo(prompt) ? prompt->lblProblem->text()
                                                                  : QString());
        const QString answer = answers.at(asked++);
        if (answer == QLatin1String("cancel"))
            return int(QDialog::Rejected);
        prompt->txtPassword->setText(answer);
        return int(QDialog::Accepted);
    });
    QString error;
    const bool answered = frmServerPassword::askIfNeeded(nullptr, &address, &error);
    Modal::install({});
    QCOMPARE(answered, opens);
    QCOMPARE(asked, answers.size());
    // A wrong password is said on the next showing.
    for (int i = 1; i < problemsShown.size(); ++i)
        QVERIFY(!problemsShown.at(i).isEmpty());
    if (!problemsShown.isEmpty())
        QVERIFY(problemsShown.first().isEmpty());
    if (!opens) {
        QCOMPARE(error, QStringLiteral("无法打开团队目录 %1: 没有输入密码。").arg(address.shown()));
        QVERIFY(address.password.isEmpty());
        return;
    }
    QString problem;
    QVERIFY2(tryServerLogin(address, &problem), qPrintable(problem));
    QCOMPARE(address.password, answers.isEmpty() ? QString() : QStringLiteral("secret-4711"));
}

QTEST_MAIN(tst_TeamServer)
#include "tst_teamserver.moc"
