/*
 * Turns a CSV list of products into a Plan, then writes that plan into the catalogue. plan()
 * decodes the file and maps its headers to catalogue columns through SheetColumns. It reads the
 * existing categories and item codes, then checks every row, giving each an action, a category
 * path and a picture file; it writes nothing. apply() takes a plan that canImport() and opens one
 * transaction. It resolves the category paths again, making any still missing, and writes each row
 * with one of two prepared statements. It stages pictures, commits, and only then places the
 * staged pictures. plan() reads encoding, existing and pictureFolder from Options; apply() reads
 * today and drawing.
 */
#include "ItemImport.h"

#include "CategoryPaths.h"
#include "SheetColumns.h"
#include "core/CategoryStore.h"
#include "core/Clock.h"
#include "core/Command.h"
#include "core/Database.h"
#include "core/DbMessage.h"
#include "core/PictureStore.h"
#include "core/PicturesByCode.h"
#include "core/PrintPictures.h"
#include "core/Recordset.h"
#include "core/SqlDialect.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace ItemImport
{

namespace
{

// Larger than any list of products a spreadsheet holds; a bigger file is some other file.
constexpr qint64 kMaxFileSize = qint64(256) << 20;
// New items from which a team catalogue's statistics are refreshed at once (see apply()).
constexpr int kRefreshAfter = 1000;

// Paths in messages use the platform's separators, so a path shows with backslashes on Windows.
QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Counts Unicode code points, not UTF-16 units: a character outside the Basic Multilingual Plane
// counts once toward a column's maximum, where QString::size() would count it twice.
int characters(const QString &text)
{
    return int(text.toUcs4().size());
}

// Both tests must pass: the size test keeps only text of exactly the ten characters of yyyy-MM-dd,
// even where QDate would read a longer text.
bool isDate(const QString &text)
{
    return QDate::fromString(text, Qt::ISODate).isValid() && text.size() == 10;
}

} // namespace

// Leaves encoding unset, so plan() detects it from the file's bytes; existing stays Update.
Options Options::defaults()
{
    Options options;
    options.drawing = PrintPictures::Options::defaults();
    options.today = Clock::todayText();
    return options;
}

// Only characters below 128 are lowered, so "AB-Ä1" becomes "ab-Ä1". The same folding keys the
// catalogue's codes, the file's duplicate check and the planned categories.
QString codeKey(const QString &code)
{
    // Codes compare as the catalogue's NOCASE column compares them: ASCII letters without case.
    QString folded = code;
    for (QChar &c : folded)
        if (c.unicode() < 128)
            c = c.toLower();
    return folded;
}

// A failure that stops the whole file returns early with fatal set, plus encoding and bom once
// decoding has run. Row faults go to problems instead, and the rest of the file is still checked,
// so all of them are listed at once.
Plan plan(const QString &file, const Options &options)
{
    Plan plan;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        plan.fatal = QStringLiteral("%1 cannot be read: %2.").arg(shown(file), in.errorString());
        return plan;
    }
    // Checked before readAll(), so an oversized file is never loaded into memory.
    if (in.size() > kMaxFileSize) {
        plan.fatal = QStringLiteral("%1 is too large for a list of items.").arg(shown(file));
        return plan;
    }
    const QByteArray bytes = in.readAll();
    // An encoding given in options overrides detection; the one used is kept in the plan.
    plan.encoding = options.encoding ? *options.encoding : Csv::detect(bytes);
    const Csv::Decoded decoded = Csv::decode(bytes, plan.encoding);
    // bom is recorded before the error check, so it is set even when decoding fails.
    plan.bom = decoded.bom;
    if (!decoded.error.isEmpty()) {
        plan.fatal = decoded.error + QStringLiteral(" Choose the other encoding.");
        return plan;
    }
    if (decoded.text.trimmed().isEmpty()) {
        plan.fatal = QStringLiteral("%1 is empty.").arg(shown(file));
        return plan;
    }
    QVector<Csv::Problem> csvProblems;
    const QVector<Csv::Record> records = Csv::parse(decoded.text, &csvProblems);
    if (records.isEmpty() || (!csvProblems.isEmpty() && csvProblems.first().line <= 1)) {
        plan.fatal = QStringLiteral("The first line of %1 is not a line of column headers.")
                         .arg(shown(file));
        return plan;
    }

    // The header: which field holds which column.
    const QVector<SheetColumns::Column> &columns = SheetColumns::items();
    const QStringList header = records.first().fields;
    // columnAt maps each field position to its SheetColumns index, -1 for a header that names no
    // column. fieldOf maps the other way, which catches two headers naming one column.
    QVector<int> columnAt(header.size(), -1);
    QHash<int, int> fieldOf; // column index -> field
    for (int i = 0; i < header.size(); ++i) {
        const int c = SheetColumns::find(columns, header.at(i));
        if (c < 0) {
            // Blank headers, such as those from trailing separators, are dropped without being
            // listed as unknown.
            if (!header.at(i).trimmed().isEmpty())
                plan.unknownColumns << header.at(i).trimmed();
            continue;
        }
        // The message quotes the earlier header, found through fieldOf, and the current one.
        if (fieldOf.contains(c)) {
            plan.fatal = QStringLiteral("The headers \"%1\" and \"%2\" name the same column.")
                             .arg(header.at(fieldOf.value(c)).trimmed(), header.at(i).trimmed());
            return plan;
        }
        fieldOf.insert(c, i);
        columnAt[i] = c;
        plan.columns << columns.at(c).name;
    }
    // Name and category are required. Without a code column every row stays an insert and no
    // picture is looked up.
    const int nameColumn = SheetColumns::find(columns, QStringLiteral("item_name"));
    const int categoryColumn = SheetColumns::find(columns, SheetColumns::kCategory);
    const int codeColumn = SheetColumns::find(columns, QStringLiteral("item_code"));
    if (!fieldOf.contains(nameColumn) || !fieldOf.contains(categoryColumn)) {
        plan.fatal = QStringLiteral("The file needs a \"Name:\" (名称) and a \"Cat.:\" (目录) "
                                    "column; its headers are: %1.")
                         .arg(header.join(QStringLiteral(", ")));
        return plan;
    }

    // What the catalogue holds: the categories, and the items by code.
    CategoryPaths paths;
    QString error;
    // The tree is read once here, for lookups during checking only.
    if (!paths.read(&error)) {
        plan.fatal = error;
        return plan;
    }
    // Items are keyed by folded code. A key with more than one id makes any row with that code a
    // problem, since the code cannot pick the item to update.
    QHash<QString, QVector<qint32>> itemsByCode;
    QSqlError readError;
    if (!ReadRows(
            QStringLiteral("select item_id, item_code from tblItem where item_code<>''"),
            [&](const QSqlQuery &q) {
                itemsByCode[codeKey(q.value(1).toString())].append(q.value(0).toInt());
            },
            &readError)) {
        plan.fatal = DbMessage::forRead(readError);
        return plan;
    }
    // Built once for the folder, then asked per row with the row's code.
    const PicturesByCode pictures(options.pictureFolder);

    // The CSV reader's problems come first, and row problems are appended after them; the list is
    // sorted by line at the end.
    plan.problems = csvProblems;
    QHash<QString, int> codeLine;   // code key -> first line
    // planned keys are the parent id, "/", and the folded name. The made-up ids count down from
    // -1, so they never equal a real id, and the test id > 0 below tells them apart.
    QHash<QString, qint32> planned; // new category key -> a made-up id below zero
    qint32 nextPlanned = -1;
    for (int r = 1; r < records.size(); ++r) {
        const Csv::Record &record = records.at(r);
        const auto problem = [&](const QString &text) {
            plan.problems.append({record.line, text});
        };
        Row row;
        row.line = record.line;
        bool bad = false;
        // Fields beyond the header count are a fault only when one of them holds text; empty ones,
        // e.g. from a trailing separator, pass.
        for (int i = header.size(); i < record.fields.size(); ++i)
            if (!record.fields.at(i).isEmpty()) {
                problem(QStringLiteral("it has %1 fields, the header %2")
                            .arg(record.fields.size())
                            .arg(header.size()));
                bad = true;
                break;
            }
        for (int i = 0; i < header.size(); ++i) {
            if (columnAt.at(i) < 0)
                continue;
            const SheetColumns::Column &column = columns.at(columnAt.at(i));
            // value() yields an empty string past the end of a short record, so missing trailing
            // fields read as empty.
            const QString value = record.fields.value(i);
            // The category is kept out of values, trimmed, because it is resolved to an id rather
            // than stored as text.
            if (column.name == SheetColumns::kCategory) {
                row.categoryPath = value.trimmed();
                continue;
            }
            // Both checks run and neither stops the loop, so one row can gain several problems;
            // the value is still put into values.
            if (column.maxLength > 0 && characters(value) > column.maxLength) {
                problem(QStringLiteral("\"%1\" is %2 characters long; at most %3 fit")
                            .arg(column.caption)
                            .arg(characters(value))
                            .arg(column.maxLength));
                bad = true;
            }
            // The code treats a maxLength of 0 as a date column. Empty is allowed there; anything
            // else must be exactly yyyy-MM-dd.
            if (column.maxLength == 0 && !value.isEmpty() && !isDate(value)) {
                problem(QStringLiteral("\"%1\" is \"%2\", not a date written as yyyy-MM-dd")
                            .arg(column.caption, value));
                bad = true;
            }
            row.values.insert(column.name, value);
        }
        // A name of only spaces counts as missing, though values keeps the untrimmed text.
        if (row.values.value(QStringLiteral("item_name")).trimmed().isEmpty()) {
            problem(QStringLiteral("the name is missing"));
            bad = true;
        }

        // The category: found, or made below the root by the rules of a new category.
        if (row.categoryPath.isEmpty()) {
            problem(QStringLiteral("the category is missing"));
            bad = true;
        } else {
            // Take "Tools/Saws" where Tools exists and Saws does not. id goes from the root to
            // Tools' id. Then paths.child() finds no Saws, so the key "<Tools id>/saws" is new,
            // Saws gets -1, and "Tools/Saws" joins newCategories.
            qint32 id = paths.rootId();
            QString pathSoFar;
            for (const QString &name : CategoryPaths::split(row.categoryPath)) {
                pathSoFar += (pathSoFar.isEmpty() ? QString() : QStringLiteral("/")) + name;
                if (name.isEmpty()) {
                    problem(QStringLiteral("the category path \"%1\" holds an empty name")
                                .arg(row.categoryPath));
                    bad = true;
                    break;
                }
                if (characters(name) > CategoryStore::kMaxNameLength) {
                    problem(QStringLiteral("the category name \"%1\" is longer than %2 characters")
                                .arg(name)
                                .arg(CategoryStore::kMaxNameLength));
                    bad = true;
                    break;
                }
                // Under a planned, negative parent nothing exists yet, so the lookup is skipped
                // and every further name is planned too.
                qint32 child = id > 0 ? paths.child(id, name) : 0;
                if (child == 0) {
                    const QString key = QString::number(id) + QLatin1Char('/') + codeKey(name);
                    // A later row with the same parent and the same name, or one differing only in
                    // ASCII case, reuses the planned id, so the category is listed once.
                    child = planned.value(key, 0);
                    if (child == 0) {
                        child = nextPlanned--;
                        planned.insert(key, child);
                        plan.newCategories << pathSoFar;
                    }
                }
                id = child;
            }
        }

        const QString code = row.values.value(QStringLiteral("item_code"));
        // The duplicate and catalogue checks run only when the file has a code column and the
        // row's code is not empty; a row without a code is always an insert.
        if (fieldOf.contains(codeColumn) && !code.isEmpty()) {
            const QString key = codeKey(code);
            // A repeated code is a problem even when it matches no catalogue item. The first line
            // stays in codeLine, so every later repeat names that line.
            if (codeLine.contains(key)) {
                problem(QStringLiteral("the code \"%1\" is on line %2 already")
                            .arg(code)
                            .arg(codeLine.value(key)));
                bad = true;
            } else {
                codeLine.insert(key, record.line);
            }
            const QVector<qint32> ids = itemsByCode.value(key);
            if (ids.size() > 1) {
                problem(QStringLiteral("%1 items of the catalogue have the code \"%2\"")
                            .arg(ids.size())
                            .arg(code));
                bad = true;
            } else if (ids.size() == 1) {
                row.itemId = ids.first();
                row.action = options.existing == Existing::Update ? Action::Update : Action::Skip;
            }
            // The picture is looked up for skipped rows too, but only written rows count it below.
            row.picture = pictures.find(code);
        }
        // A bad row stays out of rows and the counts; its problems alone block canImport().
        if (bad)
            continue;
        switch (row.action) {
        case Action::Insert:
            ++plan.inserts;
            break;
        case Action::Update:
            ++plan.updates;
            break;
        case Action::Skip:
            ++plan.skips;
            break;
        }
        if (row.action != Action::Skip && !row.picture.isEmpty())
            ++plan.pictures;
        plan.rows.append(std::move(row));
    }
    // Problems without rows leave fatal empty; canImport() still refuses because of the problems.
    if (plan.rows.isEmpty() && plan.problems.isEmpty())
        plan.fatal = QStringLiteral("%1 holds column headers but no items.").arg(shown(file));
    // Sorting by line merges the CSV reader's problems into the row problems.
    std::sort(plan.problems.begin(), plan.problems.end(),
              [](const Csv::Problem &a, const Csv::Problem &b) { return a.line < b.line; });
    return plan;
}

// With 3 added, 1 updated, 0 left out, 1 category, 2 pictures and an unreadable "a.png", this
// gives "Items added: 3, updated: 1, left out: 0; categories made: 1; pictures taken: 2; not a
// readable picture: a.png."
QString Result::oneLine() const
{
    QString text = QStringLiteral("Items added: %1, updated: %2, left out: %3; categories made: "
                                  "%4; pictures taken: %5")
                       .arg(inserted)
                       .arg(updated)
                       .arg(skipped)
                       .arg(categoriesMade)
                       .arg(pictures);
    if (!unreadablePictures.isEmpty())
        text += QStringLiteral("; not a readable picture: %1")
                    .arg(unreadablePictures.join(QStringLiteral(", ")));
    return text + QLatin1Char('.');
}

// Every return before the commit leaves the transaction uncommitted, and fail() adds that nothing
// was imported. After the commit, failures in placing pictures or refreshing statistics are not
// reported.
Result apply(const Plan &plan, const Options &options, const Progress &progress)
{
    Result result;
    // A plan that cannot import reports its fatal text, or a general message when only row
    // problems stopped it.
    if (!plan.canImport()) {
        result.error = !plan.fatal.isEmpty()
                           ? plan.fatal
                           : QStringLiteral("The file has problems; nothing was imported.");
        return result;
    }
    // A non-empty answer from Database::writeProblem() becomes the error as it stands.
    const QString busy = Database::writeProblem();
    if (!busy.isEmpty()) {
        result.error = busy;
        return result;
    }
    QSqlDatabase db = Database::connection();
    // Opened before the category read, so the tree, the new categories and every row are read and
    // written in one transaction.
    Transaction transaction;
    if (!transaction.isActive()) {
        result.error =
            QStringLiteral("The catalogue cannot be changed now: %1.").arg(db.lastError().text());
        return result;
    }
    // Sets the error and returns a copy of result, so callers write return fail(...).
    const auto fail = [&](const QString &why) {
        result.error = why + QStringLiteral(" Nothing was imported.");
        return result;
    };

    // Categories: read again inside the transaction, made where still missing.
    CategoryPaths paths;
    QString error;
    if (!paths.read(&error))
        return fail(error);
    // Resolves a path against the tree as it is now. A missing name is checked with
    // CategoryStore::checkName() under its parent, then added. paths.add() records it, so later
    // rows of this import reuse it rather than make it again. On Failed, error is left as
    // checkName() set it; any other refusal gets a message naming the whole path.
    const auto categoryOf = [&](const QString &path, qint32 *id) {
        *id = paths.rootId();
        for (const QString &name : CategoryPaths::split(path)) {
            qint32 child = paths.child(*id, name);
            if (child == 0) {
                switch (CategoryStore::checkName(name, *id, &error)) {
                case CategoryStore::NameCheck::Accepted:
                    break;
                case CategoryStore::NameCheck::Failed:
                    return false;
                default:
                    error = QStringLiteral("The category \"%1\" cannot be made.").arg(path);
                    return false;
                }
                if (!CategoryStore::addCategory(*id, name, &child, &error))
                    return false;
                paths.add(child, *id, name);
                ++result.categoriesMade;
            }
            *id = child;
        }
        return true;
    };

    // One statement of each kind for every row: the file's columns, the category, the dates.
    QStringList fileColumns = plan.columns;
    fileColumns.removeAll(SheetColumns::kCategory);
    const QString createColumn = QStringLiteral("item_createdate");
    const QString modifyColumn = QStringLiteral("item_lastmodifydate");
    QStringList insertColumns = fileColumns;
    for (const QString &c : {createColumn, modifyColumn})
        if (!insertColumns.contains(c))
            insertColumns << c;
    insertColumns << QStringLiteral("item_catid");
    // Prepared once and reused for every row. Values are bound in the order of the column list,
    // with the item id last for updates.
    QSqlQuery insert(db);
    insert.prepare(
        QStringLiteral("insert into tblItem (%1) values (%2)")
            .arg(insertColumns.join(QLatin1Char(',')),
                 QStringList(insertColumns.size(), QStringLiteral("?")).join(QLatin1Char(','))));
    QStringList updateColumns = fileColumns;
    if (!updateColumns.contains(modifyColumn))
        updateColumns << modifyColumn;
    updateColumns << QStringLiteral("item_catid");
    QStringList assignments;
    for (const QString &c : updateColumns)
        assignments << c + QStringLiteral("=?");
    QSqlQuery update(db);
    update.prepare(
        QStringLiteral("update tblItem set %1, item_rowversion=item_rowversion+1 where item_id=?")
            .arg(assignments.join(QLatin1Char(','))));

    PictureStore::Change pictureChange;
    PictureStore::PictureSet set;
    const int total = plan.rows.size();
    // Progress is asked before each row; a cancel returns with the transaction uncommitted and
    // result.imported false.
    for (int r = 0; r < total; ++r) {
        const Row &row = plan.rows.at(r);
        if (!goOn(progress, r, total)) {
            result.cancelled = true;
            return result;
        }
        // Skipped rows are counted without resolving their category, so a skip never makes a
        // category.
        if (row.action == Action::Skip) {
            ++result.skipped;
            continue;
        }
        qint32 catId = 0;
        if (!categoryOf(row.categoryPath, &catId))
            return fail(QStringLiteral("Line %1: %2").arg(row.line).arg(error));
        // catId is captured by reference and set just above. An empty date, or a date column the
        // file lacks, gets options.today.
        const auto valueOf = [&](const QString &column) -> QVariant {
            if (column == QLatin1String("item_catid"))
                return catId;
            const QString value = row.values.value(column);
            if ((column == createColumn || column == modifyColumn) && value.isEmpty())
                return options.today;
            return value;
        };
        qint32 itemId = row.itemId;
        QSqlQuery &q = row.action == Action::Insert ? insert : update;
        for (const QString &c : row.action == Action::Insert ? insertColumns : updateColumns)
            q.addBindValue(valueOf(c));
        if (row.action == Action::Update)
            q.addBindValue(row.itemId);
        if (!q.exec())
            return fail(QStringLiteral("Line %1 could not be written: %2.")
                            .arg(row.line)
                            .arg(q.lastError().text()));
        // lastInsertId() gives the new item's id, which the picture is staged under.
        if (row.action == Action::Insert) {
            itemId = q.lastInsertId().toInt();
            ++result.inserted;
        } else {
            // The item was deleted since the file was checked.
            if (q.numRowsAffected() != 1)
                return fail(QStringLiteral("Line %1: the item with the code \"%2\" is no longer "
                                           "in the catalogue.")
                                .arg(row.line)
                                .arg(row.values.value(QStringLiteral("item_code"))));
            ++result.updated;
        }
        // An unreadable picture file is listed in the result and the row still counts as written;
        // a picture that cannot be staged aborts the whole import.
        if (!row.picture.isEmpty()) {
            if (!PrintPictures::setOfPhoto(row.picture, options.drawing, &set)) {
                result.unreadablePictures << QFileInfo(row.picture).fileName();
            } else {
                if (!pictureChange.stage(itemId, set, &error))
                    return fail(error);
                ++result.pictures;
            }
        }
    }
    // A last check with r equal to total lets a cancel that comes after the final row still stop
    // the commit.
    if (!goOn(progress, total, total)) {
        result.cancelled = true;
        return result;
    }
    if (!transaction.commit(&error))
        return fail(error);
    // Set before the pictures are placed, since the rows are stored whatever place() reports.
    result.imported = true;
    // Committed: a set that cannot go in place now is finished by the next start.
    pictureChange.place(&error);
    // A team catalogue's planner goes by figures from before a large import until the server's
    // own round comes (a minute or more): a search would read every item instead of its index.
    // Refreshed now; should that fail, the server catches up by itself.
    if (result.inserted >= kRefreshAfter)
        for (const QString &statement : Database::dialect().afterBulkLoad())
            Execute(statement);
    return result;
}

} // namespace ItemImport
