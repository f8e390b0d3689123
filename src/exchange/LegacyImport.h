#pragma once

#include "ImportSummary.h"
#include "core/Thumbnail.h"

#include <QString>
#include <QStringList>

#include <functional>

// Brings the earlier version's catalogue folder (DB.MDB, bPicture, sPicture) over into a new
// catalogue, all or nothing.
//
// The Jet file is read by a child process (this program in its reading mode), which writes the
// rows into a new catalogue in a staging folder beside the target; a crash, a hang or a word on
// stderr from libmdb there takes only the child down and counts as a damaged file. The pictures
// are checked and copied into the staging folder, which then takes the target's place in one
// rename. A failure, a cancel or a kill at any moment leaves either the whole imported catalogue
// or the target as it was.
namespace LegacyImport
{

struct Step {
    enum Kind { Reading, Pictures };
    Kind kind = Reading;
    QString table; // the table being read
    qint64 done = 0;
    qint64 total = 0;
};
// Called as the import goes on; false cancels it (nothing is imported).
using Progress = std::function<bool(const Step &)>;

struct Options {
    // The program that reads the file in its reading mode, with arguments before its own.
    QString readerProgram;
    QStringList readerArguments;
    // The reader is stopped, and the file taken for damaged, when it says nothing for this long.
    int stallMilliseconds = 30000;
    // How a missing side of a picture pair is drawn from the other.
    int largeSide = 306;
    Thumbnail::Colours smallColours;
    Thumbnail::Colours largeColours;

    // This program as the reader, the desktop's colours (or the usual ones without a window).
    static Options defaults();
};

enum class Outcome {
    Imported,
    Refused,   // nothing was tried: no DB.MDB, a target that holds a catalogue, ...
    Failed,    // the file is not the earlier version's, is damaged, or could not be written
    Cancelled, // by the user
};

struct Result {
    Outcome outcome = Outcome::Failed;
    QString message; // one plain sentence unless imported
    ImportSummary summary;
};

// The DB.MDB of the earlier version's folder (its name in any case); empty when there is none.
QString sourceFile(const QString &folder);

// Why `target` cannot take an imported catalogue; empty when it can: it does not exist yet, or
// it holds no catalogue or an empty one (no items, clients or templates).
QString targetProblem(const QString &target);

// Imports the catalogue of `sourceFolder` into the data folder `target`.
Result run(const QString &sourceFolder, const QString &target, const Options &options,
           const Progress &progress = {});

// The reading mode: its option (hidden from --help), the child's command line after the program
// name, and its body, which prints its progress and result on stdout.
inline constexpr const char *kReaderOption = "read-legacy-into";
QStringList readerCommand(const QString &file, const QString &folder);
int readerMain(const QString &file, const QString &folder);

} // namespace LegacyImport
