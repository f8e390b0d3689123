#include "SearchIndex.h"

#include "Database.h"
#include "ListStatements.h"
#include "SearchCondition.h"
#include "SqlText.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <limits>

namespace
{

const QString kTable = QStringLiteral("tblItemSearch");
constexpr int kMinimumKeyword = 3; // the index knows runs of three characters
constexpr int kBatch = 2000;       // items indexed between two progress reports

// The searched columns: those of "All fields", which hold those of every other choice.
const QStringList &columns()
{
    static const QStringList all =
        SearchCondition::columnsFor(SearchCondition::fieldChoices().at(0));
    return all;
}

QString prefixed(const QString &prefix)
{
    QStringList out;
    for (const QString &c : columns())
        out << prefix + c;
    return out.join(QLatin1String(", "));
}

QStringList statements()
{
    const QString list = prefixed(QString());
    const QString insertNew = QStringLiteral("insert into %1 (rowid, %2) values (new.item_id, %3);")
                                  .arg(kTable, list, prefixed(QStringLiteral("new.")));
    // The index reads no text of its own: it keeps only where each run of characters occurs and
    // is told the old values when a row goes.
    const QString deleteOld =
        QStringLiteral("insert into %1 (%1, rowid, %2) values ('delete', old.item_id, %3);")
            .arg(kTable, list, prefixed(QStringLiteral("old.")));
    return {
        QStringLiteral("create virtual table %1 using fts5(%2, content='tblItem', "
                       "content_rowid='item_id', tokenize='trigram')")
            .arg(kTable, list),
        QStringLiteral("create trigger trgItemSearchInsert after insert on tblItem begin %1 end")
            .arg(insertNew),
        QStringLiteral("create trigger trgItemSearchDelete after delete on tblItem begin %1 end")
            .arg(deleteOld),
        QStringLiteral("create trigger trgItemSearchUpdate after update of %1 on tblItem begin "
                       "%2 %3 end")
            .arg(list, deleteOld, insertNew),
    };
}

bool exists(QSqlDatabase &db)
{
    QSqlQuery q(db);
    return db.driverName() == QLatin1String("QSQLITE") &&
           q.exec(QStringLiteral(
               "select 1 from sqlite_master where type='table' and name='tblItemSearch'")) &&
           q.next();
}

int characters(const QString &text)
{
    int n = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++n;
    }
    return n;
}

// The keywords as the condition splits them: at each single blank, each trimmed.
QStringList splitKeywords(const QString &keywords)
{
    QStringList out;
    for (const QString &w : keywords.split(QLatin1Char(' ')))
        out << SearchCondition::trimBlanks(w);
    return out;
}

} // namespace

namespace SearchIndex
{

QString create(QSqlDatabase &db)
{
    QSqlQuery q(db);
    for (const QString &statement : statements())
        if (!q.exec(statement))
            return q.lastError().text();
    return {};
}

bool ensure(QSqlDatabase &db, const Progress &progress, QString *error)
{
    if (db.driverName() != QLatin1String("QSQLITE") || exists(db))
        return true;
    const auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        db.rollback();
        return false;
    };
    if (!db.transaction())
        return fail(db.lastError().text());
    QSqlQuery q(db);
    const QString made = create(db);
    if (!made.isEmpty())
        return fail(made);
    if (!q.exec(QStringLiteral("select count(*) from tblItem")) || !q.next())
        return fail(q.lastError().text());
    const int total = q.value(0).toInt();
    q.finish();
    const QString list = prefixed(QString());
    const QString batch = QStringLiteral("insert into %1 (rowid, %2) select item_id, %2 from "
                                         "tblItem where item_id > ? and item_id <= ?")
                              .arg(kTable, list);
    const QString batchEnd = QStringLiteral("select item_id from tblItem where item_id > ? order "
                                            "by item_id limit 1 offset %1")
                                 .arg(kBatch - 1);
    qint64 after = -1;
    int done = 0;
    for (;;) {
        if (!goOn(progress, done, total))
            return fail(QStringLiteral("stopped"));
        q.prepare(batchEnd);
        q.addBindValue(after);
        if (!q.exec())
            return fail(q.lastError().text());
        const bool more = q.next();
        const qint64 upTo = more ? q.value(0).toLongLong() : std::numeric_limits<qint64>::max();
        q.finish();
        q.prepare(batch);
        q.addBindValue(after);
        q.addBindValue(upTo);
        if (!q.exec())
            return fail(q.lastError().text());
        done += qMax(0, q.numRowsAffected());
        if (!more)
            break;
        after = upTo;
    }
    q.finish();
    if (!db.commit())
        return fail(db.lastError().text());
    goOn(progress, total, total);
    return true;
}

bool available()
{
    QSqlDatabase db = Database::connection();
    return db.isOpen() && exists(db);
}

QString searchItems(const QString &condition, const QString &keywords, const QString &field)
{
    const QString plain = ListStatements::searchItems(condition);
    const QStringList searched = SearchCondition::columnsFor(field);
    if (searched.isEmpty())
        return plain;
    QStringList phrases;
    for (const QString &w : splitKeywords(keywords)) {
        if (characters(w) < kMinimumKeyword)
            return plain;
        QString phrase = w;
        phrase.replace(QLatin1Char('"'), QLatin1String("\"\""));
        phrases << QLatin1Char('"') + phrase + QLatin1Char('"');
    }
    if (!available())
        return plain;
    QString query = phrases.join(QLatin1String(" OR "));
    if (searched != columns())
        query = QLatin1Char('{') + searched.join(QLatin1Char(' ')) + QLatin1String("} : (") +
                query + QLatin1Char(')');
    // The index drives the statement, naming its items in item order as the table does, and each
    // is looked up by its id: the first screen of a search that matches most items is read
    // without the index naming all of them first (as "item_id in (...)" would have it do).
    return QStringLiteral("select tblitem.* from (select rowid as r from %1 where %1 match %2) s "
                          "join tblitem on item_id=s.r where (%3)")
        .arg(kTable, SqlText::quote(query), condition);
}

} // namespace SearchIndex
