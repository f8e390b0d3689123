/*
 * Keeps the data folder path in one global and opens a catalogue against it. use() opens a file
 * catalogue and useServer() a team catalogue; each sets the path before opening, so the database
 * and picture store read the new folder. forServer() derives a folder per server address, and
 * chooseDefault() picks the folder when none is given.
 */
#include "DataFolder.h"

#include "Database.h"
#include "Fail.h"
#include "PictureStore.h"
#include "ServerAddress.h"

#include <QCoreApplication>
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
    // Stored absolute and cleaned; for example, "data/../pics" run from /home/x becomes
    // /home/x/pics.
    g_path = QDir::cleanPath(QDir(folder).absolutePath());
}

bool use(const QString &folder, QString *error, const Progress &progress, PictureRecovery recovery)
{
    // The path is set even when the opening that follows fails.
    setPath(folder);
    if (!EnsurePictureFolders(error) || !Database::open(error, progress))
        return false;
    // Before anything is read or changed: what a crash left of a picture change is finished or
    // undone.
    if (recovery == PictureRecovery::Now)
        PictureStore::recover();
    else
        PictureStore::recoverBeforeFirstUse();
    return true;
}

bool useServer(const ServerAddress &address, const QString &folder, QString *error,
               const Progress &indexProgress)
{
    setPath(folder);
    if (!QDir().mkpath(folder))
        return fail(error, QCoreApplication::translate(
                               "DataFolder", "The picture folder %1 could not be created.")
                               .arg(QDir::toNativeSeparators(folder)));
    // Its pictures live in the catalogue itself.
    if (!Database::openServer(address, error, indexProgress))
        return false;
    // On a server, recovery always runs at once; the recovery choice applies only to file
    // catalogues.
    PictureStore::recover();
    return true;
}

QString forServer(const ServerAddress &address)
{
    QString name = address.shown();
    // Every character other than a letter, a digit, '.' or '-' becomes '_'; for example,
    // "db:5432/cat" becomes "db_5432_cat", one folder name.
    for (QChar &c : name)
        if (!c.isLetterOrNumber() && c != QLatin1Char('.') && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("team/") + name);
}

QString installedProgramFolder()
{
    return QStringLiteral(KELSAR_INSTALL_BINDIR);
}

QString chooseDefault(const QString &executableFolder, const QString &installedFolder)
{
    const QString canonical = QFileInfo(executableFolder).canonicalFilePath();
    // An empty canonical path, as for a folder that does not exist, never counts as the installed
    // folder.
    const bool installed =
        !canonical.isEmpty() && canonical == QFileInfo(installedFolder).canonicalFilePath();
    // A non-installed folder is chosen only when it already holds the catalogue file.
    if (!installed && QFileInfo::exists(Database::fileName(executableFolder)))
        return executableFolder;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

} // namespace DataFolder
