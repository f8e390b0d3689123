#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>

// The framed thumbnails that become an item's two picture files. Pure drawing on QImage: the
// desktop colours come in from the caller, so the result is the same with or without a window.
namespace Thumbnail
{

inline constexpr int kLargeNominal = 302;
inline constexpr int kSmallNominal = 64;
// Pictures larger than this on either side are read reduced to it: enough for a smooth
// reduction to the large thumbnail, and the side the print copy fits in (about 300 dots an inch
// where the large thumbnail is printed).
inline constexpr int kDecodeSide = 4 * kLargeNominal;

struct Colours {
    QColor background; // what the canvas shows where nothing is drawn
    QColor buttonFace; // frame: top and left edges
    QColor workspace;  // frame: bottom and right edges, from their second pixel on
};

// Where a picture of `source` pixels lands inside an N x N thumbnail: reduced (never enlarged)
// to fit (N - 2) x (N - 2), sizes rounded half to even, centred with the position rounded down.
QRect placement(const QSize &source, int nominal);

// Reads a picture by its content whatever its name says (a GIF gives its first frame), turned
// the way its file says it was taken and reduced to kDecodeSide when larger, and lays
// transparent pixels on `behind`. A null image when the file is not a readable picture.
QImage load(const QString &path, const QColor &behind);

// The same picture before transparency is laid on anything: what both thumbnails and the print
// copy are made from. *fewColours tells a file of a palette (GIF, palette BMP or PNG).
QImage loadPhoto(const QString &path, bool *fewColours = nullptr);
// The photo with transparent pixels laid on `behind`.
QImage flatten(const QImage &photo, const QColor &behind);
// The print copy of a photo from loadPhoto() as a file's bytes: JPEG of good quality, or PNG
// where the photo has transparency or few colours (which JPEG blurs). Empty when it cannot be
// encoded.
QByteArray printCopy(const QImage &photo, bool fewColours);

} // namespace Thumbnail

// The thumbnail of `source` on a canvas of canvasSide x canvasSide pixels: the top left N x N
// pixels (N = 64 when small, else 302) hold the framed picture, any strip beyond keeps the
// background colour.
QImage mDrawThumbnail(const QImage &source, bool small, int canvasSide,
                      const Thumbnail::Colours &colours);
