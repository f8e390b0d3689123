#pragma once

#include <QString>

// What a drop on the template tree may do, decided from the drag's source, the button that
// began it, the list's owner and the key of the node under the pointer ("" for the root, a null
// string for no node). The tree's drag events ask these; so do the tests.
namespace TemplateDrop
{

// A dragged template may land on a group node ("S..."), dragged list entries on a template node
// ("T..."); nothing else is a target, and a dragged category is never taken.
bool isValidTarget(const QString &dragSource, const QString &nodeKey);

enum class ListDrop {
    Ask,            // right button: the Move Here / Copy Here / Cancel menu
    MoveToTemplate, // left button, the list shows a template: its entries move to the target
    CopyToTemplate, // left button, the list shows a category: the items are placed on the target
};
ListDrop listDrop(int dragButton, const QString &listOwner);

// "移动到这儿.." moves entries off the template the list shows, so a category list cannot offer it.
bool moveHereEnabled(const QString &listOwner);

} // namespace TemplateDrop
