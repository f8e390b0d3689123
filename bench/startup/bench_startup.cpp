// Start-up as the user sees it: from launching the real kelsar executable on a generated
// catalogue (2,000 categories, 20,000 items, clients and templates, so both trees are full) until
// its main window has been painted. The floor is this program started again as a bare
// QMainWindow, shown maximised like the main window and timed the same way. A second floor shows
// one line of Chinese text in that window, so that it loads the fonts as any window with text
// must (the font configuration and the fallback font for Chinese); set against it, the rest is
// the program's own. Launches alternate.
//
// Run: ./bench_startup [runs]   (internal: ./bench_startup --bare [text])

#include "core/Database.h"
#include "support/BenchReport.h"
#include "support/BenchSetup.h"
#include "support/CatalogueGenerator.h"
#include "ui/ShownProbe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace
{

// Milliseconds from starting `program` until it says its window is shown; -1 when it failed.
double launch(const QString &program, const QStringList &arguments)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(ShownProbe::kVariable), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    child.start(program, arguments);
    double ms = -1;
    while (child.waitForReadyRead(60000)) {
        if (child.readAllStandardOutput().contains("shown")) {
            ms = timer.nsecsElapsed() / 1e6;
            break;
        }
    }
    child.waitForFinished(60000);
    return ms;
}

int bareWindow(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow w;
    if (argc > 2 && qstrcmp(argv[2], "text") == 0)
        w.setCentralWidget(new QLabel(QStringLiteral("版本 1.0.0 KELSAR")));
    w.setWindowState(Qt::WindowMaximized);
    ShownProbe::quitWhenShown(&w);
    w.show();
    return QApplication::exec();
}

} // namespace

int main(int argc, char *argv[])
{
    Bench::preferOffscreen();
    if (argc > 1 && qstrcmp(argv[1], "--bare") == 0)
        return bareWindow(argc, argv);
    QApplication app(argc, argv);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 15;

    CatalogueOptions options;
    options.clients = 200;
    options.templates = 400;
    options.itemsPerTemplate = 10;
    const Bench::TemporaryCatalogue catalogue(options);
    const GeneratedCatalogue &generated = catalogue.generated();
    Database::close(); // the program opens the catalogue itself
    std::printf("catalogue: %d categories, %d items, %d clients, %d templates\n",
                generated.categories, generated.items, generated.clients, generated.templates);

    const QString kelsar = QStringLiteral(KELSAR_EXECUTABLE);
    QVector<double> program, floor, textFloor;
    Bench::alternate(
        runs,
        [&] {
            program << launch(kelsar, {QStringLiteral("--data-dir"), catalogue.path()});
        },
        [&] {
            const QString self = QCoreApplication::applicationFilePath();
            floor << launch(self, {QStringLiteral("--bare")});
            textFloor << launch(self, {QStringLiteral("--bare"), QStringLiteral("text")});
        });
    if (program.contains(-1) || floor.contains(-1) || textFloor.contains(-1)) {
        std::fprintf(stderr, "a launch did not show its window\n");
        return 1;
    }
    Bench::reportAgainst("start-up: launch until the main window is painted", program, floor);
    Bench::reportAgainst("start-up, against a bare window with a line of text", program, textFloor);
    return 0;
}
