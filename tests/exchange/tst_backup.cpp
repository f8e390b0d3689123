/*
 * Checks that Backup::write, verify and restore work on catalogues that fill() builds through
 * CatalogueFixture. rowsOf reads every table row through a separate SQLite connection, and filesOf
 * reads every file except the catalogue, so an original and a restored folder can be compared
 * exactly. rewriteZip copies a good backup and alters one entry, so each refusal case differs from
 * a valid backup by a single change. The cases require that a refused or failed operation leaves
 * no target folder, no partial zip and no stray files.
 */
#include "core/Database.h"
#include "core/PictureStore.h"
#include "exchange/Backup.h"
#include "support/CatalogueFixture.h"
#include "support/FullDisk.h"

#include <QDirIterator>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <minizip/unzip.h>
#include <minizip/zip.h>

// One-file backups: back up, check, restore whole or not at all.
class tst_Backup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void backupThenRestoreGivesEqualRowsAndBytes();
    void refusedBackupsChangeNothing_data();
    void refusedBackupsChangeNothing();
    void restoreRefusesAFolderWithACatalogue();
    void fullDiskLeavesNoBackup();
};

namespace
{

// Every row of every table of the catalogue in `folder`, as text.
QStringList rowsOf(const QString &folder)
{
    QStringList rows;
    {
        // A separately named connection leaves the program's own connection alone. The inner block
        // ends db and the queries before removeDatabase, which Qt requires of a connection it
        // removes.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("compare"));
        db.setDatabaseName(Database::fileName(folder));
        if (!db.open())
            return {QStringLiteral("cannot open")};
        for (const QString &table : Database::tableNames()) {
            QSqlQuery q(db);
            // Ordering by rowid lists the original and the restored rows in the same order.
            q.exec(QStringLiteral("select * from ") + table + QStringLiteral(" order by rowid"));
            while (q.next()) {
                QStringList fields = {table};
                for (int i = 0; i < q.record().count(); ++i)
                    fields << q.value(i).toString();
                rows << fields.join(QLatin1Char('|'));
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("compare"));
    return rows;
}

// Relative path -> content of every file below `folder`, the catalogue aside.
QMap<QString, QByteArray> filesOf(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(folder).relativeFilePath(path);
        // Skips the catalogue file and any file whose name begins the same way, so only the
        // picture files are compared byte for byte.
        if (name.startsWith(QLatin1String("DB.MDB")))
            continue;
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        files.insert(name, f.readAll());
    }
    return files;
}

// Copies a zip, changing what `change` changes on the way (an empty name drops the entry).
void rewriteZip(const QString &from, const QString &to,
                const std::function<void(QString *name, QByteArray *content)> &change)
{
    unzFile in = unzOpen64(QFile::encodeName(from).constData());
    zipFile out = zipOpen64(QFile::encodeName(to).constData(), APPEND_STATUS_CREATE);
    QVERIFY(in && out);
    for (int rc = unzGoToFirstFile(in); rc == UNZ_OK; rc = unzGoToNextFile(in)) {
        char name[512];
        unz_file_info64 info;
        QCOMPARE(unzGetCurrentFileInfo64(in, &info, name, sizeof name, nullptr, 0, nullptr, 0),
                 UNZ_OK);
        // The buffer is sized to the uncompressed size, the entry is read in one call, and the
        // count read is checked against that size.
        QByteArray content(int(info.uncompressed_size), Qt::Uninitialized);
        QCOMPARE(unzOpenCurrentFile(in), UNZ_OK);
        QCOMPARE(unzReadCurrentFile(in, content.data(), unsigned(content.size())), content.size());
        unzCloseCurrentFile(in);
        QString newName = QString::fromUtf8(name);
        // change may rename the entry, clear its name to leave it out, or edit its content.
        change(&newName, &content);
        if (newName.isEmpty())
            continue;
        // Entries are written with default file info and deflate level 6.
        zip_fileinfo zi = {};
        QCOMPARE(zipOpenNewFileInZip(out, newName.toUtf8().constData(), &zi, nullptr, 0, nullptr, 0,
                                     nullptr, Z_DEFLATED, 6),
                 ZIP_OK);
        zipWriteInFileInZip(out, content.constData(), unsigned(content.size()));
        zipCloseFileInZip(out);
    }
    unzClose(in);
    zipClose(out, nullptr);
}

// One category, three items of which two have pictures, and one client template holding one item.
// The non-ASCII names exercise encoding through backup and restore.
void fill(CatalogueFixture &f)
{
    const qint32 cat = f.addCategory(1, QStringLiteral("文具"));
    const qint32 a = f.addItem(cat, QStringLiteral("铅笔"), true, Qt::blue);
    f.addItem(cat, QStringLiteral("no picture"));
    f.addItem(cat, QStringLiteral("橡皮"), true, Qt::green);
    const qint32 tpl = f.addTemplate(f.addClient(QStringLiteral("上海公司")), 2, "Offer");
    f.placeItem(tpl, a);
}

} // namespace

void tst_Backup::backupThenRestoreGivesEqualRowsAndBytes()
{
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("catalogue.zip"));
    QStringList rows;
    QMap<QString, QByteArray> files;
    {
        CatalogueFixture f;
        fill(f);
        const Backup::Result r = Backup::write(file);
        QVERIFY2(r.done, qPrintable(r.error));
        QCOMPARE(r.manifest.rows.value(QStringLiteral("tblItem")), 3);
        QCOMPARE(r.manifest.files.size(), 5); // the catalogue and two pairs
        rows = rowsOf(f.folder());
        files = filesOf(f.folder());
    }
    QVERIFY(Backup::verify(file).done);
    // The parent "restored" does not exist, so restore must create both levels. Afterwards "here"
    // must be its only entry.
    const QString target = out.filePath(QStringLiteral("restored/here"));
    const Backup::Result r = Backup::restore(file, target);
    QVERIFY2(r.done, qPrintable(r.error));
    QCOMPARE(rowsOf(target), rows);
    QCOMPARE(filesOf(target), files);
    // Nothing left beside it.
    QCOMPARE(QDir(out.filePath(QStringLiteral("restored")))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"here"}));
}

void tst_Backup::refusedBackupsChangeNothing_data()
{
    // kind selects how good.zip is spoiled, and says is the fragment the error must contain.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("says");
    QTest::newRow("not a zip") << "text"
                               << "is not a KELSAR backup.";
    QTest::newRow("a zip that is not a backup") << "foreign"
                                                << "is not a KELSAR backup.";
    QTest::newRow("one picture changed") << "changed"
                                         << "does not match its checksum";
    QTest::newRow("one file missing") << "missing"
                                      << "is missing";
    QTest::newRow("an extra file") << "extra"
                                   << "which its list does not name";
    QTest::newRow("a name outside the folder") << "escape"
                                               << "it names a file \"../evil\"";
    QTest::newRow("the rows do not match the count") << "rows"
                                                     << "does not hold the rows";
}

void tst_Backup::refusedBackupsChangeNothing()
{
    QFETCH(QString, kind);
    QFETCH(QString, says);
    QTemporaryDir out;
    const QString good = out.filePath(QStringLiteral("good.zip"));
    {
        CatalogueFixture f;
        fill(f);
        QVERIFY(Backup::write(good).done);
    }
    const QString bad = out.filePath(QStringLiteral("bad.zip"));
    if (kind == QLatin1String("text")) {
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("hello");
    } else {
        rewriteZip(good, bad, [&](QString *name, QByteArray *content) {
            // Picture entries sit under "bPicture/". For "changed", the lowest bit of byte 100 is
            // flipped in each of them.
            const bool picture = name->startsWith(QLatin1String("bPicture/"));
            if (kind == QLatin1String("foreign") && *name == QLatin1String("manifest.json"))
                *content = "{\"some\": \"other program\"}";
            if (kind == QLatin1String("changed") && picture)
                (*content)[100] = char(content->at(100) ^ 1);
            if (kind == QLatin1String("missing") && picture)
                name->clear();
            // The manifest edits work on its JSON text. "extra" renames the listed sPicture paths
            // so the zip's sPicture entries are no longer named, "escape" points one path outside
            // the folder, and "rows" raises the tblItem count from 3 to 4.
            if (*name == QLatin1String("manifest.json")) {
                if (kind == QLatin1String("extra"))
                    content->replace("\"path\": \"sPicture/", "\"path\": \"xPicture/");
                if (kind == QLatin1String("escape"))
                    content->replace("\"path\": \"sPicture/1.tu\"", "\"path\": \"../evil\"");
                if (kind == QLatin1String("rows"))
                    content->replace("\"tblItem\": 3", "\"tblItem\": 4");
            }
        });
    }
    // verify must refuse with a one-line message. restore must then fail with the same message,
    // create no target, and leave only the two zips in the folder.
    const Backup::Result checked = Backup::verify(bad);
    QVERIFY(!checked.done);
    QVERIFY2(checked.error.contains(says), qPrintable(checked.error));
    QVERIFY(!checked.error.contains(QLatin1Char('\n')));
    const QString target = out.filePath(QStringLiteral("new"));
    const Backup::Result r = Backup::restore(bad, target);
    QVERIFY(!r.done);
    QCOMPARE(r.error, checked.error);
    QVERIFY(!QFileInfo::exists(target));
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"bad.zip", "good.zip"}));
}

void tst_Backup::restoreRefusesAFolderWithACatalogue()
{
    CatalogueFixture f;
    fill(f);
    // The backup sits inside the catalogue's own folder, and restoring onto that folder must be
    // refused with its rows untouched.
    const QString file = f.folder() + QStringLiteral("/b.zip");
    QVERIFY(Backup::write(file).done);
    const QStringList before = rowsOf(f.folder());
    const Backup::Result r = Backup::restore(file, f.folder());
    QVERIFY(!r.done);
    QVERIFY2(r.error.contains(QStringLiteral("already holds a catalogue")), qPrintable(r.error));
    QCOMPARE(rowsOf(f.folder()), before);
}

void tst_Backup::fullDiskLeavesNoBackup()
{
    CatalogueFixture f;
    fill(f);
    const QString file = f.folder() + QStringLiteral("/b.zip");
    Backup::Result r;
    {
        // The write runs only while the FullDisk object exists. It must fail with a message and
        // leave neither b.zip nor any file whose name starts with "b.zip".
        FullDisk full(2048);
        r = Backup::write(file);
    }
    QVERIFY(!r.done);
    QVERIFY(!r.error.isEmpty());
    QVERIFY(!QFileInfo::exists(file));
    QCOMPARE(QDir(f.folder()).entryList({QStringLiteral("b.zip*")}, QDir::Files | QDir::Hidden),
             QStringList());
}

QTEST_GUILESS_MAIN(tst_Backup)
#include "tst_backup.moc"
