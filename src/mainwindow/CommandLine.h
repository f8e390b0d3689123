#pragma once

#include "core/ServerAddress.h"

#include <QString>

// What the command line asks for, read before any window system is touched.
struct CommandLine {
    int status = -1; // 0 or more: the program ends at once with this status
    QString dataDir;
    ServerAddress server; // valid: a team catalogue (--database or KELSAR_DATABASE)
    bool exportPdf = false;
    QString templateId;
    QString pdfFile;
    QString language;       // --lang: zh or en, for this run
    QString importLegacy;   // the earlier version's folder
    QString printPictures;  // the folder of photos by item code
    QString readLegacy;     // the reading mode of an import: the Jet file ...
    QString readLegacyInto; // ... and the folder of the catalogue it writes
    QString exportItems;    // a spreadsheet of items ...
    QString categoryPath;   // ... of this category, or of all items
    QString exportClients;  // a spreadsheet of the clients
    QString importItems;    // a CSV file of items ...
    QString pictures;       // ... and a folder of pictures named by product code
    QString existing;       // "update" or "skip": rows whose code is an item's
    QString encoding;       // "utf-8" or "gb18030"; detected when empty
    QString backup;         // a backup of the catalogue written to this file
    QString restore;        // a backup restored into the data folder
    ServerAddress copyTo;   // the data folder's catalogue copied into this team catalogue
    ServerAddress copyFrom; // this team catalogue copied into the data folder
};

// Names the program and its version for Qt (settings, --version, the about box).
void nameApplication();

// Reads the command line so that --help, --version, the windowless jobs and a refused command
// line work without a display. A command line the program does not understand is refused, naming
// what is wrong and showing the usage: a mistyped option must not open a window (or, in a script
// without a display, hang) instead of doing its job.
CommandLine readCommandLine(int argc, char *argv[]);
