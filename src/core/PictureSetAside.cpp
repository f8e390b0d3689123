#include "PictureSetAside.h"

#include "PictureStore.h"

#include <QDir>
#include <QFile>

PictureSetAside::~PictureSetAside()
{
    putBack();
}

bool PictureSetAside::setAside(QString *error)
{
    for (const QString &path :
         {PictureStore::largePath(m_itemId), PictureStore::smallPath(m_itemId)}) {
        if (!QFile::exists(path))
            continue;
        const QString aside = path + QStringLiteral(".deleting");
        QFile::remove(aside); // left over from an earlier run
        QFile file(path);
        if (!file.rename(aside)) {
            if (error)
                *error = QStringLiteral("The picture file %1 could not be deleted: %2")
                             .arg(QDir::toNativeSeparators(path), file.errorString());
            putBack();
            return false;
        }
        m_moved.append({path, aside});
    }
    return true;
}

void PictureSetAside::putBack()
{
    for (const auto &moved : qAsConst(m_moved))
        QFile::rename(moved.second, moved.first);
    m_moved.clear();
}

void PictureSetAside::drop()
{
    for (const auto &moved : qAsConst(m_moved))
        QFile::remove(moved.second);
    m_moved.clear();
}
