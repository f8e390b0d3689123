/*
 * Checks the command that makes print pictures from a folder of photos, run from the main window's
 * menu and also headless from the command line. The menu test answers the folder dialog through
 * ScriptedPrompts, records progress through WorkProgress, and reads the summary message and the
 * status text. The command-line test starts the program as a separate process and reads its exit
 * status and output. Both tests look for the item's picture at PictureStore::printPath.
 */
#include "core/PictureStore.h"
#include "mainwindow/frmMain.h"
#include "support/CatalogueFixture.h"
#include "support/ProgramRun.h"
#include "support/ScriptedPrompts.h"
#include "ui/WorkProgress.h"

#include <QAction>
#include <QImage>
#include <QProcess>
#include <QtTest>

// The two ways in: "生成打印图片.." in 资料, and `kelsar --make-print-pictures FOLDER` without a
// display.
class tst_PrintPicturesCommand : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void menuMakesThemWithProgressAndSummary();
    void commandLine_data();
    void commandLine();
};

namespace
{

// Writes a plain 800 x 600 JPEG for the command to read as a photo.
void writePhoto(const QString &path)
{
    QImage photo(800, 600, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    QVERIFY(photo.save(path, "JPG"));
}

} // namespace

void tst_PrintPicturesCommand::menuMakesThemWithProgressAndSummary()
{
    CatalogueFixture f;
    ScriptedPrompts prompts;
    const qint32 cat = f.addCategory(1, QStringLiteral("Cups"));
    // Only cup gets a photo below; saucer has none, which gives 1 of 2 items and 1 without a
    // photo.
    const qint32 item = f.addItem(cat, QStringLiteral("cup"), true, Qt::red);
    f.addItem(cat, QStringLiteral("saucer"));
    QTemporaryDir photos;
    writePhoto(QDir(photos.path()).filePath(QStringLiteral("C-cup.jpg")));
    QVector<int> steps;
    // Records each reported done count and returns true at every step.
    WorkProgress::setAnswer([&](int done, int) {
        steps << done;
        return true;
    });

    frmMain main;
    main.Load();
    prompts.fileAnswers << photos.path();
    main.mnuMakePrintPictures->trigger();
    // Cleared straight away, because the callback holds a reference to the local steps.
    WorkProgress::setAnswer({});

    QCOMPARE(main.mnuMakePrintPictures->text(), QStringLiteral("生成打印图片.."));
    // The folder dialog and then the summary message.
    QCOMPARE(prompts.asked.size(), 2);
    QCOMPARE(prompts.asked.at(0).kind, QStringLiteral("folder"));
    QCOMPARE(prompts.asked.at(1).title, QStringLiteral("生成打印图片"));
    QVERIFY2(prompts.asked.at(1).text.startsWith(
                 QStringLiteral("Print pictures made for 1 of 2 items; 1 without a photo")),
             qPrintable(prompts.asked.at(1).text));
    QVERIFY(!steps.isEmpty());
    QVERIFY(QFile::exists(PictureStore::printPath(item)));
    QCOMPARE(main.statusText(), QStringLiteral("Print pictures made for 1 of 2 items."));

    // Cancelling the folder dialog does nothing.
    prompts.asked.clear();
    // An empty answer stands for a cancelled dialog, which raises only the folder prompt and no
    // summary.
    prompts.fileAnswers << QString();
    main.mnuMakePrintPictures->trigger();
    QCOMPARE(prompts.asked.size(), 1);
}

void tst_PrintPicturesCommand::commandLine_data()
{
    QTest::addColumn<bool>("catalogue");
    QTest::addColumn<bool>("photos");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said");
    QTest::newRow("made") << true << true << 0 << "Print pictures made for 1 of 1 items";
    QTest::newRow("no such folder") << true << false << 1 << "could not be read";
    QTest::newRow("no catalogue") << false << true << 1 << "There is no catalogue (DB.MDB) in";
}

void tst_PrintPicturesCommand::commandLine()
{
    QFETCH(bool, catalogue);
    QFETCH(bool, photos);
    QFETCH(int, status);
    QFETCH(QString, said);
    CatalogueFixture f;
    const qint32 item = f.addItem(1, QStringLiteral("cup"));
    QTemporaryDir other;
    // The folder lies inside other and is created only when photos is true, so the "no such
    // folder" row passes a path that does not exist.
    const QString folder = QDir(other.path()).filePath(QStringLiteral("photos"));
    if (photos) {
        QVERIFY(QDir().mkpath(folder));
        // The file name is upper case here, and the "made" row still expects a picture for cup.
        writePhoto(QDir(folder).filePath(QStringLiteral("C-CUP.JPG")));
    }

    const ProgramRun run =
        runProgram({QStringLiteral("--data-dir"), catalogue ? f.folder() : other.path(),
                    QStringLiteral("--make-print-pictures"), folder});
    QCOMPARE(run.status, status);
    // A successful run is read from standard output, a failing one from standard error.
    const QString out = QString::fromUtf8(status == 0 ? run.out : run.err);
    QVERIFY2(out.contains(said), qPrintable(out));
    QCOMPARE(QFile::exists(PictureStore::printPath(item)), status == 0);
    // No row may leave a catalogue file in other.
    QVERIFY(!QFile::exists(QDir(other.path()).filePath(QStringLiteral("DB.MDB"))));
}

QTEST_MAIN(tst_PrintPicturesCommand)
#include "tst_printpicturescommand.moc"
