#pragma once

#include <QIcon>
#include <QPixmap>

// The program's own pictures, drawn in code so that they look the same on every platform and
// need no resource files.
namespace Icons
{

// ImageList1, 16 x 16: 1 the root category, 2 a category, 3 the selected category. The template
// tree adds its own pictures after these.
QPixmap treeImage(int index);

// ilFixSmallPicture, 64 x 64: picture 2 stands in for an item without a small picture file.
QPixmap fixSmallPicture(int index);

// ilImageList, 32 x 32 drag pictures: 1 may drop here, 2 may not.
QPixmap dragImage(int index);

QPixmap splashLogo();           // top left of the splash window
QPixmap aboutBanner(int width); // across the top of the about box

} // namespace Icons
