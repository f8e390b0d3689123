#pragma once

#include "core/Progress.h"

#include <QString>
#include <QtGlobal>

// The listed items and the client table written out as a spreadsheet: CSV (UTF-8 with its mark,
// CR LF) or XLSX with each item's small picture in its row. The file appears whole or not at
// all: a failed or cancelled export leaves no file, and an earlier file of that name as it was.
namespace SheetExport
{

enum class Format { Csv, Xlsx };
// By the file name's extension (.csv or .xlsx, any case); false for any other.
bool formatOf(const QString &file, Format *format);

// The item rows a list shows: a category list, a search or Show All through its own statement,
// a template's list (owner "Template") as the items placed on it, in their order.
QString listedItems(const QString &listSql, const QString &owner, qint32 templateId);

struct Result {
    bool written = false;
    bool cancelled = false;
    int rows = 0;
    QString error; // one sentence when neither written nor cancelled
};

// `itemSql` selects tblItem rows (all columns).
Result exportItems(const QString &itemSql, const QString &file, const Progress &progress = {});
Result exportClients(const QString &file, const Progress &progress = {});

} // namespace SheetExport
