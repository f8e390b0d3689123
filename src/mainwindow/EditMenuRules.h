#pragma once

#include <QString>

// Which edit entries (of the Edit menu and of the list's pop-up menu) are offered.
struct EditMenuState {
    bool edit = false; // Cut, Copy, Delete, Select all
    bool paste = false;

    bool operator==(const EditMenuState &o) const { return edit == o.edit && paste == o.paste; }
};

// listHasEntries: whether the list shows any entry; clipboardSort: "file", "template" or ""
// (GetClipboardSort); listOwner: gstrListOwner; categoryKey / templateKey: the key of the node each
// tree has listed. Entries taken from a category may be pasted into a category or a template,
// entries taken from a template only into a template, and only when the list shows a node with a
// key (not a root) of the tree that owns it.
EditMenuState editMenuState(bool listHasEntries, const QString &clipboardSort,
                            const QString &listOwner, const QString &categoryKey,
                            const QString &templateKey);
