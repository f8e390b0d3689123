#include "FolderPictures.h"

#include "PictureStore.h"

#include "DataFolder.h"
#include "Fail.h"
#include "Recordset.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <tuple>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <cerrno>
#include <dirent.h>
#include <signal.h>
#endif

namespace
{

const QString kExtension = QStringLiteral(".tu");

// What a staged file holds where the new set has no file of its kind (a copy of an item without
// pictures). Not empty: an empty file is what a power cut can leave of one just written.
const QByteArray kNoFile = QByteArrayLiteral("KELSAR: no picture in this set\n");

QString pictureFile(const QString &folder, qint32 itemId)
{
    return QDir(folder).filePath(QString::number(itemId) + kExtension);
}

qint64 ownProcess()
{
    return QCoreApplication::applicationPid();
}

// Whether a process of this id runs now. A process that is gone may have its id taken by
// another one; its files then wait for a later start.
bool isRunning(qint64 processId)
{
    if (processId <= 0 || processId == ownProcess())
        return false;
#ifdef Q_OS_WIN
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, DWORD(processId));
    if (!process)
        return false;
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
#else
    return ::kill(pid_t(processId), 0) == 0 || errno == EPERM;
#endif
}

QImage readPicture(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return PictureCoding::decode(&file);
}

// One rename that replaces the target, so that there is never a moment without either file.
bool replaceFile(const QString &from, const QString &to)
{
#ifdef Q_OS_WIN
    return MoveFileExW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(from).utf16()),
                       reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(to).utf16()),
                       MOVEFILE_REPLACE_EXISTING) != 0;
#else
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
}

bool removeIfPresent(const QString &path)
{
    QFile file(path);
    return !file.exists() || file.remove();
}

// Writes a file whole under its writing name and renames it to its staged name, so that a staged
// file is always complete.
bool stageFile(const QString &target, const QString &stamp,
               const std::function<bool(QFile &)> &fill, QString *why)
{
    using PictureStore::Pending;
    const QString writing = PictureStore::pendingPath(target, Pending::Writing);
    QFile file(writing);
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && fill(file);
    if (ok) {
        ok = file.flush() && file.error() == QFileDevice::NoError;
        file.close();
        ok = ok && file.error() == QFileDevice::NoError;
    }
    if (ok && replaceFile(writing, PictureStore::pendingPath(target, Pending::Staged, 0, stamp)))
        return true;
    *why = file.errorString();
    file.close();
    QFile::remove(writing);
    return false;
}

QStringList stagedFiles(const QStringList &files, const QString &stamp)
{
    QStringList staged;
    for (const QString &file : files)
        staged << PictureStore::pendingPath(file, PictureStore::Pending::Staged, 0, stamp);
    return staged;
}

void discardStaged(const QStringList &files, const QString &stamp)
{
    for (const QString &file : files)
        QFile::remove(PictureStore::pendingPath(file, PictureStore::Pending::Writing));
    for (const QString &file : stagedFiles(files, stamp))
        QFile::remove(file);
}

bool holdsNoFile(const QString &path)
{
    QFile file(path);
    return file.size() == kNoFile.size() && file.open(QIODevice::ReadOnly) &&
           file.readAll() == kNoFile;
}

// Puts a complete staged set in place, in set order so that the seal goes last: until then the
// set still reads as complete, and a start after a crash finishes it.
bool placeSet(const QStringList &targets, const QStringList &staged, QString *why)
{
    for (int i = 0; i < targets.size(); ++i) {
        if (staged.at(i).isEmpty() || !QFile::exists(staged.at(i)))
            continue; // put in place before a crash
        const bool ok = holdsNoFile(staged.at(i))
                            ? removeIfPresent(targets.at(i)) && QFile::remove(staged.at(i))
                            : replaceFile(staged.at(i), targets.at(i));
        if (!ok) {
            *why = targets.at(i);
            return false;
        }
    }
    return true;
}

// The files of one change found at start: one process's work on one item.
struct Found {
    QStringList staged;  // per set folder; empty where absent
    QStringList aside;   // the same
    QStringList writing; // whatever was being written
};

// Who left a pending file, for what item, and with which row stamp (staged files only).
using Owner = std::tuple<qint64, qint32, QString>;

// "<id>.tu" and the pending names beside it, "<id>.tu.<process>.part", "<id>.tu.<process>.old"
// and "<id>.tu.<process>.<stamp>.new". Earlier versions left "<id>.tu.new" (a write without a
// process) and "<id>.tu.deleting" (a delete).
bool parseName(const QString &name, qint32 *id, Owner *owner, QString *kind)
{
    // Exactly the name the store gives: "05.tu" or "+5.tu" is somebody else's file.
    const int dot = name.indexOf(kExtension);
    const QStringView digits = QStringView(name).left(qMax(dot, 0));
    for (const QChar c : digits)
        if (!c.isDigit())
            return false;
    bool ok = false;
    *id = digits.toInt(&ok);
    if (!ok || *id <= 0 || digits.startsWith(QLatin1Char('0')))
        return false;
    kind->clear();
    if (dot + kExtension.size() == name.size())
        return true; // the common case: a picture in its place
    const QString rest = name.mid(dot + kExtension.size());
    if (rest == QLatin1String(".new") || rest == QLatin1String(".deleting")) {
        *owner = Owner(-1, *id, QString()); // no process: long gone
        *kind = rest == QLatin1String(".new") ? QStringLiteral("part") : QStringLiteral("old");
        return true;
    }
    const QStringList parts = rest.split(QLatin1Char('.'));
    if (parts.size() < 3 || !parts.at(0).isEmpty())
        return false;
    const qint64 process = parts.at(1).toLongLong(&ok);
    *kind = parts.last();
    const bool staged = parts.size() == 4 && *kind == QLatin1String("new");
    *owner = Owner(process, *id, staged ? parts.at(2) : QString());
    return ok && process > 0 &&
           (staged || (parts.size() == 3 &&
                       (*kind == QLatin1String("part") || *kind == QLatin1String("old"))));
}

// "<id>.tu" as bytes: the id, or 0 for any other name.
qint32 placedId(const char *name)
{
    if (*name < '1' || *name > '9')
        return 0;
    qint64 id = 0;
    for (; *name >= '0' && *name <= '9'; ++name)
        if ((id = id * 10 + (*name - '0')) > std::numeric_limits<qint32>::max())
            return 0;
    return std::strcmp(name, ".tu") == 0 ? qint32(id) : 0;
}

// Hands over every file of the folder: a picture in its place by its id alone, any other file by
// its name. A folder of 20,000 pictures is listed at every start: through readdir, where there is
// one, and without making a string of every name, it takes a fraction of the time.
void listFiles(const QString &folder, const std::function<void(qint32)> &placed,
               const std::function<void(const QString &)> &other)
{
#ifdef Q_OS_WIN
    QDirIterator it(folder, QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        it.next();
        const qint32 id = placedId(QFile::encodeName(it.fileName()).constData());
        id ? placed(id) : other(it.fileName());
    }
#else
    DIR *dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return;
    while (const dirent *entry = readdir(dir)) {
        if (entry->d_type != DT_REG && entry->d_type != DT_UNKNOWN)
            continue;
        const qint32 id = placedId(entry->d_name);
        id ? placed(id) : other(QFile::decodeName(entry->d_name));
    }
    closedir(dir);
#endif
}

QString unusedPlace(const QString &folder, const QString &name)
{
    QString place = QDir(folder).filePath(name);
    for (int n = 2; QFile::exists(place); ++n)
        place = QDir(folder).filePath(QStringLiteral("%1 (%2)").arg(name).arg(n));
    return place;
}

} // namespace

QString FolderPictures::unusedFolderName()
{
    return QStringLiteral("Unused pictures");
}

QString FolderPictures::currentDataFolder()
{
    return DataFolder::path();
}

QString FolderPictures::dataFolder() const
{
    return m_dataFolder.isEmpty() ? DataFolder::path() : m_dataFolder;
}

QStringList FolderPictures::folders() const
{
    QStringList folders;
    for (const QString &name : PictureStore::setFolderNames())
        folders << QDir(dataFolder()).filePath(name);
    return folders;
}

QStringList FolderPictures::setFiles(qint32 itemId) const
{
    QStringList files;
    for (const QString &folder : folders())
        files << pictureFile(folder, itemId);
    return files;
}

QString FolderPictures::setFile(int kind, qint32 itemId) const
{
    // The path setFiles() gives, made alone: a page reads one file of many items' sets.
    return QDir(dataFolder())
        .filePath(PictureStore::setFolderNames().at(kind) + QLatin1Char('/') +
                  QString::number(itemId) + kExtension);
}

QImage FolderPictures::readLarge(qint32 itemId) const
{
    return readPicture(setFile(1, itemId));
}

QImage FolderPictures::readSmall(qint32 itemId) const
{
    return readPicture(setFile(2, itemId));
}

bool FolderPictures::listPrintCopies(QSet<qint32> *items) const
{
    const QString folder = QDir(dataFolder()).filePath(PictureStore::setFolderNames().at(0));
    const QFileInfo info(folder);
    if (!info.exists())
        return true; // no folder, no print copies
    if (!info.isDir() || !info.isReadable())
        return false;
    listFiles(
        folder, [items](qint32 id) { items->insert(id); }, [](const QString &) {});
    return true;
}

QImage FolderPictures::readPrintCopy(qint32 itemId, const QSize &atMost, QSize *stored) const
{
    QFile file(setFile(0, itemId));
    if (!file.open(QIODevice::ReadOnly)) {
        if (stored)
            *stored = QSize();
        return {};
    }
    return PictureCoding::decodeReduced(&file, atMost, stored);
}

bool FolderPictures::readStored(qint32 itemId, StoredPictures *set, QString *error) const
{
    const QStringList files = setFiles(itemId);
    QByteArray *parts[] = {&set->print, &set->large, &set->small};
    for (int i = 0; i < files.size(); ++i) {
        QFile file(files.at(i));
        parts[i]->clear();
        if (!file.exists())
            continue;
        if (!file.open(QIODevice::ReadOnly))
            return fail(error, QCoreApplication::translate(
                                   "PictureStore", "The picture file %1 could not be read: %2")
                                   .arg(QDir::toNativeSeparators(files.at(i)), file.errorString()));
        *parts[i] = file.readAll();
    }
    return true;
}

bool FolderPictures::stage(qint32 itemId, const StoredPictures &set, QString *token, QString *error)
{
    const QString stamp = PictureStore::rowStamp(itemId);
    const QStringList targets = setFiles(itemId);
    // In set order: the print copy, the large thumbnail, the small one. A kind the set lacks is
    // staged as "no file", so that placing the set removes the item's earlier one.
    const QByteArray *parts[] = {&set.print, &set.large, &set.small};
    Q_ASSERT(targets.size() == int(std::size(parts)));
    for (int i = 0; i < targets.size(); ++i) {
        const QByteArray &bytes = parts[i]->isEmpty() ? kNoFile : *parts[i];
        QString why;
        if (!stageFile(
                targets.at(i), stamp,
                [&bytes](QFile &file) { return file.write(bytes) == qint64(bytes.size()); },
                &why)) {
            discardStaged(targets, stamp);
            return fail(error,
                        QCoreApplication::translate(
                            "PictureStore", "The picture file %1 could not be written (%2), so the "
                                            "item keeps its earlier pictures.")
                            .arg(QDir::toNativeSeparators(targets.at(i)), why));
        }
    }
    *token = stamp;
    return true;
}

bool FolderPictures::place(qint32 itemId, const QString &token, QString *error)
{
    QString failed;
    if (placeSet(setFiles(itemId), stagedFiles(setFiles(itemId), token), &failed))
        return true;
    // The set stays staged; the next start finishes it.
    return fail(error, QCoreApplication::translate(
                           "PictureStore", "The picture file %1 could not be put in place; it "
                                           "will be the next time KELSAR starts.")
                           .arg(QDir::toNativeSeparators(failed)));
}

void FolderPictures::discard(qint32 itemId, const QString &token)
{
    discardStaged(setFiles(itemId), token);
}

bool FolderPictures::setAside(qint32 itemId, QString *error)
{
    using PictureStore::Pending;
    for (const QString &path : setFiles(itemId)) {
        if (!QFile::exists(path))
            continue;
        if (!replaceFile(path, PictureStore::pendingPath(path, Pending::SetAside))) {
            putBack(itemId);
            return fail(error, QCoreApplication::translate(
                                   "PictureStore", "The picture file %1 could not be deleted.")
                                   .arg(QDir::toNativeSeparators(path)));
        }
    }
    return true;
}

void FolderPictures::putBack(qint32 itemId)
{
    for (const QString &path : setFiles(itemId)) {
        const QString aside = PictureStore::pendingPath(path, PictureStore::Pending::SetAside);
        if (QFile::exists(aside))
            replaceFile(aside, path);
    }
}

void FolderPictures::dropSetAside(qint32 itemId)
{
    for (const QString &path : setFiles(itemId))
        QFile::remove(PictureStore::pendingPath(path, PictureStore::Pending::SetAside));
}

bool FolderPictures::deletePictures(qint32 itemId, QString *error)
{
    bool ok = true;
    for (const QString &path : setFiles(itemId)) {
        QFile file(path);
        if (!file.exists() || file.remove())
            continue;
        if (ok && error)
            *error = QCoreApplication::translate("PictureStore",
                                                 "The picture file %1 could not be deleted: %2")
                         .arg(QDir::toNativeSeparators(path), file.errorString());
        ok = false;
    }
    return ok;
}

bool FolderPictures::prepare(QString *error)
{
    for (const QString &folder : folders()) {
        if (QDir(folder).exists())
            continue;
        if (!QDir().mkpath(folder))
            return fail(error, QCoreApplication::translate(
                                   "PictureStore", "The picture folder %1 could not be created.")
                                   .arg(QDir::toNativeSeparators(folder)));
    }
    return true;
}

bool FolderPictures::fill(qint32 itemId, const StoredPictures &set, QString *error)
{
    const QStringList files = setFiles(itemId);
    const QByteArray *parts[] = {&set.print, &set.large, &set.small};
    for (int i = 0; i < files.size(); ++i) {
        if (parts[i]->isEmpty())
            continue;
        QFile file(files.at(i));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(*parts[i]) != qint64(parts[i]->size()) || !file.flush())
            return fail(error, QCoreApplication::translate(
                                   "PictureStore", "The picture file %1 could not be written: %2")
                                   .arg(QDir::toNativeSeparators(files.at(i)), file.errorString()));
    }
    return true;
}

void FolderPictures::recover()
{
    const QStringList folders = this->folders();
    const int count = folders.size();

    // Listed before the ids are read: a file put in place after its row was committed, so the
    // reading that follows sees the row of every file listed.
    QVector<QVector<qint32>> placed(count);
    QMap<Owner, Found> pending; // sets aside (no stamp) sort before staged sets
    for (int f = 0; f < count; ++f) {
        const QDir folder(folders.at(f));
        auto place = [&placed, f](qint32 id) { placed[f].append(id); };
        listFiles(folders.at(f), place, [&](const QString &name) {
            qint32 id = 0;
            Owner owner;
            QString kind;
            if (!parseName(name, &id, &owner, &kind))
                return; // not the store's: left alone
            if (kind.isEmpty()) {
                place(id);
                return;
            }
            Found &found = pending[owner];
            if (found.staged.isEmpty())
                found.staged = found.aside = QStringList(count, QString());
            if (kind == QLatin1String("new"))
                found.staged[f] = folder.filePath(name);
            else if (kind == QLatin1String("old"))
                found.aside[f] = folder.filePath(name);
            else
                found.writing << folder.filePath(name);
        });
    }

    QVector<qint32> ids; // in order
    QSqlError failed;
    if (!ReadIds(QStringLiteral("select item_id from tblItem order by item_id"), &ids, &failed))
        return; // without the ids nothing can be told apart
    auto hasRow = [&ids](qint32 id) { return std::binary_search(ids.cbegin(), ids.cend(), id); };

    for (auto it = pending.cbegin(); it != pending.cend(); ++it) {
        const auto &[process, id, stamp] = it.key();
        if (isRunning(process))
            continue; // a change under way in another KELSAR
        const Found &found = it.value();
        const QStringList targets = setFiles(id);
        for (const QString &path : found.writing)
            QFile::remove(path);

        // A delete whose row is still there never committed: its files go back, unless a newer
        // one took the place. Once the row is gone, they go.
        for (int f = 0; f < count; ++f) {
            const QString &aside = found.aside.at(f);
            if (!aside.isEmpty() &&
                (!hasRow(id) || QFile::exists(targets.at(f)) || !replaceFile(aside, targets.at(f))))
                QFile::remove(aside);
        }

        if (found.staged.join(QString()).isEmpty())
            continue;
        // Complete (sealed) and committed, the row as the change left it: finished. Otherwise
        // the change never happened. A file that is no picture (what a power cut may leave of
        // one) undoes the set: the item keeps the set it had.
        bool whole = !found.staged.last().isEmpty();
        for (const QString &path : found.staged)
            whole = whole && (path.isEmpty() || !QFile::exists(path) || holdsNoFile(path) ||
                              !readPicture(path).isNull());
        QString unplaced;
        if (whole && hasRow(id) && PictureStore::rowStamp(id) == stamp) {
            placeSet(targets, found.staged, &unplaced); // what fails waits for the next start
            continue;
        }
        for (const QString &path : found.staged)
            if (!path.isEmpty())
                QFile::remove(path);
    }

    // Files of no item: kept, out of the way, where the user can find them.
    const QString stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
    const QString dated = QDir(QDir(dataFolder()).filePath(unusedFolderName())).filePath(stamp);
    for (int f = 0; f < count; ++f) {
        const QString into = QDir(dated).filePath(QFileInfo(folders.at(f)).fileName());
        bool made = false;
        for (const qint32 id : qAsConst(placed[f])) {
            if (hasRow(id))
                continue;
            const QString name = QString::number(id) + kExtension;
            made = made || QDir().mkpath(into);
            if (made)
                QFile::rename(QDir(folders.at(f)).filePath(name), unusedPlace(into, name));
        }
    }
}
