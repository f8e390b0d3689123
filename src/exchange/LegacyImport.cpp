#include "LegacyImport.h"

#include "FinishedFile.h"
#include "LegacyCatalogue.h"
#include "LegacyReader.h"
#include "core/DataFolder.h"
#include "core/Database.h"
#include "core/PictureStore.h"
#include "core/PrintPictures.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QJsonDocument>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <future>
#include <vector>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>
#endif
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace
{

// The reader's environment names the program that started it.
const char *const kReaderParent = "KELSAR_READER_PARENT";

// Lies in a staging folder from its first moment to its last: what carries it is thrown away.
const QString kStagingMark = QStringLiteral(".kelsar-import");
const QString kLargeFolder = QStringLiteral("bPicture");
const QString kSmallFolder = QStringLiteral("sPicture");
// A child that says more than this on stderr (libmdb repeating a complaint), or this much
// without ending a line, is stopped.
constexpr qint64 kOutputCap = 64 * 1024;

LegacyImport::Result refused(const QString &message)
{
    return {LegacyImport::Outcome::Refused, message, {}};
}

LegacyImport::Result failed(const QString &message)
{
    return {LegacyImport::Outcome::Failed, message, {}};
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// An entry of `folder` named `name` without regard to case, as a folder copied from Windows may
// spell it; empty when there is none.
QString entryNamed(const QString &folder, const QString &name, QDir::Filters kind)
{
    const QDir dir(folder);
    if (QFileInfo(dir.filePath(name)).exists())
        return dir.filePath(name);
    const QStringList entries = dir.entryList(kind | QDir::Hidden | QDir::System);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

// --- the target and the folders beside it ------------------------------------------------

struct Places {
    QString target; // absolute, clean
    QString parent;
    QString name;

    explicit Places(const QString &folder)
    {
        QFileInfo info(QDir::cleanPath(QDir(folder).absolutePath()));
        // A link to the data folder: the staging folder goes beside the folder itself.
        if (info.exists() && !info.canonicalFilePath().isEmpty())
            info = QFileInfo(info.canonicalFilePath());
        target = info.absoluteFilePath();
        parent = info.absolutePath();
        name = info.fileName();
    }

    QString hidden(const QString &kind) const
    {
        return QDir(parent).filePath(QStringLiteral(".%1.kelsar-%2").arg(name, kind));
    }
    QString lockFile() const { return hidden(QStringLiteral("import.lock")); }
    QString newStaging() const
    {
        return hidden(QStringLiteral("import-%1")
                          .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
    }
    QString newReplaced() const
    {
        return hidden(QStringLiteral("replaced-%1")
                          .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
    }
    // The folders an import leaves beside the target when it is stopped half way.
    QStringList leftovers() const
    {
        QStringList found;
        const QString prefix = QStringLiteral(".%1.kelsar-").arg(name);
        // Compared by hand: the folder's name may hold characters that a name filter reads as
        // wildcards.
        const QStringList entries =
            QDir(parent).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString &entry : entries)
            if (entry.startsWith(prefix + QStringLiteral("import-")) ||
                entry.startsWith(prefix + QStringLiteral("replaced-")))
                found << QDir(parent).filePath(entry);
        return found;
    }
};

// What makes a data folder's catalogue; everything else in it belongs to the user.
bool isCataloguePart(const QString &entry)
{
    return entry == QLatin1String("DB.MDB") || entry.startsWith(QLatin1String("DB.MDB-")) ||
           entry.startsWith(QLatin1String("DB.MDB.new")) ||
           PictureStore::setFolderNames().contains(entry) || entry == kStagingMark;
}

bool renameEntry(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// The target's former contents after the imported catalogue took its place: the user's own
// files go back into the target, the old (empty) catalogue goes.
void disposeOfFormer(const QString &former, const QString &target)
{
    if (!QFileInfo::exists(target)) {
        // Stopped between the two renames of a replacement: the former target is put back.
        if (renameEntry(former, target))
            return;
    }
    const QDir dir(former);
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        const QString path = dir.filePath(entry);
        if (!isCataloguePart(entry)) {
            const QString back = QDir(target).filePath(entry);
            if (!QFileInfo::exists(back))
                renameEntry(path, back);
        } else if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink()) {
            QDir(path).removeRecursively();
        } else {
            QFile::remove(path);
        }
    }
    // Whatever of the user's could not go back stays here, for the next import to try again.
    QDir().rmdir(former);
}

// Folders of an import that was stopped half way: a staging folder goes, a former target gives
// back what is the user's. Called with the import lock held, so none of them is in use.
void clearLeftovers(const Places &places)
{
    for (const QString &folder : places.leftovers()) {
        if (QFileInfo::exists(QDir(folder).filePath(kStagingMark)))
            QDir(folder).removeRecursively();
        else
            disposeOfFormer(folder, places.target);
    }
}

// Puts the staging folder in the target's place in one step: the target is never seen half
// replaced. What was there before ends up in `*former`.
bool replaceTarget(const QString &staging, const Places &places, QString *former)
{
    former->clear();
    const QFileInfo target(places.target);
    if (target.exists())
        QFile::setPermissions(staging, target.permissions());
    // A missing target, or an empty folder, which rename() replaces.
    if (renameEntry(staging, places.target))
        return true;
#if defined(Q_OS_LINUX) && defined(RENAME_EXCHANGE)
    if (renameat2(AT_FDCWD, QFile::encodeName(staging).constData(), AT_FDCWD,
                  QFile::encodeName(places.target).constData(), RENAME_EXCHANGE) == 0) {
        *former = staging;
        return true;
    }
#endif
    // A file system that cannot swap two folders: the target steps aside first. Stopped in
    // between, the next import puts it back.
    const QString aside = places.newReplaced();
    if (!renameEntry(places.target, aside))
        return false;
    if (renameEntry(staging, places.target)) {
        *former = aside;
        return true;
    }
    renameEntry(aside, places.target);
    return false;
}

// Whether no process holds the lock on the file at `path`. The owner of a lock file locks it
// the moment it has created it; where the system cannot tell, removing the file fails while its
// owner has it open.
bool nobodyHolds(const QString &path)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
#else
    Q_UNUSED(path);
    return true;
#endif
}

bool holdsAnOwner(const QLockFile &lock)
{
    qint64 pid = 0;
    QString host;
    QString program;
    return lock.getLockInfo(&pid, &host, &program);
}

// Only a lock whose process is gone is stale: a long import keeps its lock however old. A program
// killed between creating the lock file and writing its owner into it leaves a file that names
// nobody, which the lock never counts as stale and which would refuse every later import; such a
// file that still names nobody and is held by nobody a moment later goes.
bool takeImportLock(QLockFile *lock, const QString &path)
{
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        return true;
    if (holdsAnOwner(*lock) || !nobodyHolds(path))
        return false;
    QThread::msleep(100);
    if (holdsAnOwner(*lock) || !nobodyHolds(path) || !QFile::remove(path))
        return false;
    return lock->tryLock(0);
}

// --- the catalogue written by the reader ---------------------------------------------------

// Reads back what the reader says it wrote: the counts must agree and the file must be a
// database. The item ids come back for the pictures.
bool checkWritten(const QString &folder, const ImportSummary &summary, QVector<qint32> *itemIds,
                  QString *problem)
{
    const QString name = QStringLiteral("kelsar-import-check");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(Database::fileName(folder));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            *problem = db.lastError().text();
        } else {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            ok = true;
            for (const QString &table : Database::tableNames()) {
                if (!q.exec(QStringLiteral("select count(*) from %1").arg(table)) || !q.next() ||
                    q.value(0).toLongLong() != summary.count(table)) {
                    *problem = QCoreApplication::translate("LegacyImport",
                                                           "%1 does not hold what was read")
                                   .arg(table);
                    ok = false;
                    break;
                }
            }
            if (ok && q.exec(QStringLiteral("select item_id from tblItem order by item_id"))) {
                while (q.next())
                    itemIds->append(q.value(0).toInt());
            } else if (ok) {
                *problem = q.lastError().text();
                ok = false;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// --- the reading child ------------------------------------------------------------------------

struct ReadOutcome {
    LegacyCatalogue::Failure failure = LegacyCatalogue::Failure::Damaged;
    bool cancelled = false;
    QString detail;
    ImportSummary summary;
};

ReadOutcome runReader(const QString &file, const QString &staging,
                      const LegacyImport::Options &options, const LegacyImport::Progress &progress)
{
    ReadOutcome outcome;
    QProcess child;
    child.setProgram(options.readerProgram);
    child.setArguments(options.readerArguments + LegacyImport::readerCommand(file, staging));
    // The reader checks that this process is still its parent once it has asked to die with it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kReaderParent),
                       QString::number(QCoreApplication::applicationPid()));
    child.setProcessEnvironment(environment);
    child.start();
    if (!child.waitForStarted(30000)) {
        outcome.failure = LegacyCatalogue::Failure::CannotWrite;
        outcome.detail =
            QCoreApplication::translate("LegacyImport", "the reading program could not be started");
        return outcome;
    }
    QElapsedTimer quiet;
    quiet.start();
    QByteArray pending;
    QByteArray noise;
    bool stalled = false;
    QByteArray last; // the child's last line: its result or its failure
    // Repeated while the child works, so that a window showing it stays alive and can cancel.
    LegacyImport::Step step;
    const auto takeLines = [&] {
        pending += child.readAllStandardOutput();
        noise += child.readAllStandardError();
        int end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 1);
            quiet.restart();
            const QList<QByteArray> parts = line.split('\t');
            if (parts.value(0) == "progress" && parts.size() == 4) {
                step.table = QString::fromUtf8(parts.at(1));
                step.done = parts.at(2).toLongLong();
                step.total = parts.at(3).toLongLong();
            } else {
                last = line;
            }
        }
    };
    while (child.state() != QProcess::NotRunning) {
        child.waitForReadyRead(50);
        takeLines();
        if (progress && !progress(step))
            outcome.cancelled = true;
        const bool garbled = noise.size() > kOutputCap || pending.size() > kOutputCap;
        if (outcome.cancelled || garbled || quiet.elapsed() > options.stallMilliseconds) {
            stalled = !outcome.cancelled && !garbled;
            child.kill();
            break;
        }
    }
    child.waitForFinished(-1);
    takeLines();
    if (outcome.cancelled)
        return outcome;
    if (stalled) {
        outcome.detail =
            QCoreApplication::translate("LegacyImport", "the reader stopped answering");
        return outcome;
    }
    if (child.exitStatus() == QProcess::CrashExit) {
        outcome.detail = QCoreApplication::translate("LegacyImport", "the reader crashed");
        return outcome;
    }
    // libmdb speaks on stderr only about pages it cannot make sense of.
    if (!noise.isEmpty() || pending.size() > kOutputCap) {
        outcome.detail = QStringLiteral("libmdb: ") + QString::fromUtf8(noise.left(200)).trimmed();
        return outcome;
    }
    const QList<QByteArray> parts = last.split('\t');
    if (child.exitCode() == 0 && parts.value(0) == "result" && parts.size() == 2) {
        QJsonParseError error{};
        const QJsonDocument json = QJsonDocument::fromJson(parts.at(1), &error);
        if (error.error == QJsonParseError::NoError && json.isObject()) {
            outcome.failure = LegacyCatalogue::Failure::None;
            outcome.summary.setRowsJson(json.object());
            return outcome;
        }
    }
    if (parts.value(0) == "failure" && parts.size() == 3) {
        outcome.failure = LegacyCatalogue::Failure(parts.at(1).toInt());
        outcome.detail = QString::fromUtf8(parts.at(2));
        return outcome;
    }
    outcome.failure = LegacyCatalogue::Failure::CannotWrite;
    outcome.detail = QCoreApplication::translate("LegacyImport", "the reader ended with status %1")
                         .arg(child.exitCode());
    return outcome;
}

QString failureSentence(const ReadOutcome &read, const QString &file, const QString &target)
{
    switch (read.failure) {
    case LegacyCatalogue::Failure::NotJet:
        return QCoreApplication::translate(
                   "LegacyImport", "%1 is not a catalogue file of the earlier version; nothing was "
                                   "imported.")
            .arg(shown(file));
    case LegacyCatalogue::Failure::NotCatalogue:
        return QCoreApplication::translate(
                   "LegacyImport", "%1 is a database, but not a catalogue of the earlier version "
                                   "(%2); nothing was imported.")
            .arg(shown(file), read.detail);
    case LegacyCatalogue::Failure::CannotWrite:
        return QCoreApplication::translate(
                   "LegacyImport", "The imported catalogue could not be written beside %1 (%2); "
                                   "nothing was imported.")
            .arg(shown(target), read.detail);
    case LegacyCatalogue::Failure::None:
    case LegacyCatalogue::Failure::Damaged:
        break;
    }
    return QCoreApplication::translate(
               "LegacyImport",
               "%1 is damaged or incomplete and cannot be read; nothing was imported.")
        .arg(shown(file));
}

// --- pictures ---------------------------------------------------------------------------------

// Reads the picture into *image, as a BMP first, as they are stored, and any other kind of
// picture by its content. An image of the same size and format is read into without a new
// allocation: a check of thousands of pictures reuses one.
bool decode(const QByteArray &bytes, QImage *image)
{
    if (bytes.isEmpty())
        return false;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    if (bytes.startsWith("BM")) {
        QImageReader bmp(&buffer, "BMP");
        bmp.setAutoDetectImageFormat(false);
        if (bmp.read(image))
            return true;
        buffer.seek(0);
    }
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    return reader.read(image);
}

QImage decoded(const QByteArray &bytes)
{
    QImage image;
    return decode(bytes, &image) ? image : QImage();
}

// The picture files of one source folder by lower-case name.
QHash<QString, QString> listPictures(const QString &folder)
{
    QHash<QString, QString> files;
    if (folder.isEmpty())
        return files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        files.insert(it.fileName().toLower(), it.filePath());
    }
    return files;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    const bool ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                    file.write(bytes) == bytes.size() && file.flush();
    file.close();
    return ok && file.error() == QFileDevice::NoError;
}

bool writeImage(const QString &path, const QImage &image)
{
    QFile file(path);
    const bool ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                    image.save(&file, "BMP") && file.flush();
    file.close();
    return ok && file.error() == QFileDevice::NoError;
}

// One item's pair on its way from the earlier version's folders into the staging folder.
struct Pair {
    qint32 id = 0;
    QString name;
    bool present = false; // either file is there
    QByteArray largeBytes;
    QByteArray smallBytes;
    bool largeReadable = false;
    bool smallReadable = false;
};

class PictureCopy
{
public:
    PictureCopy(const QString &source, const QString &staging, const LegacyImport::Options &options,
                ImportSummary *summary)
        : m_options(options), m_summary(summary), m_staging(staging)
    {
        m_large = listPictures(entryNamed(source, kLargeFolder, QDir::Dirs));
        m_small = listPictures(entryNamed(source, kSmallFolder, QDir::Dirs));
        m_largeOut = QDir(staging).filePath(kLargeFolder);
        m_smallOut = QDir(staging).filePath(kSmallFolder);
    }

    // False with *problem when a file could not be written, or with *cancelled.
    //
    // Checking a picture means reading it whole, which costs as much as copying its file; so the
    // pairs go in batches, and while this thread writes one batch and reads the next, another
    // decodes the batch in between.
    bool copy(const QVector<qint32> &itemIds, const LegacyImport::Progress &progress,
              bool *cancelled, QString *problem)
    {
        *cancelled = false;
        // Every folder of the store, those the earlier version did not have included.
        bool made = true;
        for (const QString &name : PictureStore::setFolderNames())
            made = made && QDir().mkpath(QDir(m_staging).filePath(name));
        if (!made) {
            *problem = QCoreApplication::translate("LegacyImport",
                                                   "the picture folders could not be made");
            return false;
        }
        constexpr int kBatch = 32;
        std::future<std::vector<Pair>> decoding;
        qint64 done = 0;
        for (int start = 0; start < itemIds.size() || decoding.valid(); start += kBatch) {
            std::future<std::vector<Pair>> next;
            if (start < itemIds.size())
                next = std::async(std::launch::async, check, read(itemIds.mid(start, kBatch)));
            if (decoding.valid()) {
                const std::vector<Pair> batch = decoding.get();
                for (const Pair &pair : batch)
                    if (!write(pair, problem))
                        return false;
                done += qint64(batch.size());
                if (progress &&
                    !progress({LegacyImport::Step::Pictures, QString(), done, itemIds.size()})) {
                    *cancelled = true;
                    return false;
                }
            }
            decoding = std::move(next);
        }
        QSet<QString> used;
        for (const qint32 id : itemIds)
            used.insert(QString::number(id) + QStringLiteral(".tu"));
        for (const QHash<QString, QString> *files : {&m_large, &m_small})
            for (auto it = files->begin(); it != files->end(); ++it)
                if (!used.contains(it.key()))
                    ++m_summary->strayPictureFiles;
        return true;
    }

private:
    std::vector<Pair> read(const QVector<qint32> &ids) const
    {
        std::vector<Pair> batch(size_t(ids.size()));
        for (int i = 0; i < ids.size(); ++i) {
            Pair &pair = batch[size_t(i)];
            pair.id = ids.at(i);
            pair.name = QString::number(pair.id) + QStringLiteral(".tu");
            const QString largePath = m_large.value(pair.name);
            const QString smallPath = m_small.value(pair.name);
            pair.present = !largePath.isEmpty() || !smallPath.isEmpty();
            pair.largeBytes = readAll(largePath);
            pair.smallBytes = readAll(smallPath);
        }
        return batch;
    }

    static std::vector<Pair> check(std::vector<Pair> batch)
    {
        QImage large;
        QImage small;
        for (Pair &pair : batch) {
            pair.largeReadable = decode(pair.largeBytes, &large);
            pair.smallReadable = decode(pair.smallBytes, &small);
        }
        return batch;
    }

    bool write(const Pair &pair, QString *problem)
    {
        if (!pair.present) {
            m_summary->withoutPictures.append(pair.id);
            return true;
        }
        const QString largeOut = QDir(m_largeOut).filePath(pair.name);
        const QString smallOut = QDir(m_smallOut).filePath(pair.name);
        bool ok = true;
        if (pair.largeReadable && pair.smallReadable) {
            ok = writeBytes(largeOut, pair.largeBytes) && writeBytes(smallOut, pair.smallBytes);
            ++m_summary->picturesCopied;
        } else if (pair.largeReadable) {
            ok = writeBytes(largeOut, pair.largeBytes) &&
                 writeImage(smallOut,
                            mDrawThumbnail(decoded(pair.largeBytes), true, Thumbnail::kSmallNominal,
                                           m_options.smallColours));
            m_summary->madeWhole.append(pair.id);
        } else if (pair.smallReadable) {
            ok =
                writeImage(largeOut, mDrawThumbnail(decoded(pair.smallBytes), false,
                                                    m_options.largeSide, m_options.largeColours)) &&
                writeBytes(smallOut, pair.smallBytes);
            m_summary->madeWhole.append(pair.id);
        } else {
            m_summary->unreadable.append(pair.id);
        }
        if (!ok)
            *problem = QCoreApplication::translate("LegacyImport",
                                                   "the pictures of item %1 could not be written")
                           .arg(pair.id);
        return ok;
    }

    static QByteArray readAll(const QString &path)
    {
        if (path.isEmpty())
            return {};
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    const LegacyImport::Options &m_options;
    ImportSummary *m_summary;
    QHash<QString, QString> m_large;
    QHash<QString, QString> m_small;
    QString m_largeOut;
    QString m_smallOut;
    QString m_staging;
};

} // namespace

namespace LegacyImport
{

Options Options::defaults()
{
    Options options;
    options.readerProgram = QCoreApplication::applicationFilePath();
    const PrintPictures::Options drawing = PrintPictures::Options::defaults();
    options.largeSide = drawing.largeSide;
    options.smallColours = drawing.smallColours;
    options.largeColours = drawing.largeColours;
    return options;
}

QString targetProblem(const QString &target)
{
    const QFileInfo folder(target);
    if (!folder.exists())
        return {};
    if (!folder.isDir())
        return QCoreApplication::translate("LegacyImport", "%1 is not a folder.")
            .arg(shown(target));
    const QFileInfo file(Database::fileName(target));
    if (!file.exists() || (file.isFile() && file.size() == 0))
        return {};
    const QString taken = QCoreApplication::translate(
                              "LegacyImport", "%1 already holds a catalogue; import into a new or "
                                              "empty folder.")
                              .arg(shown(target));
    QFile header(file.absoluteFilePath());
    if (!header.open(QIODevice::ReadOnly) ||
        !header.read(16).startsWith(QByteArray("SQLite format 3\0", 16)))
        return taken;
    header.close();
    const QString name = QStringLiteral("kelsar-import-target");
    qint64 rows = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file.absoluteFilePath());
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("select (select count(*) from tblItem) + (select count(*) "
                                      "from tblClient) + (select count(*) from tblTemplate)")) &&
                q.next())
                rows = q.value(0).toLongLong();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (rows == 0)
        return {};
    return taken;
}

QString sourceFile(const QString &folder)
{
    if (!QFileInfo(folder).isDir())
        return {};
    return entryNamed(QFileInfo(folder).absoluteFilePath(), QStringLiteral("DB.MDB"), QDir::Files);
}

QStringList readerCommand(const QString &file, const QString &folder)
{
    return {QStringLiteral("--") + QLatin1String(kReaderOption), file, folder};
}

Result run(const QString &sourceFolder, const QString &targetFolder, const Options &options,
           const Progress &progress)
{
    const QFileInfo source(sourceFolder);
    if (!source.isDir())
        return refused(QCoreApplication::translate("LegacyImport", "There is no folder %1.")
                           .arg(shown(sourceFolder)));
    const QString file = sourceFile(sourceFolder);
    if (file.isEmpty())
        return refused(QCoreApplication::translate("LegacyImport", "There is no DB.MDB in %1.")
                           .arg(shown(sourceFolder)));

    const Places places(targetFolder);
    // The open catalogue is never the one imported into, even while it is empty.
    if (Database::connection().isOpen() && Places(DataFolder::path()).target == places.target)
        return refused(QCoreApplication::translate(
                           "LegacyImport", "%1 is the catalogue in use; import into a new or empty "
                                           "folder.")
                           .arg(shown(places.target)));
    if (!QDir().mkpath(places.parent))
        return refused(
            QCoreApplication::translate("LegacyImport", "The folder %1 could not be created.")
                .arg(shown(places.parent)));
    QLockFile lock(places.lockFile());
    if (!takeImportLock(&lock, places.lockFile()))
        return refused(
            QCoreApplication::translate("LegacyImport", "Another import into %1 is running.")
                .arg(shown(places.target)));
    clearLeftovers(places);
    const QString problem = targetProblem(places.target);
    if (!problem.isEmpty())
        return refused(problem);

    const QString staging = places.newStaging();
    QFile mark(QDir(staging).filePath(kStagingMark));
    if (!QDir().mkpath(staging) || !mark.open(QIODevice::WriteOnly)) {
        QDir(staging).removeRecursively();
        return failed(
            QCoreApplication::translate("LegacyImport",
                                        "Nothing could be written beside %1; nothing was imported.")
                .arg(shown(places.target)));
    }
    mark.close();
    struct Discard {
        QString folder;
        ~Discard()
        {
            if (!folder.isEmpty())
                QDir(folder).removeRecursively();
        }
    } discard{staging};

    ReadOutcome read = runReader(file, staging, options, progress);
    if (read.cancelled)
        return {Outcome::Cancelled,
                QCoreApplication::translate("LegacyImport",
                                            "The import was cancelled; nothing was imported."),
                {}};
    if (read.failure != LegacyCatalogue::Failure::None)
        return failed(failureSentence(read, file, places.target));

    ImportSummary summary = read.summary;
    summary.source = file;
    summary.target = places.target;
    QVector<qint32> itemIds;
    QString written;
    if (!checkWritten(staging, summary, &itemIds, &written)) {
        read.failure = LegacyCatalogue::Failure::CannotWrite;
        read.detail = written;
        return failed(failureSentence(read, file, places.target));
    }

    PictureCopy pictures(source.absoluteFilePath(), staging, options, &summary);
    bool cancelled = false;
    QString pictureProblem;
    if (!pictures.copy(itemIds, progress, &cancelled, &pictureProblem)) {
        if (cancelled)
            return {Outcome::Cancelled,
                    QCoreApplication::translate("LegacyImport",
                                                "The import was cancelled; nothing was imported."),
                    {}};
        read.failure = LegacyCatalogue::Failure::CannotWrite;
        read.detail = pictureProblem;
        return failed(failureSentence(read, file, places.target));
    }

    flushFolderToDisk(staging);
    QString former;
    if (!replaceTarget(staging, places, &former))
        return failed(QCoreApplication::translate(
                          "LegacyImport", "The imported catalogue could not be put in place in %1; "
                                          "nothing was imported.")
                          .arg(shown(places.target)));
    discard.folder.clear();
    // Killed before this, the mark stays behind in the catalogue, hidden and harmless.
    QFile::remove(QDir(places.target).filePath(kStagingMark));
    if (!former.isEmpty())
        disposeOfFormer(former, places.target);
    return {Outcome::Imported, QString(), summary};
}

int readerMain(const QString &file, const QString &folder)
{
#ifdef Q_OS_LINUX
    // Dies with the program that asked for the read, and a damaged file that sends libmdb after
    // ever more memory ends this process, not the machine's patience.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The program may have died before the request above was made: then nobody waits for this
    // read, and it would go on writing into a staging folder the next import is clearing.
    const QByteArray parent = qgetenv(kReaderParent);
    if (!parent.isEmpty() && parent.toLongLong() != qint64(getppid()))
        return 1;
    const rlimit memory{rlim_t(2) << 30, rlim_t(2) << 30};
    setrlimit(RLIMIT_AS, &memory);
#endif
    // stderr is libmdb's alone: anything on it tells the importer that the file is damaged.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    const auto say = [](const QByteArray &line) {
        std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    };
    const auto fail = [&](LegacyCatalogue::Failure failure, const QString &detail) {
        QString oneLine = detail;
        oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '))
            .replace(QLatin1Char('\t'), QLatin1Char(' '));
        say("failure\t" + QByteArray::number(int(failure)) + '\t' + oneLine.toUtf8());
        return 1;
    };

    LegacyReader reader;
    if (!reader.open(file))
        return fail(reader.failure() == LegacyReader::Failure::NotJet
                        ? LegacyCatalogue::Failure::NotJet
                        : LegacyCatalogue::Failure::Damaged,
                    reader.detail());
    for (const QString &table : LegacyCatalogue::tables())
        if (!reader.hasTable(table))
            return fail(
                LegacyCatalogue::Failure::NotCatalogue,
                QCoreApplication::translate("LegacyImport", "it has no table %1").arg(table));
    ImportSummary summary;
    LegacyCatalogue::Failure failure = LegacyCatalogue::Failure::None;
    QString detail;
    const auto progress = [&](const QString &table, qint64 done, qint64 total) {
        say("progress\t" + table.toUtf8() + '\t' + QByteArray::number(done) + '\t' +
            QByteArray::number(total));
    };
    if (!LegacyCatalogue::build(reader, folder, progress, &summary, &failure, &detail))
        return fail(failure, detail);
    say("result\t" + QJsonDocument(summary.rowsJson()).toJson(QJsonDocument::Compact));
    return 0;
}

} // namespace LegacyImport
