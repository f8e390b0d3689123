/*
 * Implements the picture store as thin calls to the PictureHome that the current dialect picks,
 * plus the folder paths, pending file names and row stamps used by the folder home. Recovery can
 * be deferred to a thread: recoverBeforeFirstUse() marks the current thread, and settle(), which
 * home() and every path function call, runs the home's recover() once on that thread before the
 * store is first used there. A Change captures its home when it is built; stage records item and
 * token pairs, place() places them and clears the list, and the destructor discards whatever is
 * still listed. writePictures, writeStored and copyPictures each stage and place through a Change
 * of their own at once.
 */
#include "PictureStore.h"

#include "DataFolder.h"
#include "Database.h"
#include "Fail.h"
#include "FolderPictures.h"
#include "Recordset.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QThread>

namespace
{

// The thread on which the store's recovery is still due, if any.
QThread *g_recoveryDueOn = nullptr;

void settle()
{
    // Only the marked thread runs recovery; the mark is cleared before recover() is called, so any
    // store call made from inside recover() does not start it again.
    if (g_recoveryDueOn && g_recoveryDueOn == QThread::currentThread()) {
        g_recoveryDueOn = nullptr;
        PictureHome::of(Database::dialect()).recover();
    }
}

PictureHome &home()
{
    settle();
    return PictureHome::of(Database::dialect());
}

// For example, item 42 in bPicture gives <data folder>/bPicture/42.tu.
QString folderFile(const QString &folderName, qint32 itemId)
{
    return QDir(QDir(DataFolder::path()).filePath(folderName))
        .filePath(QString::number(itemId) + QStringLiteral(".tu"));
}

} // namespace

namespace PictureStore
{

QString largeFolder()
{
    settle();
    return QDir(DataFolder::path()).filePath(setFolderNames().at(1));
}

QString smallFolder()
{
    settle();
    return QDir(DataFolder::path()).filePath(setFolderNames().at(2));
}

QString printFolder()
{
    settle();
    return QDir(DataFolder::path()).filePath(setFolderNames().at(0));
}

QStringList setFolderNames()
{
    // largeFolder, smallFolder, printFolder and the path functions pick names by position here (0
    // print, 1 large, 2 small), so a change to this order changes what they return.
    return {QStringLiteral("pPicture"), QStringLiteral("bPicture"), QStringLiteral("sPicture")};
}

QStringList setFolders()
{
    settle(); // whoever copies the folders finds them as recovery leaves them
    return FolderPictures().folders();
}

QString largePath(qint32 itemId)
{
    settle();
    return folderFile(setFolderNames().at(1), itemId);
}

QString smallPath(qint32 itemId)
{
    settle();
    return folderFile(setFolderNames().at(2), itemId);
}

QString printPath(qint32 itemId)
{
    settle();
    return folderFile(setFolderNames().at(0), itemId);
}

QImage readLarge(qint32 itemId)
{
    return home().readLarge(itemId);
}

QImage readSmall(qint32 itemId)
{
    return home().readSmall(itemId);
}

// Reads the file straight from the named folder whatever the home is; a file that cannot be opened
// gives a null image.
QImage readFrom(const QString &folder, qint32 itemId)
{
    settle();
    QFile file(QDir(folder).filePath(QString::number(itemId) + QStringLiteral(".tu")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return PictureCoding::decode(&file);
}

QImage readPrintCopy(qint32 itemId, const QSize &atMost, QSize *stored)
{
    return home().readPrintCopy(itemId, atMost, stored);
}

bool readStored(qint32 itemId, StoredPictures *set, QString *error)
{
    return home().readStored(itemId, set, error);
}

std::shared_ptr<const PictureHome> pinnedHome()
{
    settle();
    return PictureHome::pinned(Database::dialect());
}

QString pendingPath(const QString &path, Pending pending, qint64 processId, const QString &stamp)
{
    // Indexed by int(pending), so the order must follow the enum: Staged is "new", Writing "part",
    // SetAside "old".
    static const char *const kinds[] = {"new", "part", "old"};
    QString name = path + QLatin1Char('.') +
                   QString::number(processId ? processId : QCoreApplication::applicationPid());
    if (pending == Pending::Staged)
        name += QLatin1Char('.') + stamp;
    return name + QLatin1Char('.') + QLatin1String(kinds[int(pending)]);
}

QString rowStamp(qint32 itemId)
{
    const Recordset rs =
        OpenQuery(QStringLiteral("select * from tblItem where item_id=?"), {itemId});
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // A missing row, or a query that failed, hashes no columns at all, so every such item gets the
    // same stamp.
    for (int c = 0; rs.recordCount() > 0 && c < rs.fieldCount(); ++c) {
        const QVariant value = rs.value(0, c);
        // A marker byte before each value and a zero byte after it keep a null apart from an empty
        // text, and "ab","c" apart from "a","bc".
        hash.addData(value.isNull() ? QByteArrayView("\1", 1) : QByteArrayView("\2", 1));
        hash.addData(value.toString().toUtf8());
        hash.addData(QByteArrayView("\0", 1));
    }
    // The first 16 hex characters, which are 64 bits of the SHA-1.
    return QString::fromLatin1(hash.result().toHex().left(16));
}

// Calling home() here runs any recovery still due, before anything is staged.
Change::Change() : m_home(&home()) {}

Change::~Change()
{
    // place() clears the list, so this discards only sets that were never placed.
    for (const auto &staged : qAsConst(m_staged))
        m_home->discard(staged.first, staged.second);
}

bool Change::stage(qint32 itemId, const PictureSet &set, QString *error)
{
    StoredPictures stored;
    stored.print = set.print;
    stored.large = PictureCoding::encodeThumbnail(set.large);
    stored.small = PictureCoding::encodeThumbnail(set.small);
    // Both thumbnails must encode, while the print copy may be empty; on failure nothing is staged
    // for this item.
    if (stored.large.isEmpty() || stored.small.isEmpty())
        return fail(error, QCoreApplication::translate(
                               "PictureStore", "The pictures of item %1 could not be written: "
                                               "a thumbnail could not be encoded, so the item "
                                               "keeps its earlier pictures.")
                               .arg(itemId));
    return stageStored(itemId, stored, error);
}

bool Change::stageStored(qint32 itemId, const StoredPictures &set, QString *error)
{
    QString token;
    if (!m_home->stage(itemId, set, &token, error))
        return false;
    // A token is recorded only for a stage that succeeded, so the destructor discards only what
    // the home actually staged.
    m_staged.append({itemId, token});
    return true;
}

bool Change::stageCopy(qint32 fromItemId, qint32 toItemId, QString *error)
{
    StoredPictures set;
    // If the source cannot be read, nothing is staged for the target.
    return m_home->readStored(fromItemId, &set, error) && stageStored(toItemId, set, error);
}

bool Change::place(QString *error)
{
    bool ok = true;
    for (const auto &staged : qAsConst(m_staged)) {
        // Every other set still goes in place; one that cannot is finished at the next start.
        QString failed;
        if (!m_home->place(staged.first, staged.second, &failed)) {
            // Only the first failure's text is kept; error may be null.
            if (ok && error)
                *error = failed;
            ok = false;
        }
    }
    // Cleared even after failures, so the destructor does not discard sets that could not be
    // placed; they stay staged for the next start.
    m_staged.clear();
    return ok;
}

bool setAside(qint32 itemId, QString *error)
{
    return home().setAside(itemId, error);
}

void putBack(qint32 itemId)
{
    home().putBack(itemId);
}

void dropSetAside(qint32 itemId)
{
    home().dropSetAside(itemId);
}

bool writePictures(qint32 itemId, const PictureSet &set, QString *error)
{
    Change change;
    // Short-circuits: when staging fails, place() is not called, and the Change's destructor
    // discards whatever had been staged.
    return change.stage(itemId, set, error) && change.place(error);
}

bool writeStored(qint32 itemId, const StoredPictures &set, QString *error)
{
    Change change;
    return change.stageStored(itemId, set, error) && change.place(error);
}

bool copyPictures(qint32 fromItemId, qint32 toItemId, QString *error)
{
    Change change;
    return change.stageCopy(fromItemId, toItemId, error) && change.place(error);
}

bool deletePictures(qint32 itemId, QString *error)
{
    return home().deletePictures(itemId, error);
}

QString unusedFolder()
{
    return QDir(DataFolder::path()).filePath(FolderPictures::unusedFolderName());
}

void recover()
{
    // Clears any deferred mark, so settle() will not run recovery a second time.
    g_recoveryDueOn = nullptr;
    PictureHome::of(Database::dialect()).recover();
}

void recoverBeforeFirstUse()
{
    // Only one thread is kept; a later call from another thread replaces the mark.
    g_recoveryDueOn = QThread::currentThread();
}

void recoverIfDue()
{
    settle();
}

} // namespace PictureStore

bool EnsurePictureFolders(QString *error)
{
    // Always uses a folder home, whatever the dialect.
    return FolderPictures().prepare(error);
}
