#include "ServerAddress.h"

#include "Fail.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QUrl>

namespace
{

// Percent-decoding through UTF-8, so "a%20b" gives "a b" and an encoded "@" or "/" can sit inside
// a user, password or database name.
QString decoded(const QString &part)
{
    return QUrl::fromPercentEncoding(part.toUtf8());
}

// libpq's connection string quoting: backslash and quote escaped, the value between quotes.
QString quoted(const QString &value)
{
    QString out = value;
    // Backslashes are doubled before quotes get their backslash, so the backslash added for a
    // quote is not doubled again: it's becomes 'it\'s'.
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    out.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

} // namespace

// Only the scheme is tested, case-blind; text that passes can still fail parse().
bool ServerAddress::looksLikeAddress(const QString &text)
{
    return text.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           text.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

bool ServerAddress::parse(const QString &text, ServerAddress *address, QString *error)
{
    static const QRegularExpression form(
        QStringLiteral(
            "^postgres(?:ql)?://(?:([^@/?]*)@)?(\\[[^\\]]*\\]|[^/:?]*)(?::([0-9]*))?(?:/([^?]*))?"
            "(?:\\?(.*))?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QString example = QStringLiteral("postgresql://USER@HOST[:PORT]/DATABASE");
    // Trimmed so that blanks around pasted text do not break the anchored match.
    const auto match = form.match(text.trimmed());
    if (!match.hasMatch())
        return fail(error,
                    QCoreApplication::translate(
                        "ServerAddress", "\"%1\" is not the address of a team catalogue: write "
                                         "it as %2.")
                        .arg(text, example));
    ServerAddress a;
    const QString login = match.captured(1);
    // The login is split at its first raw colon before decoding, so a colon written as %3A stays
    // inside the user name.
    const int colon = login.indexOf(QLatin1Char(':'));
    a.user = decoded(colon < 0 ? login : login.left(colon));
    if (colon >= 0)
        a.password = decoded(login.mid(colon + 1));
    a.host = decoded(match.captured(2));
    // "[::1]" becomes "::1"; url() puts the brackets back on any host holding a colon.
    if (a.host.startsWith(QLatin1Char('[')))
        a.host = a.host.mid(1, a.host.size() - 2);
    // An empty port, as in "srv:/cat", leaves port 0, libpq's default. Digits that overflow int or
    // fall outside 1..65535 are refused.
    if (!match.captured(3).isEmpty()) {
        bool ok = false;
        a.port = match.captured(3).toInt(&ok);
        if (!ok || a.port <= 0 || a.port > 65535)
            return fail(error,
                        QCoreApplication::translate("ServerAddress", "\"%1\" is not a port number.")
                            .arg(match.captured(3)));
    }
    a.database = decoded(match.captured(4));
    const QString query = match.captured(5);
    // Each pair is split at its first '='; a key without '=' gets an empty value.
    for (const QString &pair : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const int equals = pair.indexOf(QLatin1Char('='));
        const QString key = decoded(equals < 0 ? pair : pair.left(equals)).trimmed();
        const QString value = equals < 0 ? QString() : decoded(pair.mid(equals + 1));
        // QPSQL separates its options with ';'.
        if (key.isEmpty() || value.contains(QLatin1Char(';')) || key.contains(QLatin1Char(';')))
            return fail(error, QCoreApplication::translate(
                                   "ServerAddress", "The parameter \"%1\" of the catalogue address "
                                                    "cannot be used.")
                                   .arg(pair));
        // These five keys replace the fields parsed from before '?', so "?host=/run/postgresql"
        // gives a socket folder. Any other key goes through setOption(), so a repeated key keeps
        // its last value.
        if (key == QLatin1String("host"))
            a.host = value;
        else if (key == QLatin1String("port"))
            a.port = value.toInt();
        else if (key == QLatin1String("user"))
            a.user = value;
        else if (key == QLatin1String("dbname"))
            a.database = value;
        else if (key == QLatin1String("password"))
            a.password = value;
        else
            a.setOption(key, value);
    }
    // The database may come from the path or from dbname; *address is written only once everything
    // passed.
    if (a.database.isEmpty())
        return fail(error,
                    QCoreApplication::translate(
                        "ServerAddress", "The catalogue address \"%1\" names no database: write "
                                         "it as %2.")
                        .arg(text, example));
    *address = a;
    return true;
}

// Built for display only: with user "u", host "srv", port 5433 and database "cat" this gives
// "u@srv:5433/cat", while an empty host or a socket folder with port 0 gives "u@localhost/cat".
QString ServerAddress::shown() const
{
    QString where =
        host.isEmpty() || host.startsWith(QLatin1Char('/')) ? QStringLiteral("localhost") : host;
    if (port > 0 && port != 5432)
        where += QLatin1Char(':') + QString::number(port);
    const QString who = user.isEmpty() ? QString() : user + QLatin1Char('@');
    return who + where + QLatin1Char('/') + database;
}

// A socket folder goes out as a host= parameter ahead of the options, percent-encoded, and parse()
// decodes it back into the host. An IPv6 host is bracketed without encoding.
QString ServerAddress::url() const
{
    auto enc = [](const QString &part) {
        return QString::fromLatin1(QUrl::toPercentEncoding(part));
    };
    QString text = QStringLiteral("postgresql://");
    if (!user.isEmpty())
        text += enc(user) + QLatin1Char('@');
    QStringList params;
    // A socket folder is no host name: it travels as a parameter.
    if (host.startsWith(QLatin1Char('/')))
        params << QStringLiteral("host=") + enc(host);
    else if (host.contains(QLatin1Char(':')))
        text += QLatin1Char('[') + host + QLatin1Char(']');
    else
        text += enc(host);
    if (port > 0)
        text += QLatin1Char(':') + QString::number(port);
    text += QLatin1Char('/') + enc(database);
    for (const auto &o : options)
        params << enc(o.first) + QLatin1Char('=') + enc(o.second);
    if (!params.isEmpty())
        text += QLatin1Char('?') + params.join(QLatin1Char('&'));
    return text;
}

// Only the options appear here; host, port, user and database go to QPSQL through their own
// setters. The pair sslmode=require gives "sslmode='require'". The keys are unquoted, which relies
// on parse() refusing ';' in keys and values.
QString ServerAddress::connectOptions() const
{
    QStringList parts;
    for (const auto &o : options)
        parts << o.first + QLatin1Char('=') + quoted(o.second);
    return parts.join(QLatin1Char(';'));
}

// The first entry with the key is returned. An absent key and a key set to empty both give an
// empty string, so addConnection() treats both as unset.
QString ServerAddress::option(const QString &key) const
{
    for (const auto &o : options)
        if (o.first == key)
            return o.second;
    return {};
}

// An existing key keeps its place and takes the new value; a new key is appended, so each key
// appears once.
void ServerAddress::setOption(const QString &key, const QString &value)
{
    for (auto &o : options)
        if (o.first == key) {
            o.second = value;
            return;
        }
    options.append({key, value});
}

// Works on a copy so the defaults never change this address or what url() writes. The connection
// is registered under `name`, and the caller must remove it with QSqlDatabase::removeDatabase.
QSqlDatabase ServerAddress::addConnection(const QString &name) const
{
    ServerAddress a = *this;
    if (a.option(QStringLiteral("connect_timeout")).isEmpty())
        a.setOption(QStringLiteral("connect_timeout"), QStringLiteral("10"));
    if (a.option(QStringLiteral("application_name")).isEmpty())
        a.setOption(QStringLiteral("application_name"), QStringLiteral("KELSAR"));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(a.host);
    if (a.port > 0)
        db.setPort(a.port);
    db.setDatabaseName(a.database);
    db.setUserName(a.user);
    db.setPassword(a.password);
    db.setConnectOptions(a.connectOptions());
    return db;
}
