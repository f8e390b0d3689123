#pragma once

#include "core/ItemStore.h"

class ItemFields;
class PictureArea;
class QWidget;

// The save of both item forms: what their boxes and picture area hold, through the one items-level
// save. Shows "Please enter item name!" when the name is empty and the stored dates afterwards;
// showing a failure is left to the form, which knows what it must undo.
ItemStore::SaveResult saveItemForm(QWidget *form, ItemFields *fields, const PictureArea *picture,
                                   qint32 itemId);
