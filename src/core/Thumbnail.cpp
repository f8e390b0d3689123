#include "Thumbnail.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <cmath>

namespace Thumbnail
{

QRect placement(const QSize &source, int nominal)
{
    const int sw = source.width();
    const int sh = source.height();
    if (sw <= 0 || sh <= 0)
        return {};
    const int box = nominal - 2; // one pixel of frame on each side
    // Single precision as the stored pictures have always been scaled; nearbyint rounds a half
    // to the even neighbour.
    float r = 1.0f;
    if (box < sw || box < sh)
        r = sw > sh ? float(box) / float(sw) : float(box) / float(sh);
    const int dw = int(std::nearbyint(double(sw) * double(r)));
    const int dh = int(std::nearbyint(double(sh) * double(r)));
    const int x = int(std::floor((nominal - dw) / 2.0));
    const int y = int(std::floor((nominal - dh) / 2.0));
    return QRect(x, y, dw, dh);
}

QImage loadPhoto(const QString &path, bool *fewColours)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    // A phone camera's photo says in its file which way up it was taken.
    reader.setAutoTransform(true);
    // Only thumbnails and a print copy are made of it: a camera's photo of tens of megapixels is
    // decoded straight at a few times the thumbnail's size (JPEG readers scale while decoding),
    // which is fast, takes little memory and stays within the reader's allocation limit.
    const QSize stored = reader.size();
    if (stored.width() > kDecodeSide || stored.height() > kDecodeSide)
        reader.setScaledSize(stored.scaled(kDecodeSide, kDecodeSide, Qt::KeepAspectRatio));
    const QImage::Format format = reader.imageFormat();
    const QImage picture = reader.read();
    if (fewColours)
        *fewColours =
            format == QImage::Format_Indexed8 || format == QImage::Format_Mono ||
            format == QImage::Format_MonoLSB || picture.format() == QImage::Format_Indexed8 ||
            picture.format() == QImage::Format_Mono || picture.format() == QImage::Format_MonoLSB;
    return picture;
}

QImage flatten(const QImage &photo, const QColor &behind)
{
    if (photo.isNull())
        return {};
    QImage flat(photo.size(), QImage::Format_RGB32);
    flat.fill(behind);
    QPainter painter(&flat);
    painter.drawImage(0, 0, photo);
    return flat;
}

QImage load(const QString &path, const QColor &behind)
{
    return flatten(loadPhoto(path), behind);
}

QByteArray printCopy(const QImage &photo, bool fewColours)
{
    if (photo.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const bool ok = fewColours || photo.hasAlphaChannel()
                        ? photo.save(&buffer, "PNG")
                        : photo.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", 90);
    return ok ? bytes : QByteArray();
}

} // namespace Thumbnail

QImage mDrawThumbnail(const QImage &source, bool small, int canvasSide,
                      const Thumbnail::Colours &colours)
{
    const int n = small ? Thumbnail::kSmallNominal : Thumbnail::kLargeNominal;
    QImage canvas(qMax(canvasSide, n), qMax(canvasSide, n), QImage::Format_RGB32);
    canvas.fill(colours.background);

    const QRect target = Thumbnail::placement(source.size(), n);
    QPainter painter(&canvas);
    if (!target.isEmpty()) {
        // Qt's smooth reduction averages the source pixels each target pixel covers.
        const QImage drawn =
            target.size() == source.size()
                ? source
                : source.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        painter.drawImage(target.topLeft(), drawn);
    }

    // Exact pixels, no antialiasing: a raised one-pixel frame around the N x N area.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(colours.buttonFace);
    painter.drawLine(0, 0, n - 1, 0);
    painter.drawLine(0, 0, 0, n - 1);
    painter.setPen(colours.workspace);
    painter.drawLine(1, n - 1, n - 1, n - 1);
    painter.drawLine(n - 1, 1, n - 1, n - 1);
    painter.end();
    return canvas;
}
