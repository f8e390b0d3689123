// The exchange as the user starts it, on 20,000 items with both pictures: the items written as
// CSV and as XLSX, 20,000 CSV lines imported, the catalogue backed up and restored. The floor of
// each is the same library doing the same write or read the plainest way: the rows of one query
// written as text; libxlsxwriter given the same cells and picture files; the lines split at
// commas and inserted in one transaction; SQLite's backup plus minizip packing the same files,
// and unpacking them and flushing them to the disk. Cold is the first run, then the median.
//
// Run: ./bench_exchange [runs] [items]   (5 runs of 20,000 items unless given; the large thumbnails
// alone of 20,000 items take 5.6 GB, so a smaller catalogue shows the ratios sooner)

#include "core/Database.h"
#include "core/ListStatements.h"
#include "core/PictureStore.h"
#include "exchange/Backup.h"
#include "exchange/ItemImport.h"
#include "exchange/SheetExport.h"
#include "support/BenchReport.h"
#include "support/BenchSetup.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <sqlite3.h>
#include <xlsxwriter.h>

#include <cstdio>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace
{

// These thirteen columns are the cells of both floors; bareCsv relies on exactly this count.
const char *kColumns = "item_catid, item_code, item_name, item_price, item_UnitAmount, "
                       "item_weight, item_spec, item_color, item_outlook, item_stuff, "
                       "item_annotate, item_createdate, item_lastmodifydate";

// Each value goes out as plain text joined by commas, with no quoting. This makes it the cheapest
// possible CSV write.
void bareCsv(const QString &file)
{
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    QSqlQuery q(Database::connection());
    q.exec(QStringLiteral("select %1 from tblItem").arg(QLatin1String(kColumns)));
    QByteArray chunk;
    while (q.next()) {
        for (int c = 0; c < 13; ++c) {
            chunk += q.value(c).toString().toUtf8();
            chunk += c < 12 ? ',' : '\n';
        }
        // Output is buffered and written once the buffer passes 65,536 bytes, so writes come in
        // large blocks rather than one per row.
        if (chunk.size() > (1 << 16)) {
            out.write(chunk);
            chunk.clear();
        }
    }
    // Writes whatever is left after the last row.
    out.write(chunk);
}

void bareXlsx(const QString &file)
{
    lxw_workbook *book = workbook_new(QFile::encodeName(file).constData());
    lxw_worksheet *ws = workbook_add_worksheet(book, nullptr);
    QSqlQuery q(Database::connection());
    // item_id comes first, so the cells are values 1 to 13 and value 0 only locates the picture
    // file.
    q.exec(QStringLiteral("select item_id, %1 from tblItem").arg(QLatin1String(kColumns)));
    // Row 0 is left empty and the data starts on row 1.
    lxw_row_t row = 1;
    while (q.next()) {
        for (int c = 1; c <= 13; ++c)
            worksheet_write_string(ws, row, lxw_col_t(c - 1),
                                   q.value(c).toString().toUtf8().constData(), nullptr);
        // An item whose small picture cannot be opened gets its cells but no image in column 13.
        QFile picture(PictureStore::smallPath(q.value(0).toInt()));
        if (picture.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = picture.readAll();
            worksheet_insert_image_buffer(
                ws, row, 13, reinterpret_cast<const unsigned char *>(bytes.constData()),
                size_t(bytes.size()));
        }
        ++row;
    }
    workbook_close(book);
}

// Reads the whole file, splits it into lines, and inserts code, name and price into category 2 in
// one transaction. The first line is skipped as the header.
void bareImport(const QString &file)
{
    QFile in(file);
    in.open(QIODevice::ReadOnly);
    const QList<QByteArray> lines = in.readAll().split('\n');
    QSqlDatabase db = Database::connection();
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into tblItem (item_catid, item_code, item_name, item_price) "
                             "values (?, ?, ?, ?)"));
    for (int i = 1; i < lines.size(); ++i) {
        // trimmed drops the trailing carriage return. For example, "Bench/Import,IMP-7,imported
        // item 7,7.50" gives code IMP-7, name "imported item 7" and price "7.50". The category
        // text in field 0 is ignored.
        const QList<QByteArray> f = lines.at(i).trimmed().split(',');
        // This also skips the empty piece after the final newline.
        if (f.size() < 4)
            continue;
        q.addBindValue(2);
        for (int c = 1; c < 4; ++c)
            q.addBindValue(QString::fromUtf8(f.at(c)));
        q.exec();
    }
    db.commit();
}

// Copies the live database into a temporary folder with SQLite's online backup, then zips that
// copy as DB.MDB along with every file of each picture folder.
void bareBackup(const QString &file)
{
    QTemporaryDir work;
    const QByteArray copy = QFile::encodeName(work.filePath(QStringLiteral("DB.MDB")));
    QSqlDatabase db = Database::connection();
    // For the QSQLITE driver, the handle is a QVariant holding the sqlite3 pointer.
    sqlite3 *source = *static_cast<sqlite3 *const *>(db.driver()->handle().constData());
    sqlite3 *target = nullptr;
    sqlite3_open(copy.constData(), &target);
    sqlite3_backup *b = sqlite3_backup_init(target, "main", source, "main");
    // A step of -1 copies every page in one call.
    sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    sqlite3_close(target);
    zipFile zip = zipOpen64(QFile::encodeName(file).constData(), APPEND_STATUS_CREATE);
    QStringList paths = {QString::fromUtf8(copy)};
    QStringList names = {QStringLiteral("DB.MDB")};
    for (const QString &folder : PictureStore::setFolders())
        for (const QString &name : QDir(folder).entryList(QDir::Files)) {
            paths << QDir(folder).filePath(name);
            names << QFileInfo(folder).fileName() + QLatin1Char('/') + name;
        }
    for (int i = 0; i < paths.size(); ++i) {
        QFile in(paths.at(i));
        in.open(QIODevice::ReadOnly);
        const QByteArray bytes = in.readAll();
        zip_fileinfo info = {};
        // Deflate at level 1 into raw streams (negative window bits), with zip64 on (the last
        // argument).
        zipOpenNewFileInZip3_64(zip, names.at(i).toUtf8().constData(), &info, nullptr, 0, nullptr,
                                0, nullptr, Z_DEFLATED, 1, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                Z_DEFAULT_STRATEGY, nullptr, 0, 1);
        zipWriteInFileInZip(zip, bytes.constData(), unsigned(bytes.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
}

// Unpacks every entry under target in 64 KiB blocks, creating each entry's parent folder first.
void bareRestore(const QString &file, const QString &target)
{
    unzFile zip = unzOpen64(QFile::encodeName(file).constData());
    QByteArray block(1 << 16, Qt::Uninitialized);
    for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
        // Entry names longer than the 512-byte buffer are cut short by minizip.
        char name[512];
        unz_file_info64 info;
        unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        const QString path = QDir(target).filePath(QString::fromUtf8(name));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        unzOpenCurrentFile(zip);
        int n;
        while ((n = unzReadCurrentFile(zip, block.data(), unsigned(block.size()))) > 0)
            out.write(block.constData(), n);
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
#ifdef Q_OS_LINUX
    // A restore is done once its files are on the disk, as the program's is.
    const int fd = ::open(QFile::encodeName(target).constData(), O_RDONLY | O_DIRECTORY);
    // syncfs flushes the whole file system holding target, not only the restored files.
    if (fd >= 0) {
        ::syncfs(fd);
        ::close(fd);
    }
#endif
}

// Called after each restore run, so the next restore writes into a folder that no longer exists.
void removeAll(const QString &folder)
{
    QDir(folder).removeRecursively();
}

} // namespace

int main(int argc, char *argv[])
{
    Bench::preferOffscreen();
    QGuiApplication app(argc, argv);
    // The first argument sets the run count, five by default; the second, if given, sets the item
    // count.
    const int runs = app.arguments().size() > 1 ? app.arguments().at(1).toInt() : 5;
    CatalogueOptions options;
    // Both pictures for every item, so the XLSX export, backup and restore carry the large files
    // too.
    options.largePictures = true;
    if (app.arguments().size() > 2)
        options.items = app.arguments().at(2).toInt();
    Bench::TemporaryCatalogue catalogue(options);
    const int items = catalogue.generated().items;
    QTemporaryDir out;
    std::printf("%d items with both pictures\n", items);

    {
        QVector<double> program, bare;
        Bench::alternate(
            runs,
            [&] {
                program << Bench::timeRuns(1, [&] {
                               SheetExport::exportItems(ListStatements::allItems(),
                                                        out.filePath(QStringLiteral("p.csv")));
                           }).first();
            },
            [&] {
                bare << Bench::timeRuns(1, [&] {
                            bareCsv(out.filePath(QStringLiteral("b.csv")));
                        }).first();
            });
        Bench::reportAgainst("export CSV", program, bare, items);
    }
    {
        QVector<double> program, bare;
        Bench::alternate(
            runs,
            [&] {
                program << Bench::timeRuns(1, [&] {
                               SheetExport::exportItems(ListStatements::allItems(),
                                                        out.filePath(QStringLiteral("p.xlsx")));
                           }).first();
            },
            [&] {
                bare << Bench::timeRuns(1, [&] {
                            bareXlsx(out.filePath(QStringLiteral("b.xlsx")));
                        }).first();
            });
        Bench::reportAgainst("export XLSX with pictures", program, bare, items);
    }
    {
        // 20,000 new lines, each run into the catalogue as it stands (the rows are removed after).
        QByteArray csv = "Cat.:,No.:,Name:,Price:\r\n";
        for (int i = 0; i < 20000; ++i)
            csv += "Bench/Import,IMP-" + QByteArray::number(i) + ",imported item " +
                   QByteArray::number(i) + "," + QByteArray::number(i % 997) + ".50\r\n";
        const QString file = out.filePath(QStringLiteral("in.csv"));
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(csv);
        f.close();
        // Both jobs insert IMP- codes. Any row with an id above the generated count is removed as
        // well, so each run starts from the same table.
        const auto clean = [items] {
            QSqlQuery q(Database::connection());
            q.exec(
                QStringLiteral("delete from tblItem where item_code like 'IMP-%' or item_id > %1")
                    .arg(items));
        };
        QVector<double> program, bare;
        Bench::alternate(
            runs,
            [&] {
                program << Bench::timeRuns(1, [&] {
                               const ItemImport::Options o = ItemImport::Options::defaults();
                               // The plan is built and applied with the same default options, and
                               // both steps fall inside the timed run.
                               ItemImport::apply(ItemImport::plan(file, o), o);
                           }).first();
                clean();
            },
            [&] {
                bare << Bench::timeRuns(1, [&] { bareImport(file); }).first();
                clean();
            });
        Bench::reportAgainst("import CSV", program, bare, 20000);
    }
    {
        QVector<double> program, bare, restored, bareRestored;
        const QString file = out.filePath(QStringLiteral("p.zip"));
        const QString bareFile = out.filePath(QStringLiteral("b.zip"));
        // The program and the bare backup each overwrite their own archive every run. The restores
        // below read the archives left by the last run.
        Bench::alternate(
            runs, [&] { program << Bench::timeRuns(1, [&] { Backup::write(file); }).first(); },
            [&] { bare << Bench::timeRuns(1, [&] { bareBackup(bareFile); }).first(); });
        Bench::reportAgainst("backup", program, bare, items);
        const QString target = out.filePath(QStringLiteral("restored"));
        const QString bareTarget = out.filePath(QStringLiteral("bare-restored"));
        Bench::alternate(
            runs,
            [&] {
                restored << Bench::timeRuns(1, [&] { Backup::restore(file, target); }).first();
                // Removing the restored folder outside the timed call keeps the cleanup out of the
                // figure.
                removeAll(target);
            },
            [&] {
                bareRestored << Bench::timeRuns(1, [&] {
                                    bareRestore(bareFile, bareTarget);
                                }).first();
                removeAll(bareTarget);
            });
        Bench::reportAgainst("restore", restored, bareRestored, items);
    }
    return 0;
}
