#pragma once

#include <QByteArray>
#include <QFile>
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
