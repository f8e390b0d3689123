/*
 * Runs the shared item save and brings the form up to date with its outcome: a missing name stops
 * with a warning, and unless the row changed elsewhere, the stored dates go into the date labels.
 */
#include "ItemSave.h"

#include "ItemFields.h"
#include "PictureArea.h"
#include "core/Clock.h"
#include "ui/Prompts.h"

#include <QCoreApplication>

ItemStore::SaveResult saveItemForm(QWidget *form, ItemFields *fields, const PictureArea *picture,
                                   qint32 itemId)
{
    const std::optional<ItemStore::PicturePair> pictures = picture->chosenPictures();
    const ItemStore::SaveResult result =
        ItemStore::saveItem(itemId, fields->values(), pictures ? &*pictures : nullptr,
                            Clock::todayText(), fields->version());
    if (result.nameMissing) {
        Prompts::warning(form, QCoreApplication::translate("ItemSave", "Please enter item name!"));
        return result;
    }
    if (!result.changedElsewhere)
        fields->setDates(result.createDate, result.modifyDate);
    return result;
}
