/*
 * Prepares the catalogues the benchmarks run on: a generated file catalogue in a temporary
 * directory, or one generated on a PostgreSQL server inside a schema of its own, and picks the
 * offscreen platform. Any failure prints a message to stderr and ends the process with exit code 1
 * rather than returning an error.
 */
#include "BenchSetup.h"

#include "core/Database.h"
#include "core/Globals.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <cstdlib>

namespace Bench
{

void preferOffscreen()
{
    // Only when unset, so a platform chosen in the environment wins; it must run before
    // QApplication is made, since the platform is read then.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

TemporaryCatalogue::TemporaryCatalogue(const CatalogueOptions &options)
{
    QString error;
    m_generated = generateCatalogue(m_dir.path(), options, &error);
    // The directory's validity is checked after generation; the printed reason prefers the
    // generator's error over the directory's.
    if (!m_dir.isValid() || !error.isEmpty()) {
        std::fprintf(stderr, "generation failed: %s\n",
                     qPrintable(error.isEmpty() ? m_dir.errorString() : error));
        std::exit(1);
    }
    mMain::resetGlobals();
}

namespace
{

[[noreturn]] void giveUp(const QString &why)
{
    std::fprintf(stderr, "%s\n", qPrintable(why));
    std::exit(1);
}

// Runs statements on the server through a connection of its own.
QString runOnServer(const ServerAddress &address, const QStringList &statements)
{
    const QString name = QStringLiteral("bench-admin");
    QString failure;
    {
        QSqlDatabase db = address.addConnection(name);
        if (!db.open()) {
            failure = db.lastError().text();
        } else {
            QSqlQuery q(db);
            for (const QString &s : statements)
                if (!q.exec(s)) {
                    failure = s + QStringLiteral(": ") + q.lastError().text();
                    break;
                }
        }
    }
    QSqlDatabase::removeDatabase(name);
    return failure;
}

} // namespace

TemporaryServerCatalogue::TemporaryServerCatalogue(const CatalogueOptions &options)
{
    const QString text = qEnvironmentVariable("KELSAR_BENCH_POSTGRES");
    QString error;
    ServerAddress server;
    if (text.isEmpty())
        giveUp(QStringLiteral("KELSAR_BENCH_POSTGRES names no server (eval \"$(bash "
                              "scripts/postgres.sh start)\" and use its KELSAR_TEST_POSTGRES)"));
    if (!ServerAddress::parse(text, &server, &error))
        giveUp(error);
    // The process id keeps this schema apart from other runs on the same server; the statements
    // that follow hold an advisory lock around the extension creation, so sessions taking the same
    // key wait for each other, then drop and recreate the schema so it starts empty.
    m_schema = QStringLiteral("bench_%1").arg(QCoreApplication::applicationPid());
    // The extensions once for the database, where every schema's search path finds them.
    const QString failure =
        runOnServer(server, {QStringLiteral("set client_min_messages = warning"),
                             QStringLiteral("select pg_advisory_lock(74658)"),
                             QStringLiteral("create extension if not exists citext schema public"),
                             QStringLiteral("create extension if not exists pg_trgm schema public"),
                             QStringLiteral("select pg_advisory_unlock(74658)"),
                             QStringLiteral("drop schema if exists %1 cascade").arg(m_schema),
                             QStringLiteral("create schema %1").arg(m_schema)});
    if (!failure.isEmpty())
        giveUp(QStringLiteral("the benchmark's schema could not be made: ") + failure);
    // m_server keeps the plain address for the admin connection in the destructor; m_address adds
    // a search_path, so the generated tables land in the schema and the extensions in public are
    // still found.
    m_server = server;
    m_address = server;
    m_address.setOption(QStringLiteral("options"),
                        QStringLiteral("-c search_path=%1,public").arg(m_schema));
    m_generated = generateServerCatalogue(m_address, m_dir.path(), options, &error);
    if (!m_dir.isValid() || !error.isEmpty())
        giveUp(QStringLiteral("generation failed: ") +
               (error.isEmpty() ? m_dir.errorString() : error));
    mMain::resetGlobals();
}

TemporaryServerCatalogue::~TemporaryServerCatalogue()
{
    // The program's connection is closed before the schema and everything in it is dropped.
    Database::close();
    runOnServer(m_server, {QStringLiteral("set client_min_messages = warning"),
                           QStringLiteral("drop schema if exists %1 cascade").arg(m_schema)});
}

} // namespace Bench
