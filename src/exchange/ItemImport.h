#pragma once

#include "Csv.h"
#include "core/PrintPictures.h"
#include "core/Progress.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

// Items read from a CSV file into the catalogue in use, all rows or none. plan() reads and
// checks the whole file and writes nothing, so that the user sees every problem and the first
// rows as they will be stored before choosing to import; apply() then writes the plan in one
// transaction, with the pictures found by product code.
namespace ItemImport
{

// What becomes of a row whose code is already an item's.
enum class Existing { Update, Skip };

struct Options {
    std::optional<Csv::Encoding> encoding; // detected when not given
    Existing existing = Existing::Update;
    QString pictureFolder; // CODE.jpg (.jpeg, .png, .bmp, .gif, any case) becomes the picture
    QString today;         // the date of new rows and changes, yyyy-MM-dd
    // How the picture set is made: as the item forms make it.
    PrintPictures::Options drawing;

    static Options defaults();
};

enum class Action { Insert, Update, Skip };

struct Row {
    int line = 0;
    Action action = Action::Insert;
    qint32 itemId = 0; // the item updated or skipped
    QString categoryPath;
    QHash<QString, QString> values; // the file's columns, as they will be stored
    QString picture;                // the picture file found for its code
};

struct Plan {
    Csv::Encoding encoding = Csv::Encoding::Utf8;
    bool bom = false;
    QString fatal;              // why the file cannot be imported at all; empty when it can be read
    QStringList columns;        // the catalogue columns the file has, in its order
    QStringList unknownColumns; // headers that name no column: ignored
    QVector<Row> rows;
    QVector<Csv::Problem> problems; // every line that cannot be imported as it stands
    QStringList newCategories;      // paths of the categories the import makes
    int inserts = 0;
    int updates = 0;
    int skips = 0;
    int pictures = 0; // rows with a picture file found

    bool canImport() const { return fatal.isEmpty() && problems.isEmpty() && !rows.isEmpty(); }
};

// Reads and checks the file against the catalogue in use; writes nothing.
Plan plan(const QString &file, const Options &options);

// A code folded as the catalogue's NOCASE column folds it.
QString codeKey(const QString &code);

struct Result {
    bool imported = false;
    bool cancelled = false;
    QString error;
    int inserted = 0;
    int updated = 0;
    int skipped = 0;
    int categoriesMade = 0;
    int pictures = 0;
    QStringList unreadablePictures; // files that are no readable picture: the item keeps its own

    QString oneLine() const;
};

// Writes a plan that canImport() in one transaction: every row and category, or none.
Result apply(const Plan &plan, const Options &options, const Progress &progress = {});

} // namespace ItemImport
