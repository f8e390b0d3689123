/*
 * Copies a whole catalogue between the open catalogue file, which is SQLite, and a team catalogue
 * on PostgreSQL, in either direction. Copier does the work both ways. It first counts every
 * table's rows for progress, then copies each table in Database::tableNames() order using only the
 * columns both sides share. It notes the item ids as tblItem passes and finally copies each item's
 * picture set. copyTo writes into the server inside one transaction, and only when the server
 * holds no catalogue yet. copyFrom fills a new file in a StagedFolder from a read-only snapshot of
 * the server, and puts the folder in place only after the file has committed.
 */
#include "TeamCopy.h"

#include "LegacyImport.h"
#include "StagedFolder.h"
#include "core/DataFolder.h"
#include "core/Database.h"
#include "core/DbMessage.h"
#include "core/FolderPictures.h"
#include "core/SqlDialect.h"
#include "core/TablePictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVector>

namespace
{

const QString kServerConnection = QStringLiteral("kelsar-copy-server");
const QString kFileConnection = QStringLiteral("kelsar-copy-file");

// One side of a copy: its connection, the dialect of its home and its pictures.
struct Side {
    QSqlDatabase db;
    const SqlDialect *dialect;
    // dialect and pictures are borrowed pointers, so they must outlive the Copier.
    PictureHome *pictures;
};

QStringList columnsOf(QSqlDatabase &db, const QString &table, QString *error)
{
    QSqlQuery q(db);
    // The condition 1=0 returns no rows but still yields the column names. The names are
    // lowercased so that SQLite's names match PostgreSQL's, which folds unquoted names to
    // lowercase.
    if (!q.exec(QStringLiteral("select * from %1 where 1=0").arg(table))) {
        *error = DbMessage::cause(q.lastError());
        return {};
    }
    QStringList columns;
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i)
        columns << record.fieldName(i).toLower();
    return columns;
}

QString orderOf(const QString &table, const SqlDialect &dialect)
{
    // Tables with an id column are read in id order. tblTemplateImage is read in the dialect's
    // placing order. Any other table is read in whatever order the database returns.
    const QString id = SqlDialect::idColumn(table);
    if (!id.isEmpty())
        return QStringLiteral(" order by ") + id;
    if (table.compare(QLatin1String("tblTemplateImage"), Qt::CaseInsensitive) == 0)
        return QStringLiteral(" order by ") + dialect.placementOrder(); // the order of placing
    return {};
}

// Copies the rows of every table and every picture set from one side to the other, inside the
// transaction the caller holds open on the target. False with a sentence in *error.
class Copier
{
public:
    Copier(Side from, Side to, const Progress &progress)
        : m_from(std::move(from)), m_to(std::move(to)), m_progress(progress)
    {
    }

    bool run(TeamCopy::Summary *summary, QString *error)
    {
        // This first pass only counts rows, so progress has a total before any row is copied.
        qint64 total = 0;
        for (const QString &table : Database::tableNames()) {
            QSqlQuery q(m_from.db);
            if (!q.exec(QStringLiteral("select count(*) from %1").arg(table)) || !q.next())
                return fail(DbMessage::cause(q.lastError()), error);
            total += q.value(0).toLongLong();
        }
        m_total = int(total);
        // summary->rows[table] is created for each table as it is copied. A failing table stops
        // the run at once and leaves the rollback to the caller.
        for (const QString &table : Database::tableNames())
            if (!copyTable(table, &summary->rows[table], error))
                return false;
        // Pictures come last because m_items is filled only while tblItem is copied.
        return copyPictures(&summary->pictureSets, error);
    }

private:
    bool fail(const QString &sentence, QString *error)
    {
        *error = sentence;
        return false;
    }

    bool step(QString *error)
    {
        // m_done is passed before it is increased, so the first row reports 0 of the total. A
        // false answer becomes the stopped sentence, which the caller handles like any other
        // failure.
        if (goOn(m_progress, m_done++, m_total))
            return true;
        *error = stoppedNothingChanged();
        return false;
    }

    bool copyTable(const QString &table, qint64 *copied, QString *error)
    {
        const QStringList from = columnsOf(m_from.db, table, error);
        const QStringList to = columnsOf(m_to.db, table, error);
        // An empty list on either side ends the copy; a failed query has already put its cause in
        // *error.
        if (from.isEmpty() || to.isEmpty())
            return false;
        // Only columns present on both sides are copied, in the source's order, so a column that
        // one side lacks is left out instead of failing the insert.
        QStringList columns;
        for (const QString &column : from)
            if (to.contains(column))
                columns << column;
        QSqlQuery read(m_from.db);
        // Forward-only, so rows stream through once without being kept.
        read.setForwardOnly(true);
        if (!read.exec(QStringLiteral("select %1 from %2%3")
                           .arg(columns.join(QStringLiteral(", ")), table,
                                orderOf(table, *m_from.dialect))))
            return fail(DbMessage::cause(read.lastError()), error);
        QSqlQuery write(m_to.db);
        const QString insert =
            QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(table, columns.join(QStringLiteral(", ")),
                     QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        // The items' ids, for their pictures.
        const int itemId = table.compare(QLatin1String("tblItem"), Qt::CaseInsensitive) == 0
                               ? columns.indexOf(QLatin1String("item_id"))
                               : -1;
        // The insert is prepared once and bound per row by position, matching the select's column
        // order.
        if (!write.prepare(insert))
            return fail(DbMessage::cause(write.lastError()), error);
        while (read.next()) {
            for (int c = 0; c < columns.size(); ++c)
                write.bindValue(c, read.value(c));
            if (!write.exec())
                return fail(DbMessage::cause(write.lastError()), error);
            if (itemId >= 0)
                m_items.append(read.value(itemId).toInt());
            ++*copied;
            if (!step(error))
                return false;
        }
        // A fetch error ends the loop just as the last row would; this check tells the two cases
        // apart.
        if (read.lastError().isValid())
            return fail(DbMessage::cause(read.lastError()), error);
        return true;
    }

    bool copyPictures(qint64 *copied, QString *error)
    {
        // An item without pictures still calls fill with an empty set but is not counted. Any
        // failed read or fill stops the copy.
        for (const qint32 id : qAsConst(m_items)) {
            StoredPictures set;
            if (!m_from.pictures->readStored(id, &set, error) ||
                !m_to.pictures->fill(id, set, error))
                return false;
            if (!set.isEmpty())
                ++*copied;
        }
        return true;
    }

    Side m_from;
    Side m_to;
    Progress m_progress;
    int m_total = 0;
    int m_done = 0;
    QVector<qint32> m_items;
};

// A connection of the copy's own, removed with its last handle.
class OwnConnection
{
public:
    explicit OwnConnection(const QString &name) : m_name(name) {}
    ~OwnConnection()
    {
        // The handle is cleared before removeDatabase, which Qt expects to be called with no
        // QSqlDatabase of that name still in use.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    OwnConnection(const OwnConnection &) = delete;
    OwnConnection &operator=(const OwnConnection &) = delete;

    QSqlDatabase db;

private:
    QString m_name;
};

// Rows a catalogue has beyond its first ones: the root category, the print styles, clipboards.
QString holdsMore(QSqlDatabase &db, QString *error)
{
    QSqlQuery q(db);
    // All five counts come from one query. The root category, id 1 under parent 0, is not counted.
    if (!q.exec(QStringLiteral(
            "select (select count(*) from tblItem), (select count(*) from tblClient),"
            " (select count(*) from tblTemplate), (select count(*) from tblCategory where not"
            " (cat_id = 1 and cat_parentid = 0)), (select count(*) from tblItemPicture)")) ||
        !q.next()) {
        *error = DbMessage::cause(q.lastError());
        return {};
    }
    // If every count is zero the catalogue is empty: the result is an empty string and *error is
    // left untouched. Otherwise the sentence names four counts; picture rows take part in the test
    // but do not appear in the sentence.
    if (q.value(0).toLongLong() + q.value(1).toLongLong() + q.value(2).toLongLong() +
            q.value(3).toLongLong() + q.value(4).toLongLong() ==
        0)
        return {};
    return QCoreApplication::translate("TeamCopy", "it already holds a catalogue (%1 items, %2 "
                                                   "categories, %3 clients, %4 templates)")
        .arg(q.value(0).toLongLong())
        .arg(q.value(3).toLongLong())
        .arg(q.value(1).toLongLong())
        .arg(q.value(2).toLongLong());
}

bool execAll(QSqlDatabase &db, const QStringList &statements, QString *error)
{
    QSqlQuery q(db);
    for (const QString &statement : statements) {
        if (!q.exec(statement)) {
            *error = DbMessage::cause(q.lastError());
            return false;
        }
    }
    return true;
}

bool openServer(QSqlDatabase &db, const ServerAddress &address, bool readOnly, QString *error)
{
    // Every failure here produces the same sentence, with the server's address in front of the
    // cause.
    const auto failed = [&](const QString &why) {
        *error = QCoreApplication::translate("TeamCopy", "The team catalogue %1 cannot be used: %2")
                     .arg(address.shown(), why);
        return false;
    };
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        return failed(QCoreApplication::translate(
            "TeamCopy", "this installation has no PostgreSQL driver for Qt."));
    db = address.addConnection(kServerConnection);
    if (!db.open())
        return failed(DbMessage::cause(db.lastError()));
    const QString problem = Database::readyServerCatalogue(db, readOnly);
    // True when the catalogue is ready; otherwise failed() sets *error and returns false.
    return problem.isEmpty() || failed(problem);
}

} // namespace

namespace TeamCopy
{

QString Summary::text(const QString &into) const
{
    // tblTemplateImage rows are the templates' placings, shown as items placed.
    return QCoreApplication::translate("TeamCopy", "Copied %1 categories, %2 items, %3 clients "
                                                   "and %4 templates (%5 items placed) with %6 "
                                                   "picture sets into %7.")
        .arg(rows.value(QStringLiteral("tblCategory")))
        .arg(rows.value(QStringLiteral("tblItem")))
        .arg(rows.value(QStringLiteral("tblClient")))
        .arg(rows.value(QStringLiteral("tblTemplate")))
        .arg(rows.value(QStringLiteral("tblTemplateImage")))
        .arg(pictureSets)
        .arg(into);
}

Result copyTo(const ServerAddress &address, const Progress &progress)
{
    Result result;
    // Only a catalogue file can be copied up. A server catalogue, or no open catalogue at all, is
    // refused before any connection is made.
    if (Database::isServer() || !Database::connection().isOpen()) {
        result.error = QCoreApplication::translate(
            "TeamCopy", "Only a catalogue file can be copied into a team catalogue.");
        return result;
    }
    const QString into = address.shown();
    OwnConnection server(kServerConnection);
    if (!openServer(server.db, address, false, &result.error))
        return result;

    // This is the program's own connection, not an OwnConnection, so it stays open and registered
    // after the copy.
    QSqlDatabase file = Database::connection();
    FolderPictures folders;
    TablePictures table(kServerConnection);
    // The file is read as one snapshot while the server takes the copy in one transaction.
    if (!file.transaction() || !server.db.transaction()) {
        result.error = DbMessage::cause(server.db.lastError());
        file.rollback();
        return result;
    }
    QString why;
    // The same lock as a first start: two copies into one database cannot both find it empty.
    QString fuller;
    // pg_advisory_xact_lock is held until this transaction ends, so a second copy waits here and
    // then finds the rows the first one committed.
    bool ok = execAll(server.db, {QStringLiteral("select pg_advisory_xact_lock(74657)")}, &why);
    if (ok) {
        fuller = holdsMore(server.db, &why);
        // The copy goes ahead only when the check ran and found nothing.
        ok = why.isEmpty() && fuller.isEmpty();
    }
    // The three deletes clear the starting rows a new server catalogue holds, so the copied rows
    // with their own ids fit. afterExplicitIds then runs inside the same transaction, once the
    // rows have come in with their ids set.
    ok = ok &&
         execAll(server.db,
                 {QStringLiteral("delete from tblClipboard"),
                  QStringLiteral("delete from tblTemplateType"),
                  QStringLiteral("delete from tblCategory")},
                 &why) &&
         Copier({file, &SqlDialect::sqlite(), &folders},
                {server.db, &SqlDialect::postgres(), &table}, progress)
             .run(&result.summary, &why) &&
         execAll(server.db, SqlDialect::postgres().afterExplicitIds(), &why);
    // done is set only after the commit succeeds. Any earlier failure has already left its cause
    // in why.
    if (ok && !server.db.commit())
        why = DbMessage::cause(server.db.lastError());
    else if (ok)
        result.done = true;
    if (!result.done)
        server.db.rollback();
    file.rollback(); // it was only read
    // The copy stands; should this fail, the server catches up by itself later.
    QString ignored;
    // This runs only for a committed copy, after the transaction has ended.
    if (result.done)
        execAll(server.db, SqlDialect::postgres().afterBulkLoad(), &ignored);
    // An existing catalogue takes precedence over why in the message, because the copy was refused
    // rather than failed.
    if (!fuller.isEmpty())
        result.error = QCoreApplication::translate(
                           "TeamCopy", "Nothing was copied into the team catalogue %1: %2; a "
                                       "catalogue is only copied into an empty one.")
                           .arg(into, fuller);
    else if (!result.done)
        result.error = QCoreApplication::translate(
                           "TeamCopy", "Nothing was copied into the team catalogue %1: %2")
                           .arg(into, why);
    server.db.close();
    return result;
}

Result copyFrom(const ServerAddress &address, const QString &target, const Progress &progress)
{
    Result result;
    // The target is checked before anything is made beside it.
    const QString problem = LegacyImport::targetProblem(target);
    if (!problem.isEmpty()) {
        result.error = problem;
        return result;
    }
    StagedFolder staging(target, QStringLiteral("copy"));
    if (!staging.isValid(&result.error))
        return result;
    // The new file and its picture folders are made inside the staged folder, not at the target.
    const QString catalogue = Database::fileName(staging.path());
    FolderPictures folders(staging.path());
    if (!Database::create(catalogue, &result.error) || !folders.prepare(&result.error))
        return result;

    QString why;
    {
        OwnConnection server(kServerConnection);
        if (!openServer(server.db, address, true, &result.error))
            return result;
        OwnConnection file(kFileConnection);
        file.db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kFileConnection);
        file.db.setDatabaseName(catalogue);
        TablePictures table(kServerConnection);
        // One snapshot of the server: a change another desk commits meanwhile is all in the copy
        // or not at all.
        bool ok = file.db.open() && file.db.transaction();
        if (!ok)
            why = DbMessage::cause(file.db.lastError());
        // The server's transaction begins before the isolation level is set, because PostgreSQL
        // accepts SET TRANSACTION only before the transaction's first query. The new file's
        // template types and categories are then cleared to make room for the copied ones.
        ok = ok && server.db.transaction() &&
             execAll(server.db,
                     {QStringLiteral("set transaction isolation level repeatable read, read only")},
                     &why) &&
             execAll(file.db,
                     {QStringLiteral("delete from tblTemplateType"),
                      QStringLiteral("delete from tblCategory")},
                     &why) &&
             Copier({server.db, &SqlDialect::postgres(), &table},
                    {file.db, &SqlDialect::sqlite(), &folders}, progress)
                 .run(&result.summary, &why);
        // A failed commit turns ok false, so the file is rolled back and the folder is not put in
        // place.
        if (ok && !file.db.commit()) {
            why = DbMessage::cause(file.db.lastError());
            ok = false;
        }
        if (!ok)
            file.db.rollback();
        server.db.rollback(); // it was only read
        file.db.close();
        server.db.close();
        result.done = ok;
    }
    // putInPlace runs only for a committed copy. When it fails, its sentence becomes why, and the
    // staged folder is removed when staging goes out of scope.
    if (result.done && !staging.putInPlace(&why))
        result.done = false;
    if (!result.done)
        result.error = QCoreApplication::translate(
                           "TeamCopy", "The team catalogue %1 was not copied into %2: %3")
                           .arg(address.shown(), QDir::toNativeSeparators(target), why);
    return result;
}

} // namespace TeamCopy
