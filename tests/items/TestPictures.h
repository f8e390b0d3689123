#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

// A two-frame GIF, 4 x 4: blue with a transparent top left pixel, then all green. Qt reads GIF
// but cannot write it, so the bytes are kept here.
inline bool writeTwoFrameGif(const QString &path)
{
    static const char hex[] =
        "47494638396104000400f000000000ff00000021f904050000010021ff0b4e45545343415045322e3003010000"
        "002c00000000040004000002040c8ea9050021f90404000000002c00000000040004008000ff00000000020484"
        "8f0905003b";
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray::fromHex(hex)) > 0;
}

// `image` as a JPEG file whose EXIF block says how the camera was held (1 upright, 6 to be
// turned a quarter clockwise, as a phone held upright writes it).
inline bool writeCameraJpeg(const QString &path, const QImage &image, quint16 orientation = 1)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "JPG", 90))
        return false;
    // APP1 "Exif": a big-endian TIFF header and one IFD entry, tag 0x0112 (SHORT).
    QByteArray exif = QByteArray::fromHex("ffe10022457869660000"
                                          "4d4d002a00000008"
                                          "0001011200030000000100000000"
                                          "00000000");
    exif[28] = char(orientation >> 8);
    exif[29] = char(orientation & 0xff);
    jpeg.insert(2, exif);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(jpeg) == jpeg.size();
}
