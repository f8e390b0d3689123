#pragma once

#include "ImportSummary.h"

#include <QString>
#include <QStringList>

#include <functional>

class LegacyReader;

// The rows of the earlier version's file written into a new catalogue, as the program makes one
// (tables, indexes, the view), with the file's rows in place of the first rows.
namespace LegacyCatalogue
{

// The tables in the order they are read: those that others point at come first.
const QStringList &tables();

enum class Failure {
    None,
    NotJet,       // the file is no Jet 4 database
    NotCatalogue, // a Jet 4 database without the catalogue's tables, columns or root
    Damaged,      // the file cannot be read whole
    CannotWrite,  // the new catalogue could not be written
};

// Table being read, rows read of it so far, rows it holds.
using Progress = std::function<void(const QString &table, qint64 done, qint64 total)>;

// Creates the catalogue in `folder` (which must hold none) and writes every row of the file into
// it in one transaction, keeping the file's ids; the next new id of each table continues after
// the highest the file ever gave out. Rows that point at nothing are left out and counted in
// *summary. This makes `folder` the data folder of this process and leaves the catalogue closed:
// only for a process that has no catalogue of its own open.
//
// False with *failure and a few words in *detail otherwise. A failed build leaves a file that
// must be thrown away.
bool build(LegacyReader &reader, const QString &folder, const Progress &progress,
           ImportSummary *summary, Failure *failure, QString *detail);

} // namespace LegacyCatalogue
