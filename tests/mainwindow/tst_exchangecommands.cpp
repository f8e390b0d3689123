/*
 * Drives ExchangeCommands in process: ScriptedPrompts answers the file dialogs and message boxes
 * from queued answers, Modal::install catches the import preview instead of showing it, and a
 * silent ProgressWindow always lets work go on. Results are checked through the fixture's counts
 * and files, and through the status text each command returns. cleanup() puts both hooks back
 * after every test, so no test's lambdas reach into the next. The tests cover exporting the list,
 * the import preview and its choices, the encoding found for a file, and a restore over the
 * catalogue in use.
 */
#include "core/DataFolder.h"
#include "core/Globals.h"
#include "core/ListStatements.h"
#include "core/PictureStore.h"
#include "exchange/Backup.h"
#include "mainwindow/ExchangeCommands.h"
#include "mainwindow/ItemImportDialog.h"
#include "mainwindow/ProgressWindow.h"
#include "support/CatalogueFixture.h"
#include "support/ScriptedPrompts.h"
#include "ui/Modal.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringEncoder>
#include <QTableWidget>
#include <QtTest>

// The 资料 commands as the user meets them: file dialogs, the import preview, the summary.
class tst_ExchangeCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        // An empty function puts the default back. Without this, a hook that captures a finished
        // test's locals by reference would stay installed.
        Modal::install({});
        ProgressWindow::install({});
    }
    void exportOfTheList();
    void previewShowsRowsAndProblemsBeforeAnythingIsWritten();
    void previewEncodingCanBeChanged();
    void restoreInPlaceSavesTheCatalogueInUseFirst();
};

namespace
{

struct SilentProgress : ProgressWindow {
    // Always true: the work is never cancelled.
    bool show(const QString &, qint64, qint64) override { return true; }
};

void quietProgress()
{
    ProgressWindow::install(
        [](QWidget *, const QString &) { return std::make_unique<SilentProgress>(); });
}

// Aborts the whole run when the file cannot be fully written, since every later check would rest
// on it. It returns the path so that it can be used inline.
QString write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace

void tst_ExchangeCommands::exportOfTheList()
{
    CatalogueFixture f;
    quietProgress();
    ScriptedPrompts prompts;
    ExchangeCommands commands(nullptr);
    // Nothing listed: said, and no file dialog.
    QCOMPARE(commands.exportItems(QString(), mMain::kOwnerCategory, 0), QString());
    QCOMPARE(prompts.asked.size(), 1);
    QCOMPARE(prompts.asked.first().kind, QStringLiteral("message"));

    const qint32 cat = f.addCategory(1, QStringLiteral("文具"));
    f.addItem(cat, QStringLiteral("铅笔"), true);
    // A name typed without an ending becomes an .xlsx file.
    prompts.fileAnswers << f.folder() + QStringLiteral("/price list");
    const QString status =
        commands.exportItems(ListStatements::categoryItems(cat), mMain::kOwnerCategory, 0);
    // One item in the category gives one row.
    QVERIFY2(status.startsWith(QStringLiteral("1 rows written")), qPrintable(status));
    QFile xlsx(f.folder() + QStringLiteral("/price list.xlsx"));
    QVERIFY(xlsx.open(QIODevice::ReadOnly));
    QVERIFY(xlsx.read(2) == "PK");
}

void tst_ExchangeCommands::previewShowsRowsAndProblemsBeforeAnythingIsWritten()
{
    CatalogueFixture f;
    quietProgress();
    ScriptedPrompts prompts;
    // The second data line has no name. Stock is not a known column, and 文具 does not exist yet.
    const QString file = write(
        f.folder() + QStringLiteral("/in.csv"),
        QStringLiteral("名称：,目录：,代码：,Stock\r\n铅笔,文具,A1,3\r\n,文具,A2,4\r\n").toUtf8());
    prompts.fileAnswers << file;
    int seen = 0;
    Modal::install([&](QDialog *dialog) {
        auto *preview = qobject_cast<ItemImportDialog *>(dialog);
        ++seen;
        // Checked with the catalogue untouched.
        [&] {
            QVERIFY(preview);
            QCOMPARE(f.count(QStringLiteral("tblItem")), 0);
            // While any line has a problem, Import stays disabled.
            QVERIFY(!preview->cmdImport->isEnabled());
            // Only the line without problems appears in the grid.
            QCOMPARE(preview->grdRows->rowCount(), 1);
            QCOMPARE(preview->grdRows->item(0, 4)->text(), QStringLiteral("铅笔"));
            const QString problems = preview->txtProblems->toPlainText();
            QVERIFY2(problems.contains(QStringLiteral("Line 3: the name is missing.")),
                     qPrintable(problems));
            QVERIFY(problems.contains(QStringLiteral("Columns not known, ignored: Stock.")));
            QVERIFY(problems.contains(QStringLiteral("New categories: 文具.")));
        }();
        // Rejecting the preview must leave everything as it was.
        return int(QDialog::Rejected);
    });
    ExchangeCommands commands(nullptr);
    bool changed = true;
    QCOMPARE(commands.importItems(&changed), QString());
    QCOMPARE(seen, 1);
    QVERIFY(!changed);
    // 1 is only the root, so 文具 was not made.
    QCOMPARE(f.count(QStringLiteral("tblCategory")), 1);

    // Mended, the same file imports; rows whose code is known are left out when so chosen.
    write(file,
          QStringLiteral("名称：,目录：,代码：\r\n铅笔,文具,A1\r\n橡皮,文具,A2\r\n").toUtf8());
    f.addItem(f.addCategory(1, QStringLiteral("Old")), QStringLiteral("A1 as it was"));
    // Only one item exists at this point, so only it gets code A1, which clashes with the file's
    // first line.
    f.exec(QStringLiteral("update tblItem set item_code='A1'"));
    prompts.fileAnswers << file;
    Modal::install([](QDialog *dialog) {
        auto *preview = qobject_cast<ItemImportDialog *>(dialog);
        // With Skip, the A1 line is left out and A2 is added under a new 文具: added 1, left out 1,
        // categories made 1.
        preview->optExisting->button(int(ItemImport::Existing::Skip))->click();
        return preview->cmdImport->isEnabled() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    const QString status = commands.importItems(&changed);
    QVERIFY(changed);
    QCOMPARE(status, QStringLiteral("Items added: 1, updated: 0, left out: 1; categories made: 1; "
                                    "pictures taken: 0."));
    // The existing A1 item keeps its old name.
    QCOMPARE(f.count(QStringLiteral("tblItem"), QStringLiteral("item_name='A1 as it was'")), 1);
}

void tst_ExchangeCommands::previewEncodingCanBeChanged()
{
    CatalogueFixture f;
    QStringEncoder gb("GB18030");
    // Short GB18030 text can pass for UTF-8 by chance; this does not, and is detected.
    const QString file = write(f.folder() + QStringLiteral("/gb.csv"),
                               gb.encode(QStringLiteral("名称：,目录：\r\n铅笔,文具\r\n")));
    // Built directly rather than through ExchangeCommands, so its widgets can be read without a
    // Modal hook.
    ItemImportDialog dialog(file, ItemImport::Options::defaults());
    QCOMPARE(dialog.cboEncoding->currentText(), QStringLiteral("GB18030"));
    QVERIFY(dialog.cmdImport->isEnabled());
    QCOMPARE(dialog.grdRows->item(0, 3)->text(), QStringLiteral("铅笔"));
    // Read as UTF-8, the GB18030 bytes do not decode, so the preview refuses to import them.
    dialog.cboEncoding->setCurrentIndex(dialog.cboEncoding->findText(QStringLiteral("UTF-8")));
    QVERIFY(!dialog.cmdImport->isEnabled());
    QVERIFY(dialog.lblSummary->text().contains(QStringLiteral("not UTF-8")));
}

void tst_ExchangeCommands::restoreInPlaceSavesTheCatalogueInUseFirst()
{
    CatalogueFixture f;
    quietProgress();
    const qint32 cat = f.addCategory(1, QStringLiteral("文具"));
    f.addItem(cat, QStringLiteral("铅笔"), true);
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("b.zip"));
    // The backup holds one item, with its picture.
    QVERIFY(Backup::write(file).done);
    // This item is only in the catalogue in use, so the restored catalogue has 1 item and the
    // safety backup 2.
    f.addItem(cat, QStringLiteral("added after the backup"));

    ScriptedPrompts prompts;
    prompts.fileAnswers << file;
    prompts.messageAnswers << QMessageBox::No; // in place of the catalogue in use
    ExchangeCommands commands(nullptr);
    bool replaced = false;
    const QString status = commands.restore(&replaced);
    QVERIFY2(replaced, qPrintable(status + prompts.texts().join(QLatin1Char('\n'))));
    // The restore replaces the catalogue in the same folder; the data folder does not move.
    QCOMPARE(DataFolder::path(), f.folder());
    QCOMPARE(f.count(QStringLiteral("tblItem")), 1);
    // The picture of item 1 came back from the backup.
    QVERIFY(!PictureStore::readSmall(1).isNull());

    // The catalogue that was in use is in a checked backup beside the folder.
    const QString name = QFileInfo(f.folder()).fileName();
    const QDir beside = QFileInfo(f.folder()).absoluteDir();
    // The safety backup is written beside the data folder, named after it with "-before-restore-"
    // and a suffix.
    const QStringList saved =
        beside.entryList({name + QStringLiteral("-before-restore-*.zip")}, QDir::Files);
    QCOMPARE(saved.size(), 1);
    const QString safety = beside.filePath(saved.first());
    const Backup::Result earlier = Backup::verify(safety);
    // Removed before the checks, so that a failing check does not leave the file behind.
    QFile::remove(safety);
    QVERIFY(earlier.done);
    QCOMPARE(earlier.manifest.rows.value(QStringLiteral("tblItem")), 2);
    // Nothing hidden named after the folder may remain beside it once the restore is done.
    QCOMPARE(beside.entryList({QStringLiteral(".") + name + QStringLiteral("*")},
                              QDir::AllEntries | QDir::Hidden),
             QStringList());
}

QTEST_MAIN(tst_ExchangeCommands)
#include "tst_exchangecommands.moc"
