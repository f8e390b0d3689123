#include "LegacyReader.h"

// mdbtools.h includes glib.h inside its extern "C" block, which C++ rejects (glib pulls in
// <type_traits>); included first, glib.h is skipped there by its include guard.
#include <QCoreApplication>
#include <glib.h>
#include <mdbtools.h>

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{

// Jet keeps a date as days since 1899-12-30; the whole part is the day whatever the sign, the
// fraction the time of day, which the catalogue does not keep.
QDate jetDate(double value)
{
    // 100-01-01 .. 9999-12-31, what Jet itself accepts; anything else is damage.
    if (!std::isfinite(value) || value < -657434.0 || value >= 2958466.0)
        return {};
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::trunc(value)));
}

QString takeString(char *text)
{
    const QString s = text ? QString::fromUtf8(text) : QString(QLatin1String(""));
    g_free(text);
    return s;
}

// One field of the row that mdb_fetch_row has just left in mdb->pg_buf. libmdb's own text
// formatting of dates and numbers follows the locale, so those are taken from the raw bytes.
QVariant fieldValue(MdbHandle *mdb, MdbColumn *col, const MdbField &f)
{
    // A yes/no column keeps its value in the null mask itself.
    if (col->col_type == MDB_BOOL)
        return QVariant(!f.is_null);
    if (f.is_null)
        return QVariant();
    unsigned char *page = mdb->pg_buf;
    switch (col->col_type) {
    case MDB_BYTE:
        return QVariant(int(mdb_get_byte(page, f.start)));
    case MDB_INT:
        return QVariant(int(qint16(mdb_get_int16(page, f.start))));
    case MDB_LONGINT:
        return QVariant(int(qint32(mdb_get_int32(page, f.start))));
    case MDB_FLOAT:
        return QVariant(double(mdb_get_single(page, f.start)));
    case MDB_DOUBLE:
        return QVariant(mdb_get_double(page, f.start));
    case MDB_DATETIME:
        return QVariant(jetDate(mdb_get_double(page, f.start)));
    case MDB_MONEY:
        // Exact decimal text, built without printf and so without the locale.
        return QVariant(takeString(mdb_money_to_string(mdb, f.start)));
    case MDB_TEXT:
        // 255 characters at most: always within the default bind size.
        return QVariant(takeString(mdb_col_to_string(mdb, page, f.start, MDB_TEXT, f.siz)));
    case MDB_MEMO: {
        // libmdb converts into a buffer of bind_size bytes and silently cuts what does not fit,
        // so the buffer is sized from the stored length: UTF-8 needs at most 3 bytes per UCS-2
        // unit (1.5 x) and at most 2 per compressed byte (2 x).
        size_t stored = f.siz > MDB_MEMO_OVERHEAD ? size_t(f.siz) : 0;
        if (f.siz >= MDB_MEMO_OVERHEAD)
            stored = std::max(stored, size_t(mdb_get_int32(page, f.start) & 0x00ffffff));
        const size_t saved = mdb->bind_size;
        // Never below the default: libmdb's own reads copy up to a page into buffers this size.
        mdb_set_bind_size(mdb, std::max<size_t>(saved, 2 * stored + 16));
        QString s = takeString(mdb_col_to_string(mdb, page, f.start, MDB_MEMO, f.siz));
        mdb_set_bind_size(mdb, saved);
        return QVariant(s);
    }
    default:
        // Kinds the catalogue never had (binary, OLE, ids of replicas): not read.
        return QVariant();
    }
}

struct Object {
    QString name;
    int type = 0;
    unsigned long page = 0;
};

} // namespace

struct LegacyReader::Handle {
    MdbHandle *mdb = nullptr;
    std::vector<Object> objects;

    ~Handle()
    {
        if (mdb)
            mdb_close(mdb);
    }

    const Object *table(const QString &name) const
    {
        for (const Object &o : objects)
            if (o.type == MDB_TABLE && o.name.compare(name, Qt::CaseInsensitive) == 0)
                return &o;
        return nullptr;
    }
};

LegacyReader::LegacyReader() = default;
LegacyReader::~LegacyReader() = default;

bool LegacyReader::fail(Failure failure, const QString &detail)
{
    m_failure = failure;
    m_detail = detail;
    return false;
}

namespace
{

// The reading loop shared by the object list and the tables. `wanted` holds, for each column
// asked for, its index in the table; the sink gets those values in that order.
struct TableReader {
    TableReader(MdbHandle *handle, const QString &table) : mdb(handle), name(table) {}

    MdbHandle *mdb;
    QString name;
    QString problem;
    bool damaged = false;
    bool stopped = false;

    bool read(unsigned long page, const QStringList &columns, const LegacyReader::RowSink &sink,
              LegacyReader::TableInfo *info, QString *missingColumn)
    {
        MdbCatalogEntry entry{};
        entry.mdb = mdb;
        entry.object_type = MDB_TABLE;
        entry.table_pg = page;
        std::snprintf(entry.object_name, sizeof entry.object_name, "%s", name.toUtf8().constData());
        MdbTableDef *table = mdb_read_table(&entry);
        if (!table)
            return broken(
                QCoreApplication::translate("LegacyReader", "its definition cannot be read"));
        struct Free {
            MdbTableDef *t;
            ~Free() { mdb_free_tabledef(t); }
        } freeTable{table};

        // The definition page is still in the buffer: its bytes 20..23 hold the last number the
        // auto-number gave out, which libmdb does not read itself.
        const bool definitionAtHand = mdb->cur_pg == page && mdb->pg_buf[0] == MDB_PAGE_TABLE;
        const qint64 lastNumber = definitionAtHand ? qint64(mdb_get_int32(mdb->pg_buf, 20)) : -1;

        // A damaged usage map of length 0 comes back as a null pointer that mdb_fetch_row
        // dereferences; a sound one holds at least its 5-byte header.
        if (!table->usage_map || table->map_sz < 5)
            return broken(QCoreApplication::translate("LegacyReader", "its page map is damaged"));
        if (!mdb_read_columns(table))
            return broken(
                QCoreApplication::translate("LegacyReader", "its columns cannot be read"));

        const unsigned n = table->num_cols;
        std::vector<MdbColumn *> all(n);
        bool autoNumber = false;
        for (unsigned i = 0; i < n; ++i) {
            all[i] = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
            autoNumber = autoNumber || all[i]->is_long_auto;
        }
        std::vector<unsigned> wanted;
        if (columns.isEmpty())
            for (unsigned i = 0; i < n; ++i)
                wanted.push_back(i);
        for (const QString &column : columns) {
            unsigned found = n;
            for (unsigned i = 0; i < n && found == n; ++i)
                if (QString::fromUtf8(all[i]->name).compare(column, Qt::CaseInsensitive) == 0)
                    found = i;
            if (found == n) {
                *missingColumn = column;
                return false;
            }
            wanted.push_back(found);
        }
        if (info) {
            info->storedRows = table->num_rows;
            info->lastAutoNumber = autoNumber && lastNumber >= 0 ? lastNumber : -1;
        }

        std::vector<MdbField> fields(n);
        QVector<QVariant> row(int(wanted.size()));
        qint64 rows = 0;
        mdb_rewind_table(table);
        while (mdb_fetch_row(table)) {
            // A damaged page chain can hand out rows for ever.
            if (++rows > qint64(table->num_rows))
                return broken(QCoreApplication::translate("LegacyReader",
                                                          "it gives more rows than it holds"));
            // fetch hands values over only as text and gives NULL and "" the same empty text;
            // cracking the row it has just read gives the null flags and the raw offsets.
            int start = 0;
            size_t size = 0;
            if (mdb_find_row(mdb, int(table->cur_row) - 1, &start, &size) != 0 ||
                mdb_crack_row(table, start & 0x1fff, size, fields.data()) < 0)
                return broken(QCoreApplication::translate("LegacyReader", "a row cannot be read"));
            for (size_t i = 0; i < wanted.size(); ++i)
                row[int(i)] = fieldValue(mdb, all[wanted[i]], fields[wanted[i]]);
            if (!sink(row)) {
                stopped = true;
                return false;
            }
        }
        // A truncated file or a zeroed page often ends the read early without a word.
        if (rows != qint64(table->num_rows))
            return broken(
                QCoreApplication::translate("LegacyReader", "%1 of its %2 rows can be read")
                    .arg(rows)
                    .arg(qint64(table->num_rows)));
        return true;
    }

    bool broken(const QString &why)
    {
        damaged = true;
        problem = QStringLiteral("table %1: %2").arg(name, why);
        return false;
    }
};

} // namespace

bool LegacyReader::open(const QString &path)
{
    m_handle.reset();
    m_failure = Failure::None;
    m_detail.clear();
    // libmdb reads these when it opens a file: a stray MDBICONV turns every text into '?',
    // MDBOPTS can make it print rows, MDBPATH can make it open another file of the same name.
    qunsetenv("MDBICONV");
    qunsetenv("MDBOPTS");
    qunsetenv("MDBPATH");

    const QFileInfo file(path);
    if (!file.isFile())
        return fail(Failure::NotJet, QCoreApplication::translate("LegacyReader", "no such file"));
    auto handle = std::make_unique<Handle>();
    handle->mdb = mdb_open(QFile::encodeName(file.absoluteFilePath()).constData(), MDB_NOFLAGS);
    if (!handle->mdb)
        return fail(Failure::NotJet, QCoreApplication::translate(
                                         "LegacyReader", "libmdb does not take it for a Jet file"));
    // An empty or zero-filled file opens as Jet 3 (its first page reads as zeros).
    if (handle->mdb->f->jet_version != MDB_VER_JET4)
        return fail(Failure::NotJet,
                    QCoreApplication::translate("LegacyReader", "Jet version %1, not Jet 4")
                        .arg(handle->mdb->f->jet_version));
    // Jet writes whole pages; a copy cut short reads "successfully" with rows missing.
    if (file.size() % MDB_PGSIZE != 0)
        return fail(
            Failure::Damaged,
            QCoreApplication::translate("LegacyReader", "its size is not a whole number of pages"));

    // The object list, read from the system table at its fixed page with only the columns
    // needed. libmdb's own catalogue read also parses every object's properties, and a damaged
    // property record makes it loop for ever.
    std::vector<Object> objects;
    TableReader system{handle->mdb, QStringLiteral("MSysObjects")};
    QString missing;
    const bool listed = system.read(
        2, {QStringLiteral("Id"), QStringLiteral("Name"), QStringLiteral("Type")},
        [&](const QVector<QVariant> &row) {
            objects.push_back({row.at(1).toString(), row.at(2).toInt() & 0x7f,
                               (unsigned long)(row.at(0).toUInt() & 0x00ffffffu)});
            return true;
        },
        nullptr, &missing);
    if (!listed)
        return fail(Failure::Damaged,
                    system.damaged
                        ? system.problem
                        : QCoreApplication::translate("LegacyReader", "its object list lacks %1")
                              .arg(missing));
    handle->objects = std::move(objects);
    m_handle = std::move(handle);
    return true;
}

bool LegacyReader::hasTable(const QString &name) const
{
    return m_handle && m_handle->table(name);
}

bool LegacyReader::read(const QString &table, const QStringList &columns, const RowSink &sink,
                        TableInfo *info)
{
    if (!m_handle)
        return fail(Failure::NotJet, QCoreApplication::translate("LegacyReader", "not open"));
    const Object *object = m_handle->table(table);
    if (!object)
        return fail(Failure::NotCatalogue,
                    QCoreApplication::translate("LegacyReader", "it has no table %1").arg(table));
    TableReader reader{m_handle->mdb, object->name};
    QString missing;
    if (reader.read(object->page, columns, sink, info, &missing))
        return true;
    if (reader.stopped)
        return false;
    if (!missing.isEmpty())
        return fail(Failure::NotCatalogue,
                    QCoreApplication::translate("LegacyReader", "its table %1 has no column %2")
                        .arg(object->name, missing));
    return fail(Failure::Damaged, reader.problem);
}
