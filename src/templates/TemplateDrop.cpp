/*
 * Decides drops on the template tree from plain values only: the drag source, the first letter of
 * the node key, the drag button and the list owner. No widget state is read here.
 */
#include "TemplateDrop.h"

#include "core/Globals.h"
#include "ui/DragState.h"

namespace TemplateDrop
{

bool isValidTarget(const QString &dragSource, const QString &nodeKey)
{
    // The root's "" and the null key for no node start with neither letter, so they are never
    // targets.
    if (dragSource == DragSource::kTemplateTree)
        return nodeKey.startsWith(QLatin1Char('S'));
    if (dragSource == DragSource::kList)
        return nodeKey.startsWith(QLatin1Char('T'));
    return false;
}

ListDrop listDrop(int dragButton, const QString &listOwner)
{
    // Button 2 asks the user. Any other value is decided by the list's owner alone.
    if (dragButton == 2)
        return ListDrop::Ask;
    return listOwner == mMain::kOwnerTemplate ? ListDrop::MoveToTemplate : ListDrop::CopyToTemplate;
}

bool moveHereEnabled(const QString &listOwner)
{
    return listOwner != mMain::kOwnerCategory;
}

} // namespace TemplateDrop
