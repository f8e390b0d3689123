#pragma once

#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVector>

// Where a team catalogue lives: a PostgreSQL database, named as
// postgresql://USER@HOST[:PORT]/DBNAME[?key=value&...]. The parameters are libpq's own
// (sslmode=require, host=/run/postgresql for a local socket, ...) and are passed on unchanged.
struct ServerAddress {
    QString user;
    QString password; // only from the address or a prompt; never written anywhere
    QString host;     // empty: libpq's default (the local socket)
    int port = 0;     // 0: libpq's default
    QString database;
    QVector<QPair<QString, QString>> options;

    bool isValid() const { return !database.isEmpty(); }

    // False with a sentence in *error when `text` is no such address.
    static bool parse(const QString &text, ServerAddress *address, QString *error);
    static bool looksLikeAddress(const QString &text);

    // How windows name the catalogue: user@host/db (the port only when it is not the default).
    QString shown() const;
    // The address written out again, without the password: what a setting or a child process
    // is given.
    QString url() const;
    // The parameters as QPSQL's connect options (key='value', separated by ';').
    QString connectOptions() const;
    // A Qt SQL connection named `name` to this address, not yet open: libpq's parameters as
    // given, and unless given a connect timeout (a server that does not answer is reported, not
    // waited for without end) and the program's name for the server's list of sessions.
    QSqlDatabase addConnection(const QString &name) const;
    QString option(const QString &key) const;
    void setOption(const QString &key, const QString &value);
};
