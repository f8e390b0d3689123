#include "support/CatalogueFixture.h"

#include <QFile>
#include <QProcess>
#include <QtTest>

// The real program, run from the command line with no display at all.
class tst_ExportCommand : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void exportsWithoutAWindow_data();
    void exportsWithoutAWindow();
    void helpListsTheExport();
};

namespace
{

struct Outcome {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

Outcome run(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(KELSAR_EXECUTABLE), arguments);
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace

void tst_ExportCommand::exportsWithoutAWindow_data()
{
    QTest::addColumn<QString>("templateArgument"); // "%1": the template with items
    QTest::addColumn<bool>("catalogue");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    QTest::newRow("written") << "%1" << true << 0 << "";
    QTest::newRow("no such template") << "4711" << true << 1 << "Template 4711 does not exist.\n";
    QTest::newRow("no items") << "empty" << true << 1 << "has no items to print.\n";
    QTest::newRow("not a number") << "twelve" << true << 1 << "\"twelve\" is not a template id";
    QTest::newRow("no catalogue") << "1" << false << 1 << "There is no catalogue in";
}

void tst_ExportCommand::exportsWithoutAWindow()
{
    QFETCH(QString, templateArgument);
    QFETCH(bool, catalogue);
    QFETCH(int, status);
    QFETCH(QString, message);
    CatalogueFixture f;
    const qint32 client = f.addClient(QStringLiteral("ACME"));
    const qint32 full = f.addTemplate(client, 3, QStringLiteral("Offer"));
    const qint32 empty = f.addTemplate(client, 1, QStringLiteral("Nothing yet"));
    for (int i = 0; i < 9; ++i)
        f.placeItem(full, f.addItem(1, QStringLiteral("Item %1").arg(i)));
    if (templateArgument == QLatin1String("%1"))
        templateArgument = QString::number(full);
    else if (templateArgument == QLatin1String("empty"))
        templateArgument = QString::number(empty);

    QTemporaryDir other;
    const QString folder = catalogue ? f.folder() : other.path();
    const QString file = QDir(other.path()).filePath(QStringLiteral("sheet.pdf"));
    const Outcome o = run({QStringLiteral("--data-dir"), folder, QStringLiteral("--export-pdf"),
                           templateArgument, file});
    QCOMPARE(o.status, status);
    if (status == 0) {
        QCOMPARE(o.err, QByteArray());
        QFile pdf(file);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
    } else {
        QVERIFY2(QString::fromUtf8(o.err).contains(message), o.err.constData());
        QVERIFY(!QFile::exists(file));
    }
    QVERIFY(!QFile::exists(QDir(other.path()).filePath(QStringLiteral("DB.MDB"))));
}

void tst_ExportCommand::helpListsTheExport()
{
    const Outcome o = run({QStringLiteral("--help")});
    QCOMPARE(o.status, 0);
    QVERIFY(o.out.contains("--export-pdf <TEMPLATE_ID>"));
}

QTEST_MAIN(tst_ExportCommand)
#include "tst_exportcommand.moc"
