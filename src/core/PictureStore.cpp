#include "PictureStore.h"

#include "DataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <cstdio>

namespace
{

QString pictureFile(const QString &folder, qint32 itemId)
{
    return QDir(folder).filePath(QString::number(itemId) + QStringLiteral(".tu"));
}

QImage readPicture(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Pictures are stored as BMP. Read as one, a picture is not first offered to every other
    // image format (which loads all their plugins on the first picture shown); any other kind
    // of file is still read by its content.
    if (file.peek(2) == "BM") {
        QImageReader bmp(&file, "BMP");
        bmp.setAutoDetectImageFormat(false);
        const QImage image = bmp.read();
        if (!image.isNull())
            return image;
        file.seek(0);
    }
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

QString besidePath(const QString &target)
{
    return target + QStringLiteral(".new");
}

bool removeIfPresent(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.exists() || file.remove())
        return true;
    if (error)
        *error = QStringLiteral("The picture file %1 could not be deleted: %2")
                     .arg(QDir::toNativeSeparators(path), file.errorString());
    return false;
}

// Writes the picture whole into a file beside the target, to be put in place later.
bool writeBeside(const QImage &image, const QString &target, QString *error)
{
    const QString path = besidePath(target);
    QFile file(path);
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && image.save(&file, "BMP");
    if (ok) {
        ok = file.flush() && file.error() == QFileDevice::NoError;
        file.close();
        ok = ok && file.error() == QFileDevice::NoError;
    }
    if (ok)
        return true;
    const QString why = file.errorString();
    file.close();
    QFile::remove(path);
    if (error)
        *error = QStringLiteral("The picture file %1 could not be written (%2), so the item keeps "
                                "its earlier pictures.")
                     .arg(QDir::toNativeSeparators(target), why);
    return false;
}

// Replaces the target by its written file: one rename, which on this system never leaves the
// target missing; where a rename cannot replace, the old file goes just before.
bool putInPlace(const QString &target, QString *error)
{
    const QString written = besidePath(target);
    if (std::rename(QFile::encodeName(written).constData(),
                    QFile::encodeName(target).constData()) == 0)
        return true;
    if (QFile::remove(target) && QFile::rename(written, target))
        return true;
    if (error)
        *error = QStringLiteral("The picture file %1 could not be put in place.")
                     .arg(QDir::toNativeSeparators(target));
    return false;
}

} // namespace

namespace PictureStore
{

QString largeFolder()
{
    return QDir(DataFolder::path()).filePath(QStringLiteral("bPicture"));
}

QString smallFolder()
{
    return QDir(DataFolder::path()).filePath(QStringLiteral("sPicture"));
}

QString largePath(qint32 itemId)
{
    return pictureFile(largeFolder(), itemId);
}

QString smallPath(qint32 itemId)
{
    return pictureFile(smallFolder(), itemId);
}

QImage readLarge(qint32 itemId)
{
    return readPicture(largePath(itemId));
}

QImage readSmall(qint32 itemId)
{
    return readPicture(smallPath(itemId));
}

QImage readFrom(const QString &folder, qint32 itemId)
{
    return readPicture(pictureFile(folder, itemId));
}

bool deletePictures(qint32 itemId, QString *error)
{
    const bool large = removeIfPresent(largePath(itemId), error);
    const bool small = removeIfPresent(smallPath(itemId), error);
    return large && small;
}

bool copyPictures(qint32 fromItemId, qint32 toItemId, QString *error)
{
    const QString folders[] = {largeFolder(), smallFolder()};
    for (const QString &folder : folders) {
        const QString target = pictureFile(folder, toItemId);
        const QString source = pictureFile(folder, fromItemId);
        bool ok = removeIfPresent(target, error);
        // QFile::copy writes a temporary file and renames it, so a target is whole or absent.
        if (ok && QFile::exists(source) && !QFile::copy(source, target)) {
            ok = false;
            if (error)
                *error =
                    QStringLiteral("The picture file %1 could not be copied to %2.")
                        .arg(QDir::toNativeSeparators(source), QDir::toNativeSeparators(target));
        }
        if (ok)
            continue;
        // The pair is whole or absent: a large picture without its small one would print but
        // never show in the list.
        QFile::remove(largePath(toItemId));
        return false;
    }
    return true;
}

bool writePictures(qint32 itemId, const QImage &large, const QImage &small, QString *error)
{
    const QString largeTarget = largePath(itemId);
    const QString smallTarget = smallPath(itemId);
    // Both new files are written whole before either old one is touched: a failed write (a full
    // disk, say) leaves the item with its old pair, and a crash before the renames leaves it too.
    if (!writeBeside(large, largeTarget, error))
        return false;
    if (!writeBeside(small, smallTarget, error)) {
        QFile::remove(besidePath(largeTarget));
        return false;
    }
    if (!putInPlace(largeTarget, error)) {
        QFile::remove(besidePath(largeTarget));
        QFile::remove(besidePath(smallTarget));
        return false;
    }
    // The two files live and die together: a large picture without its small one would show in
    // print-outs but not in the list.
    if (!putInPlace(smallTarget, error)) {
        QFile::remove(besidePath(smallTarget));
        QFile::remove(largeTarget);
        return false;
    }
    return true;
}

} // namespace PictureStore

bool EnsurePictureFolders(QString *error)
{
    for (const QString &folder : {PictureStore::largeFolder(), PictureStore::smallFolder()}) {
        if (QDir(folder).exists())
            continue;
        if (!QDir().mkpath(folder)) {
            if (error)
                *error = QStringLiteral("The picture folder %1 could not be created.")
                             .arg(QDir::toNativeSeparators(folder));
            return false;
        }
    }
    return true;
}
