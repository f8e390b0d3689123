#include "PictureHome.h"

#include "FolderPictures.h"
#include "SqlDialect.h"
#include "TablePictures.h"

#include <QBuffer>
#include <QImageReader>

PictureHome &PictureHome::of(const SqlDialect &dialect)
{
    static FolderPictures folders;
    static TablePictures table;
    if (dialect.isServer())
        return table;
    return folders;
}

std::shared_ptr<const PictureHome> PictureHome::pinned(const SqlDialect &dialect)
{
    if (dialect.isServer())
        return std::make_shared<TablePictures>();
    return std::make_shared<FolderPictures>(FolderPictures::currentDataFolder());
}

namespace PictureCoding
{

QByteArray encodeThumbnail(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "BMP"))
        return {};
    return bytes;
}

QImage decode(QIODevice *device)
{
    // Pictures are stored as BMP. Read as one, a picture is not first offered to every other
    // image format (which loads all their plugins on the first picture shown); any other kind
    // of file is still read by its content.
    if (device->peek(2) == "BM") {
        QImageReader bmp(device, "BMP");
        bmp.setAutoDetectImageFormat(false);
        const QImage image = bmp.read();
        if (!image.isNull())
            return image;
        device->seek(0);
    }
    QImageReader reader(device);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

QImage decode(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return decode(&buffer);
}

QImage decodeReduced(QIODevice *device, const QSize &atMost, QSize *stored)
{
    QImageReader reader(device);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (stored)
        *stored = size;
    if (!size.isValid())
        return {};
    // A JPEG reader reduces while it decodes, which is far quicker than reading it whole.
    if (size.width() > atMost.width() || size.height() > atMost.height())
        reader.setScaledSize(size.scaled(atMost, Qt::KeepAspectRatio));
    return reader.read();
}

QImage decodeReduced(const QByteArray &bytes, const QSize &atMost, QSize *stored)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return decodeReduced(&buffer, atMost, stored);
}

} // namespace PictureCoding
