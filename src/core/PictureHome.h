#pragma once

#include <QByteArray>
#include <QImage>
#include <QSet>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <memory>

class SqlDialect;

// One item's picture set as it is stored: the encoded files, each empty where the set has none
// of its kind. The thumbnails are BMP, the print copy whatever file it was made as.
struct StoredPictures {
    QByteArray print;
    QByteArray large;
    QByteArray small;

    bool isEmpty() const { return print.isEmpty() && large.isEmpty() && small.isEmpty(); }
    bool operator==(const StoredPictures &o) const
    {
        return print == o.print && large == o.large && small == o.small;
    }
};

// Where a catalogue keeps its pictures: the folders beside a catalogue file (FolderPictures), or
// the picture table of a team catalogue (TablePictures), so that every desk sees the same ones.
// The home goes with the catalogue's dialect; callers go through PictureStore and never ask
// which home it is.
//
// A change writes a set in two steps around the catalogue change that needs it: stage() while
// that change is open, place() once it has committed; discard() when it did not.
class PictureHome
{
public:
    virtual ~PictureHome() = default;

    // The home of the open catalogue, chosen by its dialect.
    static PictureHome &of(const SqlDialect &dialect);
    // The same, kept as it is now for a reader that outlives a change of catalogue (a print run
    // goes on drawing from the catalogue it was read from).
    static std::shared_ptr<const PictureHome> pinned(const SqlDialect &dialect);

    // Null images where the set has no such picture, or it cannot be read as one.
    virtual QImage readLarge(qint32 itemId) const = 0;
    virtual QImage readSmall(qint32 itemId) const = 0;
    // The print copy, reduced while read to fit `atMost` when larger; *stored its stored size.
    virtual QImage readPrintCopy(qint32 itemId, const QSize &atMost, QSize *stored) const = 0;
    // The items that have a print copy, found in one go, so that a run of many items asks only
    // those for theirs. False when the home cannot tell now; each item is then asked alone.
    virtual bool listPrintCopies(QSet<qint32> *items) const = 0;
    // The set's stored bytes; an empty set when it has none. False with *error when it cannot be
    // read.
    virtual bool readStored(qint32 itemId, StoredPictures *set, QString *error) const = 0;

    // `*token` is what place() and discard() need to find the staged set again.
    virtual bool stage(qint32 itemId, const StoredPictures &set, QString *token,
                       QString *error) = 0;
    virtual bool place(qint32 itemId, const QString &token, QString *error) = 0;
    virtual void discard(qint32 itemId, const QString &token) = 0;

    // Around a delete of the item's row: out of the way before, back if the row stays, gone once
    // the row is.
    virtual bool setAside(qint32 itemId, QString *error) = 0;
    virtual void putBack(qint32 itemId) = 0;
    virtual void dropSetAside(qint32 itemId) = 0;
    virtual bool deletePictures(qint32 itemId, QString *error) = 0;

    // Writes a set straight into a home that no catalogue uses yet, one being filled whole (in a
    // picture table: inside the transaction that fills it). An empty set writes nothing.
    virtual bool fill(qint32 itemId, const StoredPictures &set, QString *error) = 0;

    // Made ready when the catalogue opens; what a crash left is finished or undone.
    virtual bool prepare(QString *error) = 0;
    virtual void recover() = 0;
};

class QIODevice;

namespace PictureCoding
{
// A thumbnail as its stored file; empty when the image cannot be encoded.
QByteArray encodeThumbnail(const QImage &image);
// A stored picture read by its content; a null image when it is no readable picture.
QImage decode(QIODevice *device);
QImage decode(const QByteArray &bytes);
// A print copy reduced while read to fit `atMost`; *stored receives its stored size.
QImage decodeReduced(QIODevice *device, const QSize &atMost, QSize *stored);
QImage decodeReduced(const QByteArray &bytes, const QSize &atMost, QSize *stored);
} // namespace PictureCoding
