#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

class ProgressSteps;

// Moves items' picture sets out of their place before the items' rows are deleted, so that the
// rows and their pictures go together: if the rows stay, the pictures are put back; once the rows
// are gone they are dropped. A move is all that can fail, and it fails before the row is touched.
// After a crash in between, the next start puts each set back or drops it by whether its row is
// there (PictureStore::recover).
class PictureSetAside
{
public:
    PictureSetAside() = default;
    ~PictureSetAside(); // puts the pictures back unless drop() was called
    PictureSetAside(const PictureSetAside &) = delete;
    PictureSetAside &operator=(const PictureSetAside &) = delete;

    // False with *error when a file could not be moved; whatever of this item's set moved is back
    // in place then, and the sets moved before stay aside until putBack() or drop().
    bool setAside(qint32 itemId, QString *error);
    void putBack();
    // Deletes the moved files; each set is one step after the commit.
    void drop(ProgressSteps *steps = nullptr);

private:
    QVector<qint32> m_aside;
};
