/*
 * Keeps the items whose sets PictureStore has moved aside, so that putBack() or drop() acts on
 * exactly those items and the destructor puts back any that were not dropped.
 */
#include "PictureSetAside.h"

#include "PictureStore.h"
#include "Progress.h"

PictureSetAside::~PictureSetAside()
{
    putBack();
}

bool PictureSetAside::setAside(qint32 itemId, QString *error)
{
    if (!PictureStore::setAside(itemId, error))
        return false;
    // Recorded only after the move succeeded, so a failed item is never put back twice.
    m_aside.append(itemId);
    return true;
}

void PictureSetAside::putBack()
{
    for (const qint32 id : qAsConst(m_aside))
        PictureStore::putBack(id);
    m_aside.clear();
}

void PictureSetAside::drop(ProgressSteps *steps)
{
    for (const qint32 id : qAsConst(m_aside)) {
        if (steps)
            steps->nextAfterCommit();
        PictureStore::dropSetAside(id);
    }
    m_aside.clear();
}
