#pragma once

#include "PictureHome.h"

#include <QByteArray>
#include <QImage>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

#include <memory>

// The picture store: each item's set of pictures, kept in the home of the open catalogue
// (PictureHome): in a team catalogue one row of its picture table, written in the same
// transaction as the item's row, so that every desk sees the same pictures and a set is whole or
// absent by construction; beside a catalogue file one file per folder,
// named after the item id with ".tu": bPicture holds the large framed thumbnail, sPicture the
// 64-pixel one, both BMP, and pPicture the print copy, the photo itself at print resolution
// (JPEG or PNG), which only paper and PDF use. An item may lack the print copy (older catalogues,
// imports of thumbnails alone); it never has one without its thumbnails.
//
// A set is whole or absent after any crash. A change writes the new files completely under
// temporary names ("staged") while the catalogue change that needs them is still open, and puts
// them in place only once it has committed; a delete first moves the files aside. At every start
// recover() finishes or undoes what a crash left, by whether the item's row is there as the
// change left it, and moves files that belong to no item out of the way.
namespace PictureStore
{

// One item's pictures as they are written together.
struct PictureSet {
    QImage large;     // the large framed thumbnail
    QImage small;     // the 64-pixel one
    QByteArray print; // the print copy as an encoded file; empty: the set has none
};

QString largeFolder();
QString smallFolder();
QString printFolder();
// Every folder of a set, in the order its files are staged and put in place; whatever copies,
// backs up or checks the store takes the folders from here. The last file staged (the small
// thumbnail) seals the set: a set whose last file is staged is complete.
QStringList setFolders();
// Their names inside a data folder, in the same order.
QStringList setFolderNames();
// The files of a catalogue file's set (the folder home).
QString largePath(qint32 itemId);
QString smallPath(qint32 itemId);
QString printPath(qint32 itemId);

// The item's stored picture, read by its content; a null image when it has none or it is not a
// readable picture.
QImage readLarge(qint32 itemId);
QImage readSmall(qint32 itemId);
// A picture file of a set folder named in full, read by its content.
QImage readFrom(const QString &folder, qint32 itemId);
// The item's print copy, reduced while read to fit `atMost` when larger; *stored receives the
// size it is stored at. A null image when it has none.
QImage readPrintCopy(qint32 itemId, const QSize &atMost, QSize *stored);
// The set's stored bytes (empty where it has none), as a catalogue is copied.
bool readStored(qint32 itemId, StoredPictures *set, QString *error = nullptr);
// The home of the open catalogue kept as it is now, for a reader that outlives a change of
// catalogue.
std::shared_ptr<const PictureHome> pinnedHome();

// The names a file of a set has beside its place while a change is under way. They carry the id
// of the process making the change, so that a start never touches the work of a running KELSAR.
enum class Pending {
    Staged,   // written whole, waiting to be put in place
    Writing,  // being written
    SetAside, // moved out of its place by a delete that has not committed yet
};
// processId 0: this process. A staged file also carries the stamp of its item's row as the
// change leaves it (rowStamp), by which a start tells a change that committed from one that
// did not, an edit of a stored item included.
QString pendingPath(const QString &path, Pending pending, qint64 processId = 0,
                    const QString &stamp = QString());
// A short fingerprint of the item's row as this connection sees it (inside an open change: as
// the change leaves it).
QString rowStamp(qint32 itemId);

// New picture sets for several items, as part of one catalogue change: stage each set while the
// change is open, commit it, then place(). A Change dropped without place() (its catalogue
// change failed) removes what it staged. In a team catalogue staging writes the picture row in
// the open transaction, and placing has nothing left to do.
class Change
{
public:
    Change();
    ~Change();
    Change(const Change &) = delete;
    Change &operator=(const Change &) = delete;

    // The item's new set, from drawn pictures. False with *error when a file cannot be written;
    // nothing of this item's set is left staged then. A set without a print copy removes the
    // item's earlier one, so that its files never show two different pictures.
    bool stage(qint32 itemId, const PictureSet &set, QString *error = nullptr);
    bool stage(qint32 itemId, const QImage &large, const QImage &small, QString *error = nullptr)
    {
        return stage(itemId, PictureSet{large, small, {}}, error);
    }
    // The item's new set is a copy of another item's: its files, or none where it has none.
    bool stageCopy(qint32 fromItemId, qint32 toItemId, QString *error = nullptr);
    // The item's new set as stored bytes (an empty set: none).
    bool stageStored(qint32 itemId, const StoredPictures &set, QString *error = nullptr);
    // Puts every staged set in place. A set that cannot be is left staged, and the next start
    // finishes it; the first failure is reported.
    bool place(QString *error = nullptr);

private:
    PictureHome *m_home;
    QVector<QPair<qint32, QString>> m_staged; // item, what its home found it by
};

// Moves a set out of its place before its item's row is deleted, and back if the row stays.
// False with *error when a file cannot be moved; whatever had moved is back in place then. (A
// picture row goes with its item's row by itself.)
bool setAside(qint32 itemId, QString *error);
void putBack(qint32 itemId);
// Deletes the set-aside files once the row is gone; one that resists is removed at the next start.
void dropSetAside(qint32 itemId);

// For an item whose row is already stored: a new set, staged and put in place at once.
bool writePictures(qint32 itemId, const PictureSet &set, QString *error = nullptr);
inline bool writePictures(qint32 itemId, const QImage &large, const QImage &small,
                          QString *error = nullptr)
{
    return writePictures(itemId, PictureSet{large, small, {}}, error);
}
bool writeStored(qint32 itemId, const StoredPictures &set, QString *error = nullptr);
// The target's set becomes a copy of the source's (none where the source has none).
bool copyPictures(qint32 fromItemId, qint32 toItemId, QString *error = nullptr);
// Deletes whichever of the item's files exist.
bool deletePictures(qint32 itemId, QString *error = nullptr);

// The folder in the data folder where pictures that belong to no item are moved to.
QString unusedFolder();

// At start, once the catalogue is open and before this process changes any picture: one reading
// of the item ids and one listing of each folder. A staged set is put in place when it is
// complete and its item's row is there as the change left it, and removed otherwise; a set-aside
// set goes back when the row exists and is deleted otherwise; a picture file of no item is moved to
// a dated folder under unusedFolder(). Files of a change that a running KELSAR is making are left
// alone, and nothing is touched when the ids cannot be read.
void recover();
// Has recover() run on this thread just before the store is next used here (a read, a change, a
// path to its folders), or when recoverIfDue() is called, whichever comes first.
void recoverBeforeFirstUse();
void recoverIfDue();

} // namespace PictureStore

// Creates the picture folders of the data folder where they are missing; existing folders are
// left as they are.
bool EnsurePictureFolders(QString *error = nullptr);
