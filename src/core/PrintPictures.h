#pragma once

#include "PictureStore.h"
#include "Progress.h"
#include "Thumbnail.h"

#include <QString>
#include <QStringList>

// Print copies made later for items whose photo lies in a folder under the item's code: each
// found item gets a new picture set from that photo (both thumbnails and the print copy), so the
// three always show one picture. Every item's set is written whole or not at all; items without a
// photo keep what they have.
namespace PrintPictures
{

struct Options {
    int largeSide = 306; // the large thumbnail's canvas, as the item editor draws it
    Thumbnail::Colours smallColours;
    Thumbnail::Colours largeColours;

    // The desktop's colours, or the usual ones without a window.
    static Options defaults();
};

struct Summary {
    int items = 0;          // items looked at
    int made = 0;           // items given a new set
    int withoutPhoto = 0;   // items whose code found no photo (or that have no code)
    QStringList unreadable; // "CODE: file" for photos that are no readable picture
    QString failure;        // a set that could not be written: the work stopped there
    bool cancelled = false;

    bool ok() const { return failure.isEmpty(); }
    // One sentence for a message box or the command line.
    QString text() const;
};

// The picture set the item forms make of one photo file: both thumbnails and the print copy.
// False when the file is no readable picture.
bool setOfPhoto(const QString &path, const Options &options, PictureStore::PictureSet *set);

// Goes through every item of the open catalogue. `progress` is told each item; false stops after
// the item in hand (the sets made so far stay). A folder that cannot be read is a failure.
Summary make(const QString &folder, const Options &options, const Progress &progress = {});

} // namespace PrintPictures
