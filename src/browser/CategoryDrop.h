#pragma once

#include <QString>

// What a drag may do on the category tree. The tree's drag events ask these; tests ask them
// directly.
namespace CategoryDrop
{

enum class Action {
    None,
    MoveCategory,  // a category node: it moves with its subtree, either button
    MoveItems,     // left button, entries of a category's list
    CopyItems,     // left button, entries of a template's list: copied, never taken off it
    AskMoveOrCopy, // right button, list entries: the Move Here / Copy Here / Cancel menu
};

// dragSource: DragSource::kCategoryTree or kList (anything else is not ours); targetIndex: the node
// under the pointer (0 none, 1 the root); targetInsideDragged: for a category drag, the target is
// the dragged node or lies below it.
bool accepts(const QString &dragSource, int targetIndex, bool targetInsideDragged);

// What an accepted drop does; dragButton 1 left, 2 right; listOwner is gstrListOwner.
Action dropAction(const QString &dragSource, int dragButton, const QString &listOwner);

// Move Here is offered only for a category's list: items on a template stay on it.
bool moveHereEnabled(const QString &listOwner);

} // namespace CategoryDrop
