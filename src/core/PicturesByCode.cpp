/*
 * Lists a folder's readable files once, keyed by lower-cased name, and answers each lookup by
 * trying the code with each extension in turn, so a lookup never touches the file system.
 */
#include "PicturesByCode.h"

#include <QDir>

PicturesByCode::PicturesByCode(const QString &folder) : m_folder(folder)
{
    if (folder.isEmpty())
        return; // no folder chosen: QDir would list the working folder
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Readable, QDir::Name);
    for (const QString &name : qAsConst(names)) {
        const QString key = name.toLower();
        if (!m_byName.contains(key)) // "A1.JPG" before "a1.jpg": the first by name, every time
            m_byName.insert(key, name);
    }
}

QString PicturesByCode::find(const QString &code) const
{
    // For example, " A1 " becomes "a1", and "a1.jpg", "a1.jpeg" and so on are tried; the path
    // returned keeps the name as listed, such as "A1.JPG".
    const QString name = code.trimmed().toLower();
    if (name.isEmpty())
        return {};
    // The first extension that matches wins, so a.jpg is chosen over a.png.
    for (const QString &extension : extensions()) {
        const auto found = m_byName.constFind(name + QLatin1Char('.') + extension);
        if (found != m_byName.cend())
            return QDir(m_folder).filePath(found.value());
    }
    return {};
}

const QStringList &PicturesByCode::extensions()
{
    static const QStringList list{QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                  QStringLiteral("png"), QStringLiteral("bmp"),
                                  QStringLiteral("gif")};
    return list;
}
