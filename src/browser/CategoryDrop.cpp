/*
 * Decides what a drag over the category tree may do: accepts checks the node under the pointer,
 * dropAction picks a drop's effect from source, button and list owner, and moveHereEnabled sets
 * the right-button menu's Move Here entry.
 */
#include "CategoryDrop.h"

#include "core/Globals.h"
#include "ui/DragState.h"

namespace CategoryDrop
{

bool accepts(const QString &dragSource, int targetIndex, bool targetInsideDragged)
{
    // Index 0 means no node is under the pointer, so nothing is accepted.
    if (targetIndex <= 0)
        return false;
    if (dragSource == DragSource::kCategoryTree)
        return !targetInsideDragged; // the root and the node's own parent are fine
    if (dragSource == DragSource::kList)
        return targetIndex != 1; // items are never filed under the root
    return false;
}

Action dropAction(const QString &dragSource, int dragButton, const QString &listOwner)
{
    if (dragSource == DragSource::kCategoryTree)
        return Action::MoveCategory;
    if (dragSource != DragSource::kList)
        return Action::None;
    if (dragButton == 2)
        return Action::AskMoveOrCopy;
    return listOwner == mMain::kOwnerTemplate ? Action::CopyItems : Action::MoveItems;
}

bool moveHereEnabled(const QString &listOwner)
{
    return listOwner != mMain::kOwnerTemplate;
}

} // namespace CategoryDrop
