#pragma once

#include <QIcon>

// The pictures of the item record form's tool bar, drawn in code: 1 first, 2 previous, 3 next,
// 4 last, 5 add, 6 save, 7 cancel, 8 update, 9 delete, 10 show all, 11 exit.
namespace RecordToolIcons
{
QIcon icon(int index);
}
