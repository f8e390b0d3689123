#include "PictureStore.h"

#include "DataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>

namespace
{

QString pictureFile(const QString &folder, qint32 itemId)
{
    return QDir(folder).filePath(QString::number(itemId) + QStringLiteral(".tu"));
}

QImage readPicture(const QString &path)
{
    if (!QFileInfo::exists(path))
        return {};
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.read();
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

bool saveBitmap(const QImage &image, const QString &path, QString *error)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && image.save(&file, "BMP") && file.commit())
        return true;
    if (error)
        *error = QStringLiteral("The picture file %1 could not be written: %2")
                     .arg(QDir::toNativeSeparators(path), file.errorString());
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
    if (!deletePictures(itemId, error) || !saveBitmap(large, largePath(itemId), error))
        return false;
    if (saveBitmap(small, smallPath(itemId), error))
        return true;
    // The two files live and die together: a large picture without its small one would show in
    // print-outs but not in the list.
    QFile::remove(largePath(itemId));
    return false;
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
