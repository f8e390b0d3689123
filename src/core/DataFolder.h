#pragma once

#include "Progress.h"

#include <QString>

struct ServerAddress;

// The folder that holds DB.MDB, bPicture and sPicture. It is kept here and only here: start-up
// chooses it once through use(), and the catalogue and the picture store read path(). Tests and
// benchmarks point it at a temporary folder the same way.
namespace DataFolder
{

QString path();
void setPath(const QString &folder);

// When what a crash left in the picture folders is put right (PictureStore::recover): at once, or
// just before the picture store is first used, which lets a window show before the folders'
// sweep.
enum class PictureRecovery { Now, BeforeFirstUse };

// Makes `folder` the data folder: its picture folders are created where missing, its catalogue
// opened (created on a first start) and what a crash left in the picture folders put right.
// False with a sentence in *error otherwise. `progress` hears how far the one-time indexing of a
// catalogue made before the search index has got.
bool use(const QString &folder, QString *error, const Progress &progress = {},
         PictureRecovery recovery = PictureRecovery::Now);

// The folder an installed program runs from (/usr/bin for the package).
QString installedProgramFolder();

// Opens the team catalogue at `address`, with `folder` (made when missing) as this desk's data
// folder. The catalogue's pictures live in its own picture table, never in the folder.
bool useServer(const ServerAddress &address, const QString &folder, QString *error,
               const Progress &indexProgress = {});

// The data folder of a desk on a team catalogue when none is given: one per server and database
// in the per-user application data folder.
QString forServer(const ServerAddress &address);

// Without --data-dir: the executable's own folder when a catalogue already lies there (a portable
// copy), otherwise the per-user application data folder. Never a build folder by accident, and
// never the folder of an installed program, which its users share and may not write to.
QString chooseDefault(const QString &executableFolder,
                      const QString &installedFolder = installedProgramFolder());

} // namespace DataFolder
