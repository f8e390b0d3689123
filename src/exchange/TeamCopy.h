#pragma once

#include "core/Progress.h"
#include "core/ServerAddress.h"

#include <QMap>
#include <QString>

// Moves a whole catalogue between its two homes: every table's rows with their ids and every
// picture set, byte for byte. Into a team catalogue all in one transaction, and only into an
// empty one; out of one into a new folder, built beside it and put in place in one rename. Either
// way the copy is whole or nothing was changed.
namespace TeamCopy
{

struct Summary {
    QMap<QString, qint64> rows; // by table
    qint64 pictureSets = 0;
    // One line for the command line and the window: what went where.
    QString text(const QString &into) const;
};

struct Result {
    bool done = false;
    QString error; // one sentence unless done
    Summary summary;
};

// Copies the open catalogue file and its pictures into the team catalogue at `address`, which
// must hold no catalogue or one with nothing but its first rows.
Result copyTo(const ServerAddress &address, const Progress &progress = {});

// Makes a catalogue file in `target`, a folder that does not exist yet or holds no catalogue or an
// empty one, from the team catalogue at `address` (read as one snapshot).
Result copyFrom(const ServerAddress &address, const QString &target, const Progress &progress = {});

} // namespace TeamCopy
