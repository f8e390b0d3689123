#pragma once

#include <QString>
#include <QtGlobal>

class QImage;

// The two picture folders beside the catalogue: bPicture holds each item's large framed
// thumbnail, sPicture its 64-pixel one, both as BMP files named after the item id with ".tu".
namespace PictureStore
{

QString largeFolder();
QString smallFolder();
QString largePath(qint32 itemId);
QString smallPath(qint32 itemId);

// The item's stored picture, read by its content; a null image when the file is missing or is
// not a readable picture.
QImage readLarge(qint32 itemId);
QImage readSmall(qint32 itemId);
// The same from a picture folder named in full (largeFolder() or smallFolder() as they were).
QImage readFrom(const QString &folder, qint32 itemId);

// Deletes whichever of the item's two files exist.
bool deletePictures(qint32 itemId, QString *error = nullptr);

// For each folder: drop the target's file, then copy the source's file if there is one.
bool copyPictures(qint32 fromItemId, qint32 toItemId, QString *error = nullptr);

// Replaces the item's pair: both new files are written whole beside their targets first, and
// only then renamed into place, so that a failure leaves the old pair as it was and no
// half-written picture is ever left behind.
bool writePictures(qint32 itemId, const QImage &large, const QImage &small,
                   QString *error = nullptr);

} // namespace PictureStore

// Creates bPicture and sPicture where they are missing; existing folders are left as they are.
bool EnsurePictureFolders(QString *error = nullptr);
