/*
 * Runs the built program as a child process against a fixture catalogue and checks its exit
 * status, its stdout and stderr, and the files it leaves behind, for item export, item import with
 * pictures, backup and restore. Each test builds its own CatalogueFixture, passes its folder with
 * --data-dir, and afterwards counts rows through the fixture's own connection. Status 0 is
 * expected when the job is done, 1 when the job is refused or finds problems, and 2 when the
 * arguments do not make a job. The last test kills the child part way through and checks that only
 * all or nothing is left.
 */
#include "core/Recordset.h"
#include "support/CatalogueFixture.h"
#include "support/ProgramRun.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

// Spreadsheets out and items in from the command line: the real program, with no display.
class tst_ExchangeCli : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void exportItemsOfACategory_data();
    void exportItemsOfACategory();
    void importItemsWithPictures();
    void importWithProblemsWritesNothing();
    void backupThenRestoreIntoANewFolder_data();
    void backupThenRestoreIntoANewFolder();
    void killedRestoreOrImportLeavesWholeOrNothing_data();
    void killedRestoreOrImportLeavesWholeOrNothing();
};

namespace
{

// What the program printed, as text.
struct Outcome {
    // Starts at -1; run() always fills all three fields from runProgram.
    int status = -1;
    QString out;
    QString err;
};

// Decodes both streams as UTF-8, so that checks can search them for text with Chinese characters.
Outcome run(const QStringList &arguments, const QProcessEnvironment &extra = {})
{
    const ProgramRun r = runProgram(arguments, extra);
    return {r.status, QString::fromUtf8(r.out), QString::fromUtf8(r.err)};
}

// Gives an empty array when the file cannot be opened, so a missing file and an empty file read
// the same.
QByteArray bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void tst_ExchangeCli::exportItemsOfACategory_data()
{
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said"); // on stdout when 0, on stderr otherwise
    // The path has spaces around the slash and lower-case "pens", but the category is named
    // "Pens". The row expects success, so the lookup must trim the parts and ignore case.
    QTest::newRow("a category, csv")
        << QStringList{"--category-path", " 文具 / pens"} << "out.csv" << 0 << "";
    // An upper-case ending still counts as .xlsx.
    QTest::newRow("all items, xlsx") << QStringList() << "out.XLSX" << 0 << "";
    // 钢笔 is never added under 文具, so this path names nothing.
    QTest::newRow("no such category") << QStringList{"--category-path", "文具/钢笔"} << "out.csv"
                                      << 1 << "There is no category \"文具/钢笔\"";
    QTest::newRow("other ending") << QStringList() << "out.ods" << 1
                                  << "is neither a .csv nor an .xlsx file";
}

void tst_ExchangeCli::exportItemsOfACategory()
{
    QFETCH(QStringList, extra);
    QFETCH(QString, name);
    QFETCH(int, status);
    QFETCH(QString, said);
    CatalogueFixture f;
    // Pens sits under 文具 and holds an item with a picture. Tea holds a second item, which a
    // category export must leave out.
    const qint32 pens = f.addCategory(f.addCategory(1, QStringLiteral("文具")), "Pens");
    f.addItem(pens, QStringLiteral("英雄"), true);
    f.addItem(f.addCategory(1, QStringLiteral("Tea")), QStringLiteral("龙井"));
    QTemporaryDir out;
    const QString file = out.filePath(name);
    const Outcome o = run(QStringList{"--data-dir", f.folder(), "--export-items", file} + extra);
    QCOMPARE(o.status, status);
    if (status != 0) {
        QVERIFY2(o.err.contains(said), qPrintable(o.err));
        // A refused export leaves no file behind, not even an empty one.
        QVERIFY(!QFile::exists(file));
        return;
    }
    QCOMPARE(o.err, QString());
    const QByteArray content = bytes(file);
    if (name.endsWith(QLatin1String(".csv"))) {
        // The row carries the category path with the stored case (Pens, not the typed pens), then
        // the code, then the name.
        QVERIFY(content.contains(QStringLiteral("文具/Pens,C-英雄,英雄").toUtf8()));
        QVERIFY(!content.contains(QStringLiteral("龙井").toUtf8()));
    } else {
        // An .xlsx file is a zip container, so it begins with the zip signature "PK".
        QVERIFY(content.startsWith("PK"));
    }
}

void tst_ExchangeCli::importItemsWithPictures()
{
    CatalogueFixture f;
    QTemporaryDir in;
    const QString csv = in.filePath(QStringLiteral("items.csv"));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The path 文具/钢笔 makes two categories, and the second row reuses 文具, so "categories made: 2".
    // The weight header is not a known column, and the second row leaves the weight empty.
    file.write(
        QStringLiteral(
            "目录：,代码：,名称：,单价：,重量：\r\n文具/钢笔,P1,英雄,12,15g\r\n文具,P2,铅笔,1,"
            "\r\n")
            .toUtf8());
    file.close();
    // Only p1.jpg is given, named after the code P1, so one picture is expected to be taken.
    QImage picture(80, 60, QImage::Format_RGB32);
    picture.fill(Qt::cyan);
    QVERIFY(picture.save(in.filePath(QStringLiteral("p1.jpg"))));
    const Outcome o =
        run({"--data-dir", f.folder(), "--import-items", csv, "--pictures", in.path()});
    QCOMPARE(o.status, 0);
    QVERIFY2(o.out.startsWith(QStringLiteral("Items added: 2, updated: 0, left out: 0; categories "
                                             "made: 2; pictures taken: 1.")),
             qPrintable(o.out + o.err));
    // A column the program does not know is said, not dropped without a word.
    QCOMPARE(o.err.trimmed(), QStringLiteral("Columns not known, ignored: 重量：."));
    // The program's own connection sees what the other process wrote.
    QCOMPARE(f.count(QStringLiteral("tblItem")), 2);

    // Pictures for the items already in the catalogue are the print pictures' job.
    const Outcome alone = run({"--data-dir", f.folder(), "--pictures", in.path()});
    // --pictures without --import-items is an argument problem (status 2), and the message points
    // the user to the other option.
    QCOMPARE(alone.status, 2);
    QVERIFY2(alone.err.contains(QStringLiteral("--make-print-pictures")), qPrintable(alone.err));
}

void tst_ExchangeCli::importWithProblemsWritesNothing()
{
    CatalogueFixture f;
    QTemporaryDir in;
    const QString csv = in.filePath(QStringLiteral("items.csv"));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Cat.:,Name:\r\nA,fine\r\nA,\r\nA,\"open\r\n");
    file.close();
    const Outcome o = run({"--data-dir", f.folder(), "--import-items", csv});
    QCOMPARE(o.status, 1);
    QCOMPARE(
        o.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
        QStringList({"line 3: the name is missing", "line 4: a quote opened here is never closed",
                     "Nothing was imported: 2 problems were found."}));
    QCOMPARE(f.count(QStringLiteral("tblItem")), 0);
    // Only the root is left; category A from the fine line was not made either.
    QCOMPARE(f.count(QStringLiteral("tblCategory")), 1);
}

void tst_ExchangeCli::backupThenRestoreIntoANewFolder_data()
{
    QTest::addColumn<bool>("withoutLibcryptoDigest");
    QTest::newRow("summed by libcrypto") << false;
    // An OpenSSL set up with no provider of SHA-256: the backup sums its files with Qt's digest,
    // and the restore (summing with libcrypto) must find the same sums.
    QTest::newRow("where libcrypto offers no SHA-256") << true;
}

void tst_ExchangeCli::backupThenRestoreIntoANewFolder()
{
    QFETCH(bool, withoutLibcryptoDigest);
    CatalogueFixture f;
    const qint32 cat = f.addCategory(1, QStringLiteral("文具"));
    f.addItem(cat, QStringLiteral("铅笔"), true);
    f.addItem(cat, QStringLiteral("橡皮"));
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("b.zip"));
    QProcessEnvironment backupEnvironment;
    if (withoutLibcryptoDigest) {
        const QString config = out.filePath(QStringLiteral("openssl.cnf"));
        QFile cnf(config);
        QVERIFY(cnf.open(QIODevice::WriteOnly));
        // Sets up OpenSSL with nothing but the null provider active, so the backup child finds no
        // SHA-256 in libcrypto.
        cnf.write("openssl_conf = init\n[init]\nproviders = providers\n[providers]\n"
                  "null = null\n[null]\nactivate = 1\n");
        cnf.close();
        backupEnvironment.insert(QStringLiteral("OPENSSL_CONF"), config);
    }
    const Outcome made = run({"--data-dir", f.folder(), "--backup", file}, backupEnvironment);
    QCOMPARE(made.status, 0);
    QCOMPARE(made.err, QString());
    const QString target = out.filePath(QStringLiteral("restored"));
    // The restore runs without the altered environment.
    const Outcome restored = run({"--restore", file, "--data-dir", target});
    QCOMPARE(restored.status, 0);
    QVERIFY2(restored.out.startsWith(QStringLiteral("Restored 2 items and 3 files into")),
             qPrintable(restored.out + restored.err));
    // The second item was added without a picture, so its small picture reads empty (missing or 0
    // bytes); the first item's does not.
    QCOMPARE(bytes(target + QStringLiteral("/sPicture/2.tu")).isEmpty(), true);
    QVERIFY(!bytes(target + QStringLiteral("/sPicture/1.tu")).isEmpty());

    // Never over a catalogue, and never without saying where.
    const Outcome again = run({"--restore", file, "--data-dir", f.folder()});
    // The fixture's own folder already holds a catalogue, so the restore is refused with 1, not 2.
    QCOMPARE(again.status, 1);
    QVERIFY2(again.err.contains(QStringLiteral("already holds a catalogue")),
             qPrintable(again.err));
    // A restore without --data-dir is an argument problem.
    QCOMPARE(run({"--restore", file}).status, 2);
}

void tst_ExchangeCli::killedRestoreOrImportLeavesWholeOrNothing_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<int>("killAfterMs");
    // Two jobs times four delays give eight rows, so each job is cut off at several points.
    for (const QByteArray &job : {QByteArray("restore"), QByteArray("import")})
        for (int ms : {20, 80, 200, 500})
            QTest::addRow("%s, killed after %d ms", job.constData(), ms)
                << QString::fromLatin1(job) << ms;
}

void tst_ExchangeCli::killedRestoreOrImportLeavesWholeOrNothing()
{
    QFETCH(QString, job);
    QFETCH(int, killAfterMs);
    CatalogueFixture f;
    const qint32 cat = f.addCategory(1, QStringLiteral("A"));
    QTemporaryDir out;
    QStringList arguments;
    const QString target = out.filePath(QStringLiteral("restored"));
    if (job == QLatin1String("restore")) {
        for (int i = 0; i < 150; ++i)
            f.addItem(cat, QStringLiteral("item %1").arg(i), true, QColor::fromHsv(i, 200, 200));
        const QString file = out.filePath(QStringLiteral("b.zip"));
        QCOMPARE(run({"--data-dir", f.folder(), "--backup", file}).status, 0);
        arguments = QStringList{"--restore", file, "--data-dir", target};
    } else {
        QByteArray csv = "Cat.:,No.:,Name:\r\n";
        // 20000 rows, all in B/C: the import makes two categories and stays busy long enough to be
        // killed.
        for (int i = 0; i < 20000; ++i)
            csv += "B/C,K" + QByteArray::number(i) + ",n" + QByteArray::number(i) + "\r\n";
        QFile file(out.filePath(QStringLiteral("in.csv")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(csv);
        file.close();
        arguments = QStringList{"--data-dir", f.folder(), "--import-items", file.fileName()};
    }
    QProcess child;
    // The program is started directly rather than through runProgram, so that it can be killed
    // after a delay.
    child.start(QStringLiteral(KELSAR_EXECUTABLE), arguments);
    QVERIFY(child.waitForStarted());
    QTest::qWait(killAfterMs);
    // A kill gives the child no chance to clean up, so whatever is on disk now is what a crash
    // would leave.
    child.kill();
    child.waitForFinished();

    if (job == QLatin1String("restore")) {
        // Absent, or whole: the catalogue and every picture.
        if (QFileInfo::exists(target)) {
            // A target that exists must be whole: 150 small and 150 big pictures, one of each per
            // item.
            QCOMPARE(QDir(target + QStringLiteral("/sPicture")).entryList(QDir::Files).size(), 150);
            QCOMPARE(QDir(target + QStringLiteral("/bPicture")).entryList(QDir::Files).size(), 150);
        }
        return;
    }
    const int items = f.count(QStringLiteral("tblItem"));
    // Any count between the two means part of the import was kept.
    QVERIFY2(items == 0 || items == 20000, qPrintable(QString::number(items)));
    // 2 is the root and A; a full import adds B and C, making 4.
    QCOMPARE(f.count(QStringLiteral("tblCategory")), items == 0 ? 2 : 4);
}

QTEST_GUILESS_MAIN(tst_ExchangeCli)
#include "tst_exchangecli.moc"
