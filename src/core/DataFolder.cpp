#include "DataFolder.h"

#include "Database.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace
{
QString g_path;
}

namespace DataFolder
{

QString path()
{
    return g_path;
}

void setPath(const QString &folder)
{
    g_path = QDir::cleanPath(QDir(folder).absolutePath());
}

QString chooseDefault(const QString &executableFolder)
{
    if (QFileInfo::exists(Database::fileName(executableFolder)))
        return executableFolder;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

} // namespace DataFolder
