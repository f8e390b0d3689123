/*
 * Builds a new catalogue in an empty folder from a file of the earlier version, read through
 * LegacyReader. build() opens the database in that folder and runs a Builder in one transaction.
 * The Builder clears the new catalogue's starting categories and styles, then copies each table of
 * shapes() in order, converting values by kind and filling NULLs with schema defaults. It then
 * adds missing print styles and, if needed, a root category, and sets sqlite_sequence so new ids
 * follow the file's. Any failure rolls all of it back and is reported as a Failure with detail
 * text.
 */
#include "LegacyCatalogue.h"

#include "LegacyReader.h"
#include "core/DataFolder.h"
#include "core/Database.h"
#include "core/PrintStyle.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <vector>

namespace
{

enum class Kind { Number, Text, Date };

struct Column {
    const char *name;
    Kind kind;
};

// The earlier version's tables and columns are the catalogue's own, name for name.
struct TableShape {
    const char *name;
    std::vector<Column> columns; // the first is the id where the table has one
    bool hasId;
};

// Single-letter aliases keep the table in shapes() short.
const Kind N = Kind::Number;
const Kind T = Kind::Text;
const Kind D = Kind::Date;

// tblTemplateImage and tblClipboard come after tblItem and tblTemplate, so the sets of copied ids
// are complete when their rows are checked. Each name list is both what the reader reads and what
// the insert names.
const std::vector<TableShape> &shapes()
{
    static const std::vector<TableShape> list = {
        {"tblTemplateType", {{"tpt_id", N}, {"tpt_name", T}}, true},
        {"tblCategory", {{"cat_id", N}, {"cat_parentid", N}, {"cat_name", T}}, true},
        {"tblItem",
         {{"item_id", N},
          {"item_catid", N},
          {"item_code", T},
          {"item_name", T},
          {"item_price", T},
          {"item_UnitAmount", T},
          {"item_weight", T},
          {"item_spec", T},
          {"item_color", T},
          {"item_outlook", T},
          {"item_stuff", T},
          {"item_annotate", T},
          {"item_createdate", D},
          {"item_lastmodifydate", D}},
         true},
        {"tblClient",
         {{"clt_id", N},
          {"clt_companyname", T},
          {"clt_address", T},
          {"clt_postalcode", T},
          {"clt_linkman", T},
          {"clt_linkmantitle", T},
          {"clt_phone", T},
          {"clt_fax", T},
          {"clt_email", T},
          {"clt_remark", T},
          {"clt_createdate", D},
          {"clt_modifydate", D}},
         true},
        {"tblTemplate",
         {{"tpl_id", N},
          {"tpl_clientid", N},
          {"tpl_templateid", N},
          {"tpl_printtitle", T},
          {"tpl_printcontent", T},
          {"tpl_linkman", T},
          {"tpl_linkphone", T},
          {"tpl_desc", T},
          {"tpl_createdate", D},
          {"tpl_modifydate", D}},
         true},
        {"tblTemplateImage", {{"tpi_tplid", N}, {"tpi_itemid", N}}, false},
        {"tblClipboard",
         {{"clpd_objectid", N}, {"clpd_mode", T}, {"clpd_sort", T}, {"clpd_createdate", D}},
         false},
    };
    return list;
}

// A value that cannot be read as its kind becomes NULL: as a Number, "12" gives 12 and "twelve"
// gives NULL, which copyTable() may then replace with the column's default.
QVariant converted(const QVariant &value, Kind kind)
{
    if (value.isNull())
        return QVariant();
    switch (kind) {
    case Kind::Number: {
        bool ok = false;
        const qint64 n = value.toLongLong(&ok);
        return ok ? QVariant(n) : QVariant();
    }
    case Kind::Text:
        return value.toString();
    case Kind::Date: {
        // Stored as the catalogue stores dates: yyyy-MM-dd.
        const QDate date = value.toDate();
        return date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant();
    }
    }
    return QVariant();
}

// What a column declared "not null" gets where the file has NULL: the column's own default,
// read from the catalogue's schema.
QHash<QString, QVariant> requiredDefaults(QSqlDatabase &db, const QString &table)
{
    QHash<QString, QVariant> defaults;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("pragma table_info(%1)").arg(table)))
        return defaults;
    while (q.next()) {
        if (!q.value(3).toBool())
            continue;
        QString value = q.value(4).toString();
        // A quoted text default such as 'none' is stored as none; other defaults are kept as
        // written.
        if (value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')))
            value = value.mid(1, value.size() - 2);
        // Keys are lower-cased, as the lookup in copyTable() is, because names in shapes() such as
        // item_UnitAmount may differ in case from the schema.
        defaults.insert(q.value(1).toString().toLower(), value);
    }
    return defaults;
}

// Damaged, and any value not listed, map to Damaged.
LegacyCatalogue::Failure fromReader(LegacyReader::Failure failure)
{
    switch (failure) {
    case LegacyReader::Failure::None:
        return LegacyCatalogue::Failure::None;
    case LegacyReader::Failure::NotJet:
        return LegacyCatalogue::Failure::NotJet;
    case LegacyReader::Failure::NotCatalogue:
        return LegacyCatalogue::Failure::NotCatalogue;
    case LegacyReader::Failure::Damaged:
        break;
    }
    return LegacyCatalogue::Failure::Damaged;
}

// Holds what one build shares across tables: the ids copied so far, the next id per table, and the
// failure and detail that build() reads when run() returns false.
class Builder
{
public:
    Builder(LegacyReader &reader, QSqlDatabase db, const LegacyCatalogue::Progress &progress,
            ImportSummary *summary)
        : m_reader(reader), m_db(db), m_progress(progress), m_summary(summary)
    {
    }

    LegacyCatalogue::Failure failure = LegacyCatalogue::Failure::None;
    QString detail;

    // The steps run in this order and stop at the first false. Deleting first lets the file's own
    // category and style rows take their ids without a clash.
    bool run()
    {
        QSqlQuery q(m_db);
        // The first rows of a new catalogue give way to the file's.
        if (!q.exec(QStringLiteral("delete from tblCategory")) ||
            !q.exec(QStringLiteral("delete from tblTemplateType")))
            return cannotWrite(q.lastError());
        for (const TableShape &shape : shapes())
            if (!copyTable(shape))
                return false;
        return completeStyles() && ensureRoot() && continueIds();
    }

private:
    // Prepares one insert for the table, streams the reader's rows through the sink below, and
    // records the written count and the next id. On false, failure and detail are set.
    bool copyTable(const TableShape &shape)
    {
        const QString table = QString::fromUtf8(shape.name);
        QStringList names;
        for (const Column &c : shape.columns)
            names << QString::fromUtf8(c.name);
        const QHash<QString, QVariant> defaults = requiredDefaults(m_db, table);
        // required holds, by column position, the schema default of each not-null column.
        std::vector<QVariant> required(shape.columns.size());
        for (size_t i = 0; i < shape.columns.size(); ++i)
            required[i] = defaults.value(names.at(int(i)).toLower());

        const bool placements = table == QLatin1String("tblTemplateImage");
        const bool clipboard = table == QLatin1String("tblClipboard");
        QSqlQuery insert(m_db);
        // A pair stored twice is kept once, as the catalogue's unique pair index wants it.
        const QString verb =
            placements ? QStringLiteral("insert or ignore into") : QStringLiteral("insert into");
        if (!insert.prepare(
                QStringLiteral("%1 %2 (%3) values (%4)")
                    .arg(verb, table, names.join(QLatin1Char(',')),
                         QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(',')))))
            return cannotWrite(insert.lastError());

        LegacyReader::TableInfo info;
        qint64 done = 0;
        qint64 written = 0;
        qint64 maxId = 0;
        // Only these four tables keep a set of their ids, for the checks on placements, clipboard
        // rows, the root and the styles.
        QSet<qint64> *ids = table == QLatin1String("tblItem")           ? &m_items
                            : table == QLatin1String("tblTemplate")     ? &m_templates
                            : table == QLatin1String("tblCategory")     ? &m_categories
                            : table == QLatin1String("tblTemplateType") ? &m_styles
                                                                        : nullptr;
        bool writeFailed = false;
        QString damage;
        // The row count is known only once the table is open: the first report comes with the
        // first row, or at the end for an empty table.
        const auto sink = [&](const QVector<QVariant> &row) {
            if (done == 0 && m_progress)
                m_progress(table, 0, info.storedRows);
            ++done;
            std::vector<QVariant> values(row.size());
            for (int i = 0; i < row.size(); ++i) {
                values[size_t(i)] = converted(row.at(i), shape.columns[size_t(i)].kind);
                // The id of an id table is never replaced by a default, so a missing id is caught
                // as damage just below.
                if (values[size_t(i)].isNull() && !required[size_t(i)].isNull() &&
                    !(shape.hasId && i == 0))
                    values[size_t(i)] = required[size_t(i)];
            }
            if (shape.hasId) {
                // Jet never stores a key without a value: a row without one is damage.
                if (values[0].isNull()) {
                    damage = QCoreApplication::translate("LegacyCatalogue", "a row of %1 has no id")
                                 .arg(table);
                    return false;
                }
                // maxId later seeds the table's sequence.
                const qint64 id = values[0].toLongLong();
                maxId = qMax(maxId, id);
                if (ids)
                    ids->insert(id);
            }
            if (placements) {
                // A placement whose template or item was not copied is counted and left out, and
                // reading goes on.
                if (!m_templates.contains(values[0].toLongLong())) {
                    ++m_summary->placementsWithoutTemplate;
                    return report(table, done, info.storedRows);
                }
                if (!m_items.contains(values[1].toLongLong())) {
                    ++m_summary->placementsWithoutItem;
                    return report(table, done, info.storedRows);
                }
            }
            if (clipboard && !m_items.contains(values[0].toLongLong())) {
                ++m_summary->clipboardWithoutItem;
                return report(table, done, info.storedRows);
            }
            for (size_t i = 0; i < values.size(); ++i)
                insert.bindValue(int(i), values[i]);
            // Any error other than UNIQUE is a write failure, reported after the read with the
            // query's error text.
            if (!insert.exec()) {
                // Two rows of one id: the file's key index is broken, which Jet never allows.
                if (insert.lastError().text().contains(QLatin1String("UNIQUE constraint")))
                    damage = QCoreApplication::translate("LegacyCatalogue",
                                                         "an id of %1 is stored twice")
                                 .arg(table);
                else
                    writeFailed = true;
                return false;
            }
            // With insert or ignore a repeated pair changes no row, so it is counted as stored
            // twice rather than written.
            if (insert.numRowsAffected() == 1)
                ++written;
            else if (placements)
                ++m_summary->placementsTwice;
            return report(table, done, info.storedRows);
        };
        // After a failed read the sink's reasons come first, the write error before the damage,
        // then the reader's own failure and detail.
        if (!m_reader.read(table, names, sink, &info)) {
            if (writeFailed)
                return cannotWrite(insert.lastError());
            if (!damage.isEmpty()) {
                failure = LegacyCatalogue::Failure::Damaged;
                detail = damage;
                return false;
            }
            failure = fromReader(m_reader.failure());
            detail = m_reader.detail();
            return false;
        }
        // This report covers the final count and also an empty table, for which the sink made
        // none.
        if (m_progress)
            m_progress(table, done, info.storedRows);
        // written counts only rows actually inserted, so rows left out or ignored are not in it.
        m_summary->rows.insert(table, written);
        if (shape.hasId) {
            // next is the highest copied id, or the file's last auto number when that is larger
            // and at most 0x7fffffff, the largest 32-bit signed value. Ids up to 40 with a last
            // number of 55 give 55.
            qint64 next = maxId;
            // The file tells the last id it gave out: ids of rows deleted since (and their picture
            // files) are never given again.
            if (info.lastAutoNumber > maxId && info.lastAutoNumber <= 0x7fffffff)
                next = info.lastAutoNumber;
            m_sequences.append({table, next});
        }
        return true;
    }

    // Reports every 256th row only. It always returns true, so the sink can return its result
    // directly.
    bool report(const QString &table, qint64 done, qint64 total)
    {
        if (m_progress && done % 256 == 0)
            m_progress(table, done, total);
        return true;
    }

    // A print style the file lacks keeps the program's own first row.
    bool completeStyles()
    {
        // Each style of PrintStyles::kTable whose number is not among the copied ids is inserted
        // with its caption and counted in the summary.
        QSqlQuery q(m_db);
        for (const PrintStyleInfo &style : PrintStyles::kTable) {
            if (m_styles.contains(int(style.style)))
                continue;
            q.prepare(
                QStringLiteral("insert into tblTemplateType (tpt_id, tpt_name) values (?, ?)"));
            q.addBindValue(int(style.style));
            q.addBindValue(style.caption());
            if (!q.exec())
                return cannotWrite(q.lastError());
            m_summary->rows[QStringLiteral("tblTemplateType")] += 1;
        }
        return true;
    }

    // The tree grows from the root category; a file without one gets the program's.
    bool ensureRoot()
    {
        // Any row with parent 0 counts as the root. finish() releases the select before q is
        // prepared again.
        QSqlQuery q(m_db);
        if (!q.exec(QStringLiteral("select 1 from tblCategory where cat_parentid=0 limit 1")))
            return cannotWrite(q.lastError());
        if (q.next())
            return true;
        q.finish();
        // The program's root takes id 1. A file that used id 1 for some other category cannot get
        // that root, so it is not taken as a catalogue.
        if (m_categories.contains(1)) {
            failure = LegacyCatalogue::Failure::NotCatalogue;
            detail = QCoreApplication::translate("LegacyCatalogue", "it has no root category");
            return false;
        }
        q.prepare(QStringLiteral(
            "insert into tblCategory (cat_id, cat_parentid, cat_name) values (1, 0, ?)"));
        q.addBindValue(Database::rootCategoryName());
        if (!q.exec())
            return cannotWrite(q.lastError());
        m_summary->rows[QStringLiteral("tblCategory")] += 1;
        return true;
    }

    // Each table's sqlite_sequence row is replaced, so the next auto id follows seq.
    // tblTemplateType gets at least PrintStyles::kCount, even when the file's styles stop at a
    // lower id.
    bool continueIds()
    {
        QSqlQuery q(m_db);
        for (const auto &sequence : m_sequences) {
            q.prepare(QStringLiteral("delete from sqlite_sequence where name=?"));
            q.addBindValue(sequence.first);
            if (!q.exec())
                return cannotWrite(q.lastError());
            q.prepare(QStringLiteral("insert into sqlite_sequence (name, seq) values (?, ?)"));
            q.addBindValue(sequence.first);
            // Style ids are the program's own numbers; the catalogue's first rows set theirs.
            qint64 seq = sequence.second;
            if (sequence.first == QLatin1String("tblTemplateType"))
                seq = qMax<qint64>(seq, PrintStyles::kCount);
            q.addBindValue(seq);
            if (!q.exec())
                return cannotWrite(q.lastError());
        }
        return true;
    }

    // Always returns false, so callers can return its result directly.
    bool cannotWrite(const QSqlError &error)
    {
        failure = LegacyCatalogue::Failure::CannotWrite;
        detail = error.text().trimmed();
        return false;
    }

    LegacyReader &m_reader;
    QSqlDatabase m_db;
    // A reference to build()'s argument; the Builder lives only inside build().
    const LegacyCatalogue::Progress &m_progress;
    ImportSummary *m_summary;
    // Ids copied per table, filled by copyTable() and read by later tables and steps.
    QSet<qint64> m_items;
    QSet<qint64> m_templates;
    QSet<qint64> m_categories;
    QSet<qint64> m_styles;
    // Table name and next id, appended for each id table in copy order.
    QVector<QPair<QString, qint64>> m_sequences;
};

} // namespace

namespace LegacyCatalogue
{

// The table names in copy order, built on the first call only.
const QStringList &tables()
{
    static const QStringList names = [] {
        QStringList list;
        for (const TableShape &shape : shapes())
            list << QString::fromUtf8(shape.name);
        return list;
    }();
    return names;
}

// failure starts as CannotWrite, so every early return carries it; it becomes None only after a
// commit.
bool build(LegacyReader &reader, const QString &folder, const Progress &progress,
           ImportSummary *summary, Failure *failure, QString *detail)
{
    *failure = Failure::CannotWrite;
    // A folder that already holds a catalogue file is refused, so that file is never overwritten.
    if (QFileInfo::exists(Database::fileName(folder))) {
        *detail =
            QCoreApplication::translate("LegacyCatalogue", "the folder already holds a catalogue");
        return false;
    }
    // The data folder is set to folder before opening, so the database opened next is the one in
    // that folder.
    DataFolder::setPath(folder);
    QString error;
    if (!Database::open(&error)) {
        *detail = error;
        return false;
    }
    QSqlDatabase db = Database::connection();
    bool built = false;
    {
        // The Builder sits in its own block, so it is destroyed before the connection is dropped.
        Builder builder(reader, db, progress, summary);
        if (!db.transaction()) {
            *detail = db.lastError().text();
        } else if (builder.run()) {
            built = db.commit();
            if (!built)
                *detail = db.lastError().text();
        } else {
            *failure = builder.failure;
            *detail = builder.detail;
            // The rollback undoes every change, the first deletes included.
            db.rollback();
        }
    }
    // Drops this copy of the connection, so none is held here when Database::close() runs.
    db = QSqlDatabase();
    Database::close();
    if (built)
        *failure = Failure::None;
    return built;
}

} // namespace LegacyCatalogue
