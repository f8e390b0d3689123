#pragma once

#include "CatalogueGenerator.h"
#include "core/ServerAddress.h"

#include <QApplication>
#include <QTemporaryDir>

// What every benchmark does before it times anything.
namespace Bench
{

// Runs without a display unless QT_QPA_PLATFORM names one; call it before the QApplication.
void preferOffscreen();

// A catalogue generated into a temporary folder that is the data folder while this lives, with
// the hand-over globals at their start values. When generation fails the benchmark ends with the
// reason and exit status 1: nothing after it would mean anything.
class TemporaryCatalogue
{
public:
    explicit TemporaryCatalogue(const CatalogueOptions &options);
    QString path() const { return m_dir.path(); }
    const GeneratedCatalogue &generated() const { return m_generated; }

private:
    QTemporaryDir m_dir;
    GeneratedCatalogue m_generated;
};

// A team catalogue generated into a schema of its own on the server named by
// KELSAR_BENCH_POSTGRES (a postgresql:// address of a login that may make schemas, such as a
// throwaway server from scripts/postgres.sh start), with a temporary data folder; the schema is
// dropped again when this ends. Without a server, or when generation fails, the benchmark ends
// with the reason and exit status 1.
class TemporaryServerCatalogue
{
public:
    explicit TemporaryServerCatalogue(const CatalogueOptions &options);
    ~TemporaryServerCatalogue();
    TemporaryServerCatalogue(const TemporaryServerCatalogue &) = delete;
    TemporaryServerCatalogue &operator=(const TemporaryServerCatalogue &) = delete;
    QString path() const { return m_dir.path(); }
    const ServerAddress &address() const { return m_address; }
    const GeneratedCatalogue &generated() const { return m_generated; }

private:
    QTemporaryDir m_dir;
    ServerAddress m_server;  // as given
    ServerAddress m_address; // in the schema
    QString m_schema;
    GeneratedCatalogue m_generated;
};

// The main window as the program opens it (maximised), or in a window of `size`: loaded, shown
// and painted once.
template <class MainWindow> void showMainWindow(MainWindow &window, const QSize &size = QSize())
{
    window.Load();
    if (size.isValid()) {
        window.setWindowState(Qt::WindowNoState);
        window.resize(size);
    }
    window.show();
    QApplication::processEvents();
}

} // namespace Bench
