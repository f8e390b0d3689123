#pragma once

#include <QString>
#include <QtGlobal>

// Moves an item's picture set out of its place before the item's row is deleted, so that the
// row and its pictures go together: if the row stays, the pictures are put back; once the row is
// gone they are dropped. A move is all that can fail, and it fails before the row is touched.
// After a crash in between, the next start puts the set back or drops it by whether the row is
// there (PictureStore::recover).
class PictureSetAside
{
public:
    explicit PictureSetAside(qint32 itemId) : m_itemId(itemId) {}
    ~PictureSetAside(); // puts the pictures back unless drop() was called
    PictureSetAside(const PictureSetAside &) = delete;
    PictureSetAside &operator=(const PictureSetAside &) = delete;

    // False with *error when a file could not be moved; whatever moved is back in place then.
    bool setAside(QString *error);
    void putBack();
    // Deletes the moved files.
    void drop();

private:
    qint32 m_itemId;
    bool m_aside = false;
};
