#include "TemplateDrop.h"

#include "core/Globals.h"

namespace TemplateDrop
{

bool isValidTarget(const QString &dragSource, const QString &nodeKey)
{
    if (dragSource == QLatin1String("TemplateView"))
        return nodeKey.startsWith(QLatin1Char('S'));
    if (dragSource == QLatin1String("ListView"))
        return nodeKey.startsWith(QLatin1Char('T'));
    return false;
}

ListDrop listDrop(int dragButton, const QString &listOwner)
{
    if (dragButton == 2)
        return ListDrop::Ask;
    return listOwner == mMain::kOwnerTemplate ? ListDrop::MoveToTemplate : ListDrop::CopyToTemplate;
}

bool moveHereEnabled(const QString &listOwner)
{
    return listOwner != mMain::kOwnerCategory;
}

qint32 keyId(const QString &key)
{
    return key.mid(1).toInt();
}

} // namespace TemplateDrop
