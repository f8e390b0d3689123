#pragma once

#include "Progress.h"

#include <QString>
#include <QStringList>

class QSqlDatabase;

// An index of the searched item columns by every run of three characters, so that a keyword
// search looks up the few items that may hold a keyword instead of reading every item. Triggers
// on tblItem keep it in step inside whatever transaction writes the items. The index only
// narrows: the search's own condition still decides which of those items match, so the result
// is exactly the condition's, however the index folds case.
namespace SearchIndex
{

// The index and its triggers, made inside the caller's transaction. Empty, or what failed.
QString create(QSqlDatabase &db);

// Gives a catalogue made before the index its index, in one transaction, telling `progress`
// how far it got; a catalogue that has it is left alone. False (and nothing changed) when the
// index could not be made or the progress said stop: the search then reads every item.
bool ensure(QSqlDatabase &db, const Progress &progress, QString *error = nullptr);

// True when the open catalogue has the index.
bool available();

// The statement that lists the items of `condition` (the search condition for `keywords` in
// `field`): narrowed to the items the index names, or over every item where the index cannot
// answer (no index, or a keyword shorter than three characters).
QString searchItems(const QString &condition, const QString &keywords, const QString &field);

} // namespace SearchIndex
