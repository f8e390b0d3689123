#pragma once

#include <QString>

// The folder that holds DB.MDB, bPicture and sPicture. Chosen once at start and read by the
// picture store and the catalogue; tests point it at a temporary folder.
namespace DataFolder
{

QString path();
void setPath(const QString &folder);

// Without --data-dir: the executable's own folder when a catalogue already lies there (a portable
// copy), otherwise the per-user application data folder. Never a build folder by accident.
QString chooseDefault(const QString &executableFolder);

} // namespace DataFolder
