#pragma once

#include "core/Progress.h"

#include <QHash>
#include <QString>
#include <QVector>

// One-file backups of a catalogue: a zip holding a consistent copy of DB.MDB (SQLite's online
// backup, so that a backup taken while the program runs is whole), every picture folder of the
// picture store and a manifest (the program's version, the rows of each table, the size and
// SHA-256 of every file). A restore checks the manifest and every file before it writes
// anything, and puts the catalogue in place whole or not at all.
namespace Backup
{

struct Entry {
    QString path; // "DB.MDB", "bPicture/12.tu"
    qint64 size = 0;
    QByteArray sha256; // hex
};

struct Manifest {
    QString program; // the version that wrote it
    QHash<QString, qint64> rows;
    QVector<Entry> files;
};

struct Result {
    bool done = false;
    bool cancelled = false;
    QString error; // one sentence
    Manifest manifest;
};

inline constexpr const char *kManifestName = "manifest.json";

// Backs up the open catalogue of the data folder into `file` (written whole or not at all).
Result write(const QString &file, const Progress &progress = {});

// Reads the backup through and checks it against its manifest; writes nothing.
Result verify(const QString &file, const Progress &progress = {});

// Restores `file` into `target`, a folder that does not exist yet or holds no catalogue or an
// empty one: checked first, unpacked beside the target, checked again, put in place in one
// rename.
Result restore(const QString &file, const QString &target, const Progress &progress = {});

} // namespace Backup
