#pragma once

#include <QString>
#include <QStringList>

// What differs between the two homes of a catalogue: the SQLite file and a PostgreSQL database.
// The one dialect is chosen when the catalogue opens (Database::dialect()); every statement that
// is not the same in both asks it here.
class SqlDialect
{
public:
    enum class Kind { Sqlite, Postgres };

    static const SqlDialect &sqlite();
    static const SqlDialect &postgres();

    Kind kind() const { return m_kind; }
    bool isServer() const { return m_kind == Kind::Postgres; }

    // The statements that make an empty catalogue: tables, indexes and the view (no rows).
    QStringList schema() const;
    // The function and triggers by which every committed change tells the other desks which
    // table changed (also run on a catalogue made before them); none for a file.
    QStringList changeNotices() const;
    // The table of every item's pictures (also made in a catalogue made before it); none for a
    // file.
    QStringList pictureTable() const;
    // The channel those notices go out on, for the catalogue in this database schema.
    static QString noticeChannel(const QString &schema);
    // Run after rows were stored with their own ids, so that the next new row gets a higher one.
    QStringList afterExplicitIds() const;
    // Run after a whole catalogue was loaded at once, once it is committed: a server's planner
    // learns the tables' new sizes, and the search indexes take in what was queued for them, at
    // once rather than when the server next gets round to it (until then a search reads every
    // item). None for a file.
    QStringList afterBulkLoad() const;

    // The column that keeps a template's items in the order they were placed.
    QString placementOrder() const;
    // A number column as text for LIKE.
    QString numberAsText(const QString &column) const;
    // "`column` matches `pattern` (a quoted LIKE pattern) without regard to case". A server
    // compares the column as text by ILIKE, which is what LIKE on its case-blind text does, in
    // the form its trigram indexes answer (searchIndexes()).
    QString caseBlindLike(const QString &column, const QString &pattern) const;
    // The trigram indexes of the searched item columns on a server, with the extension they need
    // (made on opening, where the login may); none for a file, whose index is its own.
    QStringList searchIndexes(const QStringList &columns) const;
    // A LIKE pattern that matches the names of those indexes, and of no other.
    static QString searchIndexNames();
    // LIKE takes the backslash as its escape character even without an escape clause.
    bool likeEscapesByDefault() const { return m_kind == Kind::Postgres; }
    // The insert, made to hand back the new row's id where the driver cannot tell it otherwise.
    QString returningId(const QString &insert) const;

    // The table's id column ("tblItem": "item_id"); empty for a table without one.
    static QString idColumn(const QString &table);

private:
    explicit SqlDialect(Kind kind) : m_kind(kind) {}
    Kind m_kind;
};
