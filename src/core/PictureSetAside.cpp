#include "PictureSetAside.h"

#include "PictureStore.h"

PictureSetAside::~PictureSetAside()
{
    putBack();
}

bool PictureSetAside::setAside(QString *error)
{
    m_aside = PictureStore::setAside(m_itemId, error);
    return m_aside;
}

void PictureSetAside::putBack()
{
    if (m_aside)
        PictureStore::putBack(m_itemId);
    m_aside = false;
}

void PictureSetAside::drop()
{
    if (m_aside)
        PictureStore::dropSetAside(m_itemId);
    m_aside = false;
}
