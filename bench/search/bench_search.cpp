// Times the keyword search ("All fields", three keywords) and Show All on a generated catalogue,
// each from the command until the list holds every entry and has been laid out and painted.

#include "browser/ItemList.h"
#include "browser/SearchBar.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "mainwindow/frmMain.h"
#include "support/BenchReport.h"
#include "support/CatalogueGenerator.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace
{

// Runs a command `runs` times, each until the list is laid out and painted, and reports it.
void time(const char *name, frmMain &main, int runs, const std::function<void()> &command)
{
    const QVector<double> ms = Bench::timeRuns(runs, [&] {
        command();
        QApplication::processEvents();
        main.lvListView->viewport()->grab(); // forces the layout of every entry and a paint
    });
    Bench::report(name, ms, main.lvListView->entryCount());
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int items = argc > 1 ? QByteArray(argv[1]).toInt() : 20000;

    QTemporaryDir dir;
    QString error;
    QElapsedTimer gen;
    gen.start();
    CatalogueOptions options;
    options.categories = 50;
    options.items = items;
    options.itemCategories = 50;
    options.smallPictures = false;
    generateCatalogue(dir.path(), options, &error);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "generate: %s\n", qPrintable(error));
        return 1;
    }
    mMain::resetGlobals();
    std::printf("generated %d items in %.0f ms\n", items, gen.nsecsElapsed() / 1e6);

    frmMain main;
    main.Load();
    main.setWindowState(Qt::WindowNoState);
    main.resize(1280, 860);
    main.show();
    QApplication::processEvents();

    SearchBar *bar = main.fraSearch;
    auto search = [&](const QString &keywords) {
        return [&, keywords] {
            bar->txtKeyWords->setText(keywords);
            bar->cboFields->setCurrentIndex(0); // All fields
            bar->CboSubcat->setCurrentIndex(0); // All category
            bar->cmdSearch->click();
        };
    };
    const int runs = 5;
    time("search All fields \"red steel 2026\" (all)", main, runs,
         search(QStringLiteral("red steel 2026")));
    time("search All fields \"red steel glass\"", main, runs,
         search(QStringLiteral("red steel glass")));
    time("search All fields \"zzz qqq xxx\" (none)", main, runs,
         search(QStringLiteral("zzz qqq xxx")));
    time("Show All", main, runs, [&] { main.mShowAll(); });

    main.hide();
    Database::close();
    return 0;
}
