#pragma once

#include "Progress.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

#include <functional>

class SqlDialect;
struct ServerAddress;

// The catalogue: the file DB.MDB (SQLite), or a team catalogue in a PostgreSQL database. One
// connection for the whole process, opened at start; the dialect of its home is chosen then.
class Database
{
public:
    static QString fileName(const QString &folder); // folder/DB.MDB
    static QSqlDatabase connection();

    // Opens the catalogue of the data folder, creating it with its schema and seed rows when the
    // file is missing or holds no table at all. Any other existing file is only ever opened, never
    // rewritten: when it cannot be used the result is false and *error says, naming the file,
    // what is wrong with it. A change that a crash cut short is undone first, as SQLite does on
    // the first write; a file that is busy with another program's change is said to be busy.
    // A catalogue made before the search index gets it now; `indexProgress` hears how far.
    static bool open(QString *error, const Progress &indexProgress = {});
    // Opens the catalogue only to read it, as the export does: nothing is created, filled,
    // undone or added, and a missing, empty or table-less file is "no catalogue".
    static bool openReadOnly(QString *error);
    static void close();

    // Opens the team catalogue at `address`. A database without any table gets the catalogue's
    // tables, first rows and view, in one transaction; a database holding anything else is
    // refused, as a foreign file is. A catalogue without the search's indexes gets them;
    // `indexProgress` hears how far.
    static bool openServer(const ServerAddress &address, QString *error,
                           const Progress &indexProgress = {});
    // Only to read it: an empty database is "no catalogue" and stays empty.
    static bool openServerReadOnly(const ServerAddress &address, QString *error);

    // Readies a team catalogue on a connection of its own (one that copies a catalogue in or out
    // while the program's catalogue stays open): an empty database gets the catalogue, an older
    // catalogue what this version adds (unless readOnly). Empty, or what is wrong, as words to
    // follow "The team catalogue ... cannot be used:".
    static QString readyServerCatalogue(QSqlDatabase &db, bool readOnly);
    // Makes the catalogue file `path` with its tables and first rows, written whole beside it and
    // put in place by a rename that never replaces a file. False with a sentence in *error.
    static bool create(const QString &path, QString *error);

    static bool isServer();
    static const SqlDialect &dialect();
    static const ServerAddress &server();
    // Whose clipboard rows the program writes and reads: on a server the login and the machine
    // ("writer@desk-3"), so that desks sharing the table never paste each other's cut; in a file,
    // where there is one desk, empty.
    static QString desk();
    static void setDesk(const QString &desk); // tests: a second desk in the same process
    // Where a team catalogue's changes are announced to the desks (ChangeWatch); empty for a file.
    static QString noticeChannel();
    // How windows name the open catalogue: the file's path, or user@host/db.
    static QString shownName();

    // Empty when the open catalogue can be changed; otherwise a plain sentence saying why not (a
    // read-only file or folder, a lock held by another program). Changes nothing.
    static QString writeProblem();

    // A team catalogue's connection that broke (the server stopped, the network went): from the
    // first statement that finds it out until reconnect(), statements fail at once with
    // lostConnection() instead of waiting on a dead line. Always false for a file.
    static bool connectionLost();
    static void noteConnectionLost();
    // Told, once, when the connection is found lost (ConnectionKeeper).
    static void setLostListener(std::function<void()> listener);
    // What a statement fails with while the connection is lost: SQLSTATE 08006, no driver words.
    static QSqlError lostConnection();
    // Whether the server still answers on the catalogue's connection (one round trip); true for
    // a file.
    static bool answers();
    // Opens a lost team catalogue's connection again, to the same address with the same login
    // (and the password given at start, kept in memory). False with the reason in *error.
    static bool reconnect(QString *error);

    static const QStringList &tableNames();

    static const QString &rootCategoryName();

    // The column holding a table's row version ("tblItem": "item_rowversion"); empty for a
    // table whose rows carry none.
    static QString rowVersionColumn(const QString &table);

private:
    static bool openServerCatalogue(const ServerAddress &address, bool readOnly, QString *error,
                                    const Progress &indexProgress = {});
    static bool fillBlank(const QString &path, QString *error);
    static bool checkUsable(const QString &path, bool *blank, bool *interrupted, QString *error);
    static bool undoInterrupted(const QString &path, QString *error);
    static void ensurePlacementIndex(QSqlDatabase &db);
    static void ensureAddedColumns(QSqlDatabase &db);
};
