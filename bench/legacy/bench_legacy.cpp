// The import of the earlier version's catalogue as the user starts it: 20,000 items, 500 clients,
// 200 templates, and a picture pair for every item (the test catalogue's pairs, RLE8 and 24-bit
// BMPs as the earlier version wrote them, dealt out over the ids). The floor is the same tables
// read the plainest way libmdb allows, plus a plain copy of the picture files. Both start from a
// page cache without the source files (cold), then take turns.
//
// Run: ./bench_legacy [folder holding DB.MDB] [runs]

// mdbtools.h includes glib.h inside its extern "C" block; glib.h first keeps C++ happy.
#include <glib.h>
#include <mdbtools.h>

#include "exchange/LegacyImport.h"
#include "exchange/LegacyReader.h"
#include "support/BenchReport.h"
#include "support/BenchSetup.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace
{

const QStringList kTables = {"tblCategory",      "tblItem",         "tblClient",   "tblTemplate",
                             "tblTemplateImage", "tblTemplateType", "tblClipboard"};

// Writes out what is waiting and drops the folder's files from the page cache, so that the next
// read comes from the disk.
void evict(const QString &folder)
{
    ::sync();
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const int fd = ::open(QFile::encodeName(it.next()).constData(), O_RDONLY);
        if (fd >= 0) {
            ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
            ::close(fd);
        }
    }
}

// The floor of the read: every row of the seven tables, every column bound as text.
qint64 bareRead(const QString &file)
{
    MdbHandle *mdb = mdb_open(QFile::encodeName(file).constData(), MDB_NOFLAGS);
    if (!mdb || !mdb_read_catalog(mdb, MDB_TABLE))
        return -1;
    qint64 rows = 0;
    for (const QString &name : kTables) {
        QByteArray table = name.toLatin1();
        MdbTableDef *t = mdb_read_table_by_name(mdb, table.data(), MDB_TABLE);
        if (!t || !mdb_read_columns(t))
            return -1;
        std::vector<std::vector<char>> values(t->num_cols, std::vector<char>(mdb->bind_size));
        for (unsigned i = 0; i < t->num_cols; ++i)
            mdb_bind_column(t, int(i) + 1, values[i].data(), nullptr);
        mdb_rewind_table(t);
        while (mdb_fetch_row(t))
            ++rows;
        mdb_free_tabledef(t);
    }
    mdb_close(mdb);
    return rows;
}

// The floor of the pictures: each file read and written under the same name elsewhere.
qint64 bareCopy(const QString &from, const QString &to)
{
    qint64 files = 0;
    for (const QString &folder : {QStringLiteral("bPicture"), QStringLiteral("sPicture")}) {
        const QDir source(QDir(from).filePath(folder));
        const QDir target(QDir(to).filePath(folder));
        QDir().mkpath(target.path());
        for (const QString &name : source.entryList(QDir::Files)) {
            QFile in(source.filePath(name));
            QFile out(target.filePath(name));
            if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) ||
                out.write(in.readAll()) < 0)
                return -1;
            ++files;
        }
    }
    return files;
}

// The earlier version's folder: its DB.MDB, and a pair for every item.
bool makeSource(const QString &file, const QString &folder, int *items, qint64 *bytes)
{
    QDir().mkpath(folder);
    if (!QFile::copy(file, QDir(folder).filePath(QStringLiteral("DB.MDB"))))
        return false;
    QVector<qint32> ids;
    LegacyReader reader;
    if (!reader.open(file) || !reader.read(QStringLiteral("tblItem"), {QStringLiteral("item_id")},
                                           [&](const QVector<QVariant> &row) {
                                               ids << row.at(0).toInt();
                                               return true;
                                           }))
        return false;
    const QString pictures = QStringLiteral(LEGACY_PICTURES);
    QVector<QPair<QByteArray, QByteArray>> pairs;
    for (const QString &name :
         QDir(pictures + QStringLiteral("/sPicture")).entryList(QDir::Files)) {
        QFile large(pictures + QStringLiteral("/bPicture/") + name);
        QFile small(pictures + QStringLiteral("/sPicture/") + name);
        if (large.open(QIODevice::ReadOnly) && small.open(QIODevice::ReadOnly) && large.size() > 0)
            pairs.append({large.readAll(), small.readAll()});
    }
    if (pairs.isEmpty())
        return false;
    QDir().mkpath(folder + QStringLiteral("/bPicture"));
    QDir().mkpath(folder + QStringLiteral("/sPicture"));
    *bytes = 0;
    for (int i = 0; i < ids.size(); ++i) {
        const auto &pair = pairs.at(i % pairs.size());
        const QString name = QString::number(ids.at(i)) + QStringLiteral(".tu");
        for (const auto &file : {qMakePair(QStringLiteral("/bPicture/"), pair.first),
                                 qMakePair(QStringLiteral("/sPicture/"), pair.second)}) {
            QFile out(folder + file.first + name);
            if (!out.open(QIODevice::WriteOnly) || out.write(file.second) != file.second.size())
                return false;
            *bytes += file.second.size();
        }
    }
    *items = ids.size();
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    Bench::preferOffscreen();
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString folder = args.size() > 1 ? args.at(1) : QStringLiteral(LEGACY_LARGE_DEFAULT);
    const int runs = args.size() > 2 ? args.at(2).toInt() : 5;
    const QString file = QDir(folder).filePath(QStringLiteral("DB.MDB"));

    QTemporaryDir work;
    const QString source = work.filePath(QStringLiteral("old"));
    int items = 0;
    qint64 bytes = 0;
    if (!makeSource(file, source, &items, &bytes)) {
        std::fprintf(stderr, "the earlier version's folder could not be made from %s\n",
                     qPrintable(file));
        return 1;
    }
    std::printf("%s: %d items, %d picture files, %.1f MB of pictures\n", qPrintable(file), items,
                2 * items, bytes / 1e6);

    LegacyImport::Options options = LegacyImport::Options::defaults();
    options.readerProgram = QStringLiteral(KELSAR_EXECUTABLE);
    QVector<double> imported;
    QVector<double> bare;
    QVector<double> bareReads;
    QVector<double> bareCopies;
    int run = 0;
    const auto program = [&] {
        if (imported.isEmpty())
            evict(source);
        const QString target = work.filePath(QStringLiteral("new-%1").arg(run++));
        QElapsedTimer timer;
        timer.start();
        const LegacyImport::Result result = LegacyImport::run(source, target, options);
        imported << timer.nsecsElapsed() / 1e6;
        if (result.outcome != LegacyImport::Outcome::Imported) {
            std::fprintf(stderr, "import failed: %s\n", qPrintable(result.message));
            std::exit(1);
        }
        QDir(target).removeRecursively();
        ::sync();
    };
    const auto floor = [&] {
        if (bare.isEmpty())
            evict(source);
        const QString target = work.filePath(QStringLiteral("bare-%1").arg(run++));
        QElapsedTimer timer;
        timer.start();
        const qint64 rows = bareRead(QDir(source).filePath(QStringLiteral("DB.MDB")));
        const double read = timer.nsecsElapsed() / 1e6;
        const qint64 files = bareCopy(source, target);
        bare << timer.nsecsElapsed() / 1e6;
        bareReads << read;
        bareCopies << bare.last() - read;
        if (rows < 0 || files != 2 * items) {
            std::fprintf(stderr, "the bare run failed\n");
            std::exit(1);
        }
        QDir(target).removeRecursively();
        // Its written files reach the disk before the import runs, which pays for its own.
        ::sync();
    };
    Bench::alternate(runs, program, floor);
    Bench::reportAgainst("import: rows and pictures into a new catalogue, ms", imported, bare,
                         items);
    Bench::report("  bare: the seven tables read with libmdb, ms", bareReads);
    Bench::report("  bare: the picture files copied, ms", bareCopies, 2 * items);
    return 0;
}
