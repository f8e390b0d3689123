/*
 * Works out which Edit entries to offer: editing follows whether the list has entries, and pasting
 * follows the clipboard's sort and which tree's key is examined.
 */
#include "EditMenuRules.h"

#include "core/Globals.h"

EditMenuState editMenuState(bool listHasEntries, const QString &clipboardSort,
                            const QString &listOwner, const QString &categoryKey,
                            const QString &templateKey)
{
    EditMenuState state;
    state.edit = listHasEntries;
    const bool templateList = listOwner == mMain::kOwnerTemplate;
    const QString *examined = nullptr;
    if (clipboardSort == QLatin1String("file"))
        examined = templateList ? &templateKey : &categoryKey;
    else if (clipboardSort == QLatin1String("template") && templateList)
        examined = &templateKey;
    // Pasting needs a key longer than one character.
    state.paste = examined && examined->size() > 1;
    return state;
}
