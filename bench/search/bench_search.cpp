// Times the keyword search ("All fields", three keywords) and Show All on a generated catalogue,
// each from the command until the list holds every entry and has been laid out and painted.

#include "browser/ItemList.h"
#include "browser/SearchBar.h"
#include "core/Command.h"
#include "core/DataFolder.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/PictureStore.h"
#include "mainwindow/frmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace
{

const char *const kColours[] = {"red", "blue", "green", "black", "white", "yellow", "grey"};
const char *const kStuffs[] = {"steel", "plastic", "wood", "glass", "brass", "cotton"};

bool generate(int items, QString *error)
{
    Transaction t;
    for (int c = 0; c < 50; ++c)
        if (!Execute(
                QStringLiteral("insert into tblCategory (cat_parentid, cat_name) values (?, ?)"),
                {c < 10 ? 1 : 2 + c % 10, QStringLiteral("Category %1").arg(c)}, error))
            return false;
    for (int i = 0; i < items; ++i) {
        const QString colour = QLatin1String(kColours[i % 7]);
        const QString stuff = QLatin1String(kStuffs[i % 6]);
        if (!Execute(QStringLiteral("insert into tblItem (item_catid, item_code, item_name, "
                                    "item_price, item_UnitAmount, item_weight, item_spec, "
                                    "item_color, item_outlook, item_stuff, item_annotate, "
                                    "item_createdate, item_lastmodifydate) values "
                                    "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {2 + i % 50, QStringLiteral("K-%1").arg(i, 6, 10, QLatin1Char('0')),
                      QStringLiteral("%1 %2 article %3").arg(colour, stuff).arg(i),
                      QString::number(1 + i % 997) + QStringLiteral(".50"),
                      QStringLiteral("12 pcs"), QStringLiteral("%1 g").arg(10 + i % 400),
                      QStringLiteral("%1 x %2 mm").arg(10 + i % 90).arg(20 + i % 70), colour,
                      QStringLiteral("matt"), stuff,
                      QStringLiteral("generated item number %1 for timing").arg(i),
                      QStringLiteral("2026-03-14"), QStringLiteral("2026-03-14")},
                     error))
            return false;
    }
    return t.commit(error);
}

// Runs a command `runs` times and prints the median and the slowest, with the entries listed.
template <typename Command> void time(const char *name, frmMain &main, int runs, Command command)
{
    QVector<double> ms;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer timer;
        timer.start();
        command();
        QApplication::processEvents();
        main.lvListView->viewport()->grab(); // forces the layout of every entry and a paint
        ms.append(timer.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-44s %6d entries   median %8.1f ms   max %8.1f ms\n", name,
                main.lvListView->entryCount(), ms.at(ms.size() / 2), ms.last());
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int items = argc > 1 ? QByteArray(argv[1]).toInt() : 20000;

    QTemporaryDir dir;
    DataFolder::setPath(dir.path());
    QString error;
    if (!EnsurePictureFolders(&error) || !Database::open(dir.path(), &error)) {
        std::fprintf(stderr, "catalogue: %s\n", qPrintable(error));
        return 1;
    }
    mMain::resetGlobals();
    QElapsedTimer gen;
    gen.start();
    if (!generate(items, &error)) {
        std::fprintf(stderr, "generate: %s\n", qPrintable(error));
        return 1;
    }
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
