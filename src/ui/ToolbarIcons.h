#pragma once

#include <QIcon>

// The main tool bar's pictures, drawn in code in one style (24 x 24, dark outline, flat fill)
// so that they look alike on every platform.
namespace ToolbarIcons
{

QIcon clients();      // two people
QIcon items();        // a carton
QIcon addTemplate();  // a sheet with a plus
QIcon printPreview(); // a sheet under a magnifier
QIcon showAll();      // four thumbnails
QIcon help();         // a question mark
QIcon exit();         // a door with an arrow
// The chevrons of a tool bar too narrow for its buttons, pointing where the rest goes.
QIcon overflow(Qt::ArrowType direction);

} // namespace ToolbarIcons
