#pragma once

#include <QPixmap>

// The template tree's pictures and the editor's sample pages, drawn in code like the program's
// other pictures.
namespace TemplateIcons
{

// 16 x 16: 1 the root, 2 a group, 3 the selected group, 4 a template, 5 the selected template.
QPixmap treeImage(int index);

// A miniature first page of print style 1 to 4 (small pictures, big pictures, captioned list,
// detail sheet), `side` pixels square; an empty square for any other style.
QPixmap stylePage(int style, int side);

} // namespace TemplateIcons
