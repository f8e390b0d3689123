#include "Backup.h"

#include "FinishedFile.h"
#include "LegacyImport.h"
#include "Sha256.h"
#include "StagedFolder.h"
#include "TeamCopy.h"
#include "core/DataFolder.h"
#include "core/Database.h"
#include "core/FolderPictures.h"
#include "core/PictureStore.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTemporaryDir>

#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <sqlite3.h>

#include <memory>

namespace Backup
{

namespace
{

const QString kFormat = QStringLiteral("KELSAR catalogue backup");
constexpr int kFormatVersion = 1;
// Pictures are small bitmaps that pack well even at the fastest level; the catalogue too.
constexpr int kLevel = 1;
constexpr qint64 kBlock = 1 << 16;

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString notBackup(const QString &file)
{
    return QStringLiteral("%1 is not a KELSAR backup.").arg(shown(file));
}

QString damaged(const QString &file, const QString &why)
{
    return QStringLiteral("%1 is damaged: %2; nothing was restored.").arg(shown(file), why);
}

// A name a backup may hold: the catalogue, or a plain file in a plain folder. Anything else
// (an absolute path, "..", a deeper path) could write outside the target and is refused.
bool isSafeName(const QString &name)
{
    static const QRegularExpression folderFile(QStringLiteral("^[A-Za-z0-9_]+/[A-Za-z0-9_.-]+$"));
    return name == QLatin1String("DB.MDB") ||
           (folderFile.match(name).hasMatch() && !name.contains(QLatin1String("/..")) &&
            !name.endsWith(QLatin1Char('.')));
}

// Counts the rows of every table of an SQLite file; false with *error when it is no catalogue.
bool countRows(sqlite3 *db, QHash<QString, qint64> *rows, QString *error)
{
    for (const QString &table : Database::tableNames()) {
        sqlite3_stmt *statement = nullptr;
        const QByteArray sql = "select count(*) from " + table.toLatin1();
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK ||
            sqlite3_step(statement) != SQLITE_ROW) {
            *error = QString::fromUtf8(sqlite3_errmsg(db));
            sqlite3_finalize(statement);
            return false;
        }
        rows->insert(table, sqlite3_column_int64(statement, 0));
        sqlite3_finalize(statement);
    }
    return true;
}

bool countFile(const QString &path, QHash<QString, qint64> *rows, QString *error)
{
    sqlite3 *db = nullptr;
    const int opened =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const bool ok = opened == SQLITE_OK && countRows(db, rows, error);
    if (opened != SQLITE_OK)
        *error = QString::fromUtf8(sqlite3_errstr(opened));
    sqlite3_close(db);
    return ok;
}

// SQLite's online backup of the program's own connection into `copy`.
bool copyCatalogue(const QString &copy, QString *error)
{
    QSqlDatabase db = Database::connection();
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (db.driverName() != QLatin1String("QSQLITE") || !handle.isValid() ||
        qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        *error = QStringLiteral("Only a catalogue kept in a file can be backed up this way.");
        return false;
    }
    sqlite3 *source = *static_cast<sqlite3 *const *>(handle.constData());
    sqlite3 *target = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(copy).constData(), &target,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errmsg(target));
        sqlite3_close(target);
        return false;
    }
    sqlite3_backup *backup = sqlite3_backup_init(target, "main", source, "main");
    int rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(target);
    if (backup)
        sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        *error = QStringLiteral("The catalogue could not be copied: %1.")
                     .arg(QString::fromUtf8(sqlite3_errstr(rc)));
    sqlite3_close(target);
    return rc == SQLITE_DONE;
}

// The zip through minizip, the library the XLSX writer packs with. (QuaZip carries its own copy
// of minizip under the same symbol names: with both in one process the XLSX writer's calls land
// in QuaZip's copy and crash.)
class ZipWriter
{
public:
    ~ZipWriter()
    {
        if (m_zip)
            zipClose(m_zip, nullptr);
    }
    bool open(const QByteArray &path)
    {
        m_zip = zipOpen64(path.constData(), APPEND_STATUS_CREATE);
        return m_zip != nullptr;
    }
    // One entry from `in`, summed and counted as it is packed.
    bool add(const QString &name, QIODevice &in, Sha256 *hash, qint64 *size)
    {
        zip_fileinfo info = {};
        const QDateTime now = QDateTime::currentDateTime();
        info.tmz_date.tm_year = uInt(now.date().year());
        info.tmz_date.tm_mon = uInt(now.date().month() - 1);
        info.tmz_date.tm_mday = uInt(now.date().day());
        info.tmz_date.tm_hour = uInt(now.time().hour());
        info.tmz_date.tm_min = uInt(now.time().minute());
        info.tmz_date.tm_sec = uInt(now.time().second());
        // zip64 for every entry: a catalogue with many large pictures passes 4 GB.
        if (zipOpenNewFileInZip3_64(m_zip, name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0,
                                    nullptr, Z_DEFLATED, kLevel, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                    Z_DEFAULT_STRATEGY, nullptr, 0, 1) != ZIP_OK)
            return false;
        *size = 0;
        bool ok = true;
        while (ok) {
            const QByteArray block = in.read(kBlock);
            if (block.isEmpty())
                break;
            hash->addData(block);
            *size += block.size();
            ok = zipWriteInFileInZip(m_zip, block.constData(), unsigned(block.size())) == ZIP_OK;
        }
        return zipCloseFileInZip(m_zip) == ZIP_OK && ok;
    }
    bool close()
    {
        const int rc = zipClose(m_zip, nullptr);
        m_zip = nullptr;
        return rc == ZIP_OK;
    }

private:
    zipFile m_zip = nullptr;
};

class ZipReader
{
public:
    ~ZipReader()
    {
        if (m_zip)
            unzClose(m_zip);
    }
    bool open(const QString &path)
    {
        m_zip = unzOpen64(QFile::encodeName(path).constData());
        return m_zip != nullptr;
    }
    QStringList names()
    {
        QStringList list;
        for (int rc = unzGoToFirstFile(m_zip); rc == UNZ_OK; rc = unzGoToNextFile(m_zip)) {
            char name[1024];
            unz_file_info64 info;
            if (unzGetCurrentFileInfo64(m_zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) !=
                UNZ_OK)
                break;
            list << QString::fromUtf8(name);
            unz64_file_pos at;
            if (unzGetFilePos64(m_zip, &at) == UNZ_OK)
                m_positions.insert(list.last(), at);
        }
        return list;
    }
    bool openEntry(const QString &name)
    {
        // An entry listed by names() is gone to directly: unzLocateFile reads the directory from
        // its start on every call, which made checking a backup of many pictures quadratic.
        const auto at = m_positions.constFind(name);
        const bool found = at != m_positions.constEnd()
                               ? unzGoToFilePos64(m_zip, &*at) == UNZ_OK
                               : unzLocateFile(m_zip, name.toUtf8().constData(), 1) == UNZ_OK;
        return found && unzOpenCurrentFile(m_zip) == UNZ_OK;
    }
    // The entry's bytes into `out`, summed and counted; false when the entry is damaged (its own
    // CRC too) or `out` cannot take them.
    bool readEntry(QIODevice &out, Sha256 *hash, qint64 *size, bool *written, qint64 limit)
    {
        QByteArray block(int(kBlock), Qt::Uninitialized);
        *size = 0;
        *written = true;
        while (true) {
            const int n = unzReadCurrentFile(m_zip, block.data(), unsigned(block.size()));
            if (n < 0) {
                unzCloseCurrentFile(m_zip);
                return false;
            }
            if (n == 0)
                break;
            hash->addData(QByteArrayView(block.constData(), n));
            *size += n;
            // More than the list says: damaged, and not worth reading to its end.
            if (*size > limit) {
                unzCloseCurrentFile(m_zip);
                return false;
            }
            if (out.write(block.constData(), n) != n) {
                *written = false;
                unzCloseCurrentFile(m_zip);
                return false;
            }
        }
        return unzCloseCurrentFile(m_zip) == UNZ_OK;
    }
    QByteArray readSmall(const QString &name, int limit)
    {
        if (!openEntry(name))
            return {};
        QByteArray bytes(limit, Qt::Uninitialized);
        const int n = unzReadCurrentFile(m_zip, bytes.data(), unsigned(limit));
        unzCloseCurrentFile(m_zip);
        return n > 0 ? bytes.left(n) : QByteArray();
    }

private:
    unzFile m_zip = nullptr;
    QHash<QString, unz64_file_pos> m_positions;
};

// Picture files of the store's folders: the item's files, not the passing names of a change.
QStringList pictureFiles(const QString &folder)
{
    QStringList names;
    const QStringList all = QDir(folder).entryList(QDir::Files, QDir::Name);
    static const QRegularExpression picture(QStringLiteral("^[0-9]+\\.tu$"));
    for (const QString &name : all)
        if (picture.match(name).hasMatch())
            names << name;
    return names;
}

QJsonObject toJson(const Manifest &m)
{
    QJsonObject rows;
    for (auto it = m.rows.constBegin(); it != m.rows.constEnd(); ++it)
        rows.insert(it.key(), it.value());
    QJsonArray files;
    for (const Entry &e : m.files)
        files.append(QJsonObject{{QStringLiteral("path"), e.path},
                                 {QStringLiteral("size"), e.size},
                                 {QStringLiteral("sha256"), QString::fromLatin1(e.sha256)}});
    return {{QStringLiteral("format"), kFormat},
            {QStringLiteral("formatVersion"), kFormatVersion},
            {QStringLiteral("program"), m.program},
            {QStringLiteral("rows"), rows},
            {QStringLiteral("files"), files}};
}

bool fromJson(const QByteArray &bytes, Manifest *m)
{
    const QJsonObject o = QJsonDocument::fromJson(bytes).object();
    if (o.value(QStringLiteral("format")).toString() != kFormat ||
        o.value(QStringLiteral("formatVersion")).toInt() != kFormatVersion)
        return false;
    m->program = o.value(QStringLiteral("program")).toString();
    const QJsonObject rows = o.value(QStringLiteral("rows")).toObject();
    for (auto it = rows.constBegin(); it != rows.constEnd(); ++it)
        m->rows.insert(it.key(), qint64(it.value().toDouble()));
    for (const QJsonValue &v : o.value(QStringLiteral("files")).toArray()) {
        const QJsonObject f = v.toObject();
        m->files.append({f.value(QStringLiteral("path")).toString(),
                         qint64(f.value(QStringLiteral("size")).toDouble()),
                         f.value(QStringLiteral("sha256")).toString().toLatin1()});
    }
    return true;
}

// Reads the manifest and every entry after checking that the zip holds exactly the files the
// manifest lists, under safe names; the size and checksum of each entry are checked as it is
// read, and the rows of the catalogue counted. Entries are unpacked into `folder` (all of them,
// or only the catalogue), each file written whole before it counts.
Result readBackup(const QString &file, const QString &folder, bool everything,
                  const Progress &progress)
{
    Result result;
    if (!QFileInfo(file).isFile()) {
        result.error = QStringLiteral("%1 does not exist.").arg(shown(file));
        return result;
    }
    ZipReader zip;
    if (!zip.open(file) ||
        !fromJson(zip.readSmall(QString::fromLatin1(kManifestName), 64 << 20), &result.manifest)) {
        result.error = notBackup(file);
        return result;
    }
    QSet<QString> listed;
    for (const Entry &entry : result.manifest.files) {
        if (!isSafeName(entry.path) || listed.contains(entry.path)) {
            result.error = damaged(file, QStringLiteral("it names a file \"%1\"").arg(entry.path));
            return result;
        }
        listed.insert(entry.path);
    }
    if (!listed.contains(QStringLiteral("DB.MDB"))) {
        result.error = damaged(file, QStringLiteral("it holds no catalogue"));
        return result;
    }
    const QStringList names = zip.names();
    for (const QString &name : names)
        if (name != QLatin1String(kManifestName) && !listed.contains(name)) {
            result.error = damaged(
                file, QStringLiteral("it holds %1, which its list does not name").arg(name));
            return result;
        }

    // Without a place to write, the bytes are only counted and summed.
    struct Null : QIODevice {
        qint64 readData(char *, qint64) override { return -1; }
        qint64 writeData(const char *, qint64 n) override { return n; }
    } null;
    null.open(QIODevice::WriteOnly);
    const int total = result.manifest.files.size();
    for (int i = 0; i < total; ++i) {
        if (!goOn(progress, i, total)) {
            result.cancelled = true;
            return result;
        }
        const Entry &entry = result.manifest.files.at(i);
        if (!zip.openEntry(entry.path)) {
            result.error = damaged(file, QStringLiteral("%1 is missing").arg(entry.path));
            return result;
        }
        // Written straight into the folder: the folder is a staging or passing one, thrown away
        // whole when anything fails, and flushed once before it is put in place.
        std::unique_ptr<QFile> out;
        if (everything || entry.path == QLatin1String("DB.MDB")) {
            const QString path = QDir(folder).filePath(entry.path);
            QDir().mkpath(QFileInfo(path).absolutePath());
            out = std::make_unique<QFile>(path);
            // Unbuffered: a write cut short by a full disk is seen at once.
            if (!out->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
                result.error = QStringLiteral("%1 could not be written: %2.")
                                   .arg(shown(path), out->errorString());
                return result;
            }
        }
        Sha256 hash;
        qint64 size = 0;
        bool written = true;
        const bool read = zip.readEntry(out ? static_cast<QIODevice &>(*out) : null, &hash, &size,
                                        &written, entry.size);
        if (!written) {
            result.error =
                QStringLiteral("%1 could not be written: %2.").arg(entry.path, out->errorString());
            return result;
        }
        if (!read || size != entry.size || hash.hex() != entry.sha256) {
            result.error =
                damaged(file, QStringLiteral("%1 does not match its checksum").arg(entry.path));
            return result;
        }
        if (out && !out->flush()) {
            result.error =
                QStringLiteral("%1 could not be written: %2.").arg(entry.path, out->errorString());
            return result;
        }
    }
    QHash<QString, qint64> rows;
    QString why;
    if (!countFile(QDir(folder).filePath(QStringLiteral("DB.MDB")), &rows, &why)) {
        result.error = damaged(file, QStringLiteral("its catalogue cannot be read (%1)").arg(why));
        return result;
    }
    if (rows != result.manifest.rows) {
        result.error = damaged(file, QStringLiteral("its catalogue does not hold the rows its "
                                                    "list counts"));
        return result;
    }
    goOn(progress, total, total);
    result.done = true;
    return result;
}

} // namespace

Result write(const QString &file, const Progress &progress)
{
    Result result;
    QTemporaryDir work;
    if (!work.isValid()) {
        result.error =
            QStringLiteral("No room for the copy of the catalogue: %1.").arg(work.errorString());
        return result;
    }
    QString copy = work.filePath(QStringLiteral("DB.MDB"));
    QStringList folders = PictureStore::setFolders();
    if (Database::isServer()) {
        // A team catalogue is first copied into a catalogue folder of its own, which is backed
        // up as any other: the backup restores into a catalogue file.
        const QString copied = work.filePath(QStringLiteral("catalogue"));
        const TeamCopy::Result read = TeamCopy::copyFrom(Database::server(), copied);
        if (!read.done) {
            result.error = read.error;
            return result;
        }
        copy = Database::fileName(copied);
        folders = FolderPictures(copied).folders();
    } else if (!copyCatalogue(copy, &result.error)) {
        return result;
    }
    if (!countFile(copy, &result.manifest.rows, &result.error))
        return result;
    result.manifest.program = QStringLiteral(KELSAR_VERSION);

    // Everything to pack, the catalogue first.
    QVector<QPair<QString, QString>> sources = {{QStringLiteral("DB.MDB"), copy}};
    for (const QString &folder : qAsConst(folders)) {
        const QString name = QFileInfo(folder).fileName();
        for (const QString &picture : pictureFiles(folder))
            sources.append({name + QLatin1Char('/') + picture, QDir(folder).filePath(picture)});
    }

    FinishedFile finished(file);
    QString why;
    ZipWriter zip;
    if (!finished.start(&why) || !zip.open(finished.passingName())) {
        result.error = QStringLiteral("%1 could not be written: %2.")
                           .arg(shown(file), why.isEmpty() ? QStringLiteral("the zip could not be "
                                                                            "started")
                                                           : why);
        return result;
    }
    const auto failed = [&](const QString &why) {
        result.error = QStringLiteral("%1 could not be written: %2.").arg(shown(file), why);
        return result;
    };
    const QString full = QStringLiteral("the disk may be full");
    const int total = sources.size();
    for (int i = 0; i < total; ++i) {
        if (!goOn(progress, i, total)) {
            result.cancelled = true;
            return result;
        }
        QFile in(sources.at(i).second);
        // A picture deleted since the folder was listed is simply not in the backup.
        if (!in.open(QIODevice::ReadOnly)) {
            if (i == 0)
                return failed(in.errorString());
            continue;
        }
        Sha256 hash;
        qint64 size = 0;
        if (!zip.add(sources.at(i).first, in, &hash, &size))
            return failed(full);
        result.manifest.files.append({sources.at(i).first, size, hash.hex()});
    }
    QBuffer json;
    json.setData(QJsonDocument(toJson(result.manifest)).toJson());
    json.open(QIODevice::ReadOnly);
    Sha256 unused;
    qint64 size = 0;
    if (!zip.add(QString::fromLatin1(kManifestName), json, &unused, &size) || !zip.close())
        return failed(full);
    if (!finished.finish(&why))
        return failed(why);
    goOn(progress, total, total);
    result.done = true;
    return result;
}

Result verify(const QString &file, const Progress &progress)
{
    QTemporaryDir work;
    if (!work.isValid()) {
        Result result;
        result.error = QStringLiteral("No room to check the backup: %1.").arg(work.errorString());
        return result;
    }
    return readBackup(file, work.path(), false, progress);
}

Result restore(const QString &file, const QString &target, const Progress &progress)
{
    Result result;
    const QString problem = LegacyImport::targetProblem(target);
    if (!problem.isEmpty()) {
        result.error = problem;
        return result;
    }
    // Unpacked beside the target, so that putting it in place is one rename on the same disk.
    StagedFolder staging(target, QStringLiteral("restore"));
    if (!staging.isValid(&result.error))
        return result;
    result = readBackup(file, staging.path(), true, progress);
    if (!result.done)
        return result;
    // Picture folders the backup had none of are made, as a start makes them.
    if (!FolderPictures(staging.path()).prepare(&result.error) ||
        !staging.putInPlace(&result.error))
        result.done = false;
    return result;
}

} // namespace Backup
