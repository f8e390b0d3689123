/*
 * Checks the legacy import from both entry points. It runs the program as a separate process and
 * checks its exit status, its stdout and stderr lines and the catalogue it leaves. It also
 * triggers the import from the main window's menu, with scripted prompts and a recording progress
 * window, and checks what was asked, what the progress showed and which files exist afterwards.
 * The command-line cases first import the legacy folder into a fresh folder under a temporary
 * directory, then run the program again against that folder. The menu cases install a progress
 * factory and build frmMain. They then point the import at this build's executable as its reader
 * before triggering the entry.
 */
#include "browser/CategoryTree.h"
#include "core/DataFolder.h"
#include "core/Database.h"
#include "mainwindow/LegacyImportCommand.h"
#include "mainwindow/ProgressWindow.h"
#include "mainwindow/frmMain.h"
#include "support/CatalogueFixture.h"
#include "support/ProgramRun.h"
#include "support/ScriptedPrompts.h"
#include "templates/TemplateTree.h"

#include <QAction>
#include <QProcess>
#include <QtTest>

// The two ways in: `kelsar --import-legacy FOLDER` without a display, and "导入旧版目录.." in
// 资料; and the imported catalogue as the program then opens it.
class tst_ImportCommand : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Passes an empty factory after every test. Each recording factory captures a pointer to a
    // list local to one test, so it must not stay installed for the next test.
    void cleanup() { ProgressWindow::install({}); }
    void commandLineImportThenExport();
    void commandLineSaysWhyNot_data();
    void commandLineSaysWhyNot();
    void helpListsTheImport();
    void importedCatalogueOpensInTheProgram();
    void menuImportsIntoANewFolder();
    void menuRefusals_data();
    void menuRefusals();
};

namespace
{

// Path to the legacy catalogue folder, supplied by the build through LEGACY_FIXTURE. Every
// successful import below reads it and expects the same counts.
const QString kFixture = QStringLiteral(LEGACY_FIXTURE);

using Outcome = ProgramRun;

// Every command-line case starts the program through this helper, so all of them share the same
// extra arguments to runProgram.
Outcome run(const QStringList &arguments)
{
    return runProgram(arguments, {}, 60000);
}

// Stands in for the progress dialog: records what it was shown and when it closed, cancels when
// told to.
struct RecordingProgress : ProgressWindow {
    // Each window the factory makes appends to the same list, which the test owns. The list
    // therefore keeps the labels of all windows in order, with a marker wherever one closed.
    QStringList *labels;
    int cancelAt; // the call that answers "cancelled"; -1: never
    // Marks the window's end in the list, so a test can tell whether the window was gone before
    // some later event.
    ~RecordingProgress() override { labels->append(QStringLiteral("(closed)")); }
    bool show(const QString &label, qint64, qint64) override
    {
        labels->append(label);
        // Answers false (cancelled) once the list, including this label, holds cancelAt entries.
        // For example, cancelAt 1 cancels at the very first show, while -1 never cancels. Any
        // '(closed)' entries from earlier windows count toward the total.
        return cancelAt < 0 || labels->size() < cancelAt;
    }
};

void installProgress(QStringList *labels, int cancelAt = -1)
{
    // The parent widget and title passed in are ignored. Each window gets the same list and the
    // same cancel point.
    ProgressWindow::install([labels, cancelAt](QWidget *, const QString &) {
        auto window = std::make_unique<RecordingProgress>();
        window->labels = labels;
        window->cancelAt = cancelAt;
        return window;
    });
}

} // namespace

void tst_ImportCommand::commandLineImportThenExport()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("data"));
    const Outcome imported =
        run({QStringLiteral("--data-dir"), target, QStringLiteral("--import-legacy"), kFixture});
    QCOMPARE(imported.status, 0);
    QCOMPARE(imported.err, QByteArray());
    // Exactly one newline means the summary is a single line; only its start with the counts is
    // checked.
    QCOMPARE(imported.out.count('\n'), 1);
    QVERIFY2(imported.out.startsWith("Imported 13 categories, 60 items, 8 clients, 6 templates"),
             imported.out.constData());

    // The detail sheet of template 4: its items' texts at every limit and their pictures.
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    // A second, separate run reads the folder the first one wrote, which shows the imported
    // catalogue serves other commands too.
    const Outcome exported = run({QStringLiteral("--data-dir"), target,
                                  QStringLiteral("--export-pdf"), QStringLiteral("4"), pdf});
    QCOMPARE(exported.status, 0);
    QCOMPARE(exported.err, QByteArray());
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Only the PDF signature and a minimum size are checked, not the page content.
    QVERIFY(file.read(5) == "%PDF-");
    QVERIFY(file.size() > 10000);
}

void tst_ImportCommand::commandLineSaysWhyNot_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("filledTarget");
    QTest::addColumn<QString>("sentence");
    // filledTarget first runs a successful import, so the second run finds a catalogue already
    // there.
    QTest::newRow("a catalogue in the target") << "fixture" << true << "already holds a catalogue";
    QTest::newRow("no DB.MDB") << "empty folder" << false << "There is no DB.MDB in";
}

void tst_ImportCommand::commandLineSaysWhyNot()
{
    QFETCH(QString, source);
    QFETCH(bool, filledTarget);
    QFETCH(QString, sentence);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("data"));
    if (filledTarget)
        QCOMPARE(
            run({QStringLiteral("--data-dir"), target, QStringLiteral("--import-legacy"), kFixture})
                .status,
            0);
    // Any source other than "fixture" is the temporary directory itself, which at that point holds
    // no DB.MDB.
    const QString from = source == QLatin1String("fixture") ? kFixture : dir.path();
    const Outcome o =
        run({QStringLiteral("--data-dir"), target, QStringLiteral("--import-legacy"), from});
    // A refusal exits with 1, prints nothing on stdout, and writes one stderr line containing the
    // row's sentence.
    QCOMPARE(o.status, 1);
    QCOMPARE(o.out, QByteArray());
    QCOMPARE(o.err.count('\n'), 1);
    QVERIFY2(QString::fromUtf8(o.err).contains(sentence), o.err.constData());
}

void tst_ImportCommand::helpListsTheImport()
{
    const Outcome o = run({QStringLiteral("--help")});
    QCOMPARE(o.status, 0);
    QVERIFY(o.out.contains("--import-legacy <FOLDER>"));
    QVERIFY(!o.out.contains("read-legacy"));
}

// The imported folder as the data folder of the program: its trees as the earlier version
// showed them.
void tst_ImportCommand::importedCatalogueOpensInTheProgram()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("data"));
    QCOMPARE(
        run({QStringLiteral("--data-dir"), target, QStringLiteral("--import-legacy"), kFixture})
            .status,
        0);
    CatalogueFixture f; // the pinned clock and the globals; the data folder is the import
    QString error;
    // The program is pointed at the imported folder before frmMain exists, so Load reads the
    // imported catalogue. error receives the reason if use fails.
    QVERIFY2(DataFolder::use(target, &error), qPrintable(error));
    frmMain main;
    main.Load();
    CategoryTree *categories = main.tvCategroyView;
    // Node keys are a letter plus a record id: C for categories, T for templates, and S for the
    // nodes templates hang under. The C5 check shows a child is kept under a parent with a higher
    // id.
    QCOMPARE(categories->topLevelItemCount(), 1);
    QCOMPARE(categories->topLevelItem(0)->text(0), QStringLiteral("全部产品"));
    QCOMPARE(categories->nodeByKey(QStringLiteral("C5"))->parent(),
             categories->nodeByKey(QStringLiteral("C13")));
    TemplateTree *templates = main.tvTemplateView;
    QCOMPARE(templates->nodeByKey(QStringLiteral("T3"))->text(0),
             QStringLiteral("Nothing (2004-10-18)"));
    QCOMPARE(templates->nodeByKey(QStringLiteral("T4"))->parent(),
             templates->nodeByKey(QStringLiteral("S4")));
    // Closes the database while dir, declared first and so destroyed last, still exists.
    Database::close();
}

void tst_ImportCommand::menuImportsIntoANewFolder()
{
    CatalogueFixture f;
    f.addItem(1, QStringLiteral("mine"));
    // Snapshot of the catalogue file in use, compared byte for byte after the import. It is empty
    // if the file cannot be read.
    const QByteArray mine = [&] {
        QFile file(Database::fileName(f.folder()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ScriptedPrompts prompts;
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("imported"));
    QVERIFY(QDir().mkpath(target)); // made in the folder dialog
    // Answers the two folder dialogs in order, source first and target second. The single message
    // answer accepts opening the imported catalogue.
    prompts.fileAnswers = {kFixture, target};
    prompts.messageAnswers = {QMessageBox::Yes};
    QStringList labels;
    installProgress(&labels);
    frmMain main;
    main.Load();
    QString opened;
    // Records the folder instead of opening a new window, so the test can check which folder Yes
    // would open.
    main.legacyImport()->openCatalogueWindow = [&](const QString &folder) {
        opened = folder;
        return true;
    };
    // The import runs this build's executable as its reader program.
    main.legacyImport()->options.readerProgram = QStringLiteral(KELSAR_EXECUTABLE);
    // The progress window is gone before the summary shows.
    QStringList whenSummaryShown;
    // Copies the progress labels at the moment the message is asked; the copy must end with
    // '(closed)'.
    prompts.onAsked = [&](const ScriptedPrompts::Asked &asked) {
        if (asked.kind == QLatin1String("message"))
            whenSummaryShown = labels;
    };

    main.mnuImportLegacy->trigger();
    QVERIFY(!whenSummaryShown.isEmpty());
    QCOMPARE(whenSummaryShown.last(), QStringLiteral("(closed)"));
    // Exactly three prompts: two folder dialogs and the summary, with nothing else asked.
    QCOMPARE(prompts.asked.size(), 3);
    QCOMPARE(prompts.asked.at(0).kind, QStringLiteral("folder"));
    QCOMPARE(prompts.asked.at(1).kind, QStringLiteral("folder"));
    const ScriptedPrompts::Asked &summary = prompts.asked.at(2);
    QCOMPARE(summary.buttons, QMessageBox::Yes | QMessageBox::No);
    // Each expected summary line is checked as a substring, in no particular order.
    for (const char *line : {"Categories: 13", "Items: 60", "Clients: 8", "Templates: 6",
                             "Items placed on templates: 55", "Print styles: 4",
                             "Clipboard entries: 4", "2 made whole from the other picture (10, 29)",
                             "1 placement naming a deleted item", "Open the imported catalogue"})
        QVERIFY2(summary.text.contains(QString::fromUtf8(line)), line);
    // Canonical paths, so a symbolic link or trailing slash in the temporary path cannot fail the
    // comparison.
    QCOMPARE(QFileInfo(opened).canonicalFilePath(), QFileInfo(target).canonicalFilePath());
    QVERIFY(QFileInfo::exists(Database::fileName(target)));
    // Either of these two progress labels is accepted as evidence that the legacy tables were
    // read.
    QVERIFY(!labels.filter(QStringLiteral("Reading tbl")).isEmpty() ||
            !labels.filter(QStringLiteral("Opening")).isEmpty());
    QVERIFY(!labels.filter(QStringLiteral("Copying pictures: 60 of 60 items")).isEmpty());
    QVERIFY(main.statusText().startsWith(QStringLiteral("Imported into")));

    // The catalogue in use is as it was.
    QFile file(Database::fileName(f.folder()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), mine);
    // Still one item, so the import wrote only into the new folder.
    QCOMPARE(f.count(QStringLiteral("tblItem")), 1);
}

void tst_ImportCommand::menuRefusals_data()
{
    QTest::addColumn<QString>("source"); // "fixture" or an empty folder
    QTest::addColumn<QString>("target"); // "current", "new"
    QTest::addColumn<int>("cancelAt");
    QTest::addColumn<int>("folderDialogs");
    QTest::addColumn<QString>("said"); // "" when nothing is said

    // folderDialogs counts the folder prompts before the refusal. A missing DB.MDB is found after
    // the first prompt; the other rows get through both.
    QTest::newRow("no DB.MDB in the folder") << "empty"
                                             << "new" << -1 << 1 << "There is no DB.MDB in";
    QTest::newRow("into the catalogue in use") << "fixture"
                                               << "current" << -1 << 2 << "is the catalogue in use";
    // cancelAt 1 cancels at the very first progress label. No message is shown, and the status
    // line reports the cancel.
    QTest::newRow("cancelled") << "fixture"
                               << "new" << 1 << 2 << "";
}

void tst_ImportCommand::menuRefusals()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(int, cancelAt);
    QFETCH(int, folderDialogs);
    QFETCH(QString, said);
    CatalogueFixture f;
    ScriptedPrompts prompts;
    QTemporaryDir dir;
    // 'current' answers the second dialog with the folder of the catalogue in use. 'new' names a
    // folder that must still not exist at the end.
    const QString into =
        target == QLatin1String("current") ? f.folder() : dir.filePath(QStringLiteral("new"));
    prompts.fileAnswers = {source == QLatin1String("fixture") ? kFixture : dir.path(), into};
    QStringList labels;
    installProgress(&labels, cancelAt);
    frmMain main;
    main.Load();
    main.legacyImport()->options.readerProgram = QStringLiteral(KELSAR_EXECUTABLE);
    const auto before = f.count(QStringLiteral("tblItem"));

    main.mnuImportLegacy->trigger();
    int dialogs = 0;
    for (const auto &a : prompts.asked)
        dialogs += a.kind == QLatin1String("folder");
    QCOMPARE(dialogs, folderDialogs);
    // Drops the first folderDialogs texts, leaving only the messages shown after the folder
    // prompts.
    const QStringList messages = prompts.texts().mid(folderDialogs);
    if (said.isEmpty()) {
        QVERIFY(messages.isEmpty());
        QCOMPARE(main.statusText(),
                 QStringLiteral("The import was cancelled; nothing was imported."));
    } else {
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains(said), qPrintable(messages.first()));
    }
    // No refusal may create the new target, and the catalogue in use keeps its item count.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("new"))));
    QCOMPARE(f.count(QStringLiteral("tblItem")), before);
}

QTEST_MAIN(tst_ImportCommand)
#include "tst_importcommand.moc"
