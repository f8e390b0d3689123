#include "Main.h"

#include "Version.h"
#include "core/DataFolder.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/PictureStore.h"
#include "frmMain.h"
#include "frmSplash.h"
#include "ui/Prompts.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>

#include <cstdio>
#include <cstdlib>

namespace
{

void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("KELSAR"));
    QCoreApplication::setApplicationVersion(Version::text());
}

// Read before any window system is touched, so that --help and --version work without a display.
QString dataFolderArgument(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    nameApplication();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "KELSAR keeps a catalogue of products and clients and prints product sheets.\n\n"
        "The catalogue (DB.MDB) and the picture folders bPicture and sPicture are kept in the\n"
        "data folder: the folder given with --data-dir; otherwise the program's own folder\n"
        "when a DB.MDB already lies there; otherwise the per-user application data folder\n"
        "(on Linux ~/.local/share/KELSAR). A missing catalogue is created empty."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    QCommandLineOption dataDir(QStringLiteral("data-dir"),
                               QStringLiteral("Keep the catalogue and pictures in <dir> (created "
                                              "if missing)."),
                               QStringLiteral("dir"));
    parser.addOption(dataDir);
    // Options of the window system (-platform, -style ...) are left for QApplication.
    if (!parser.parse(QCoreApplication::arguments()) && parser.unknownOptionNames().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(parser.errorText()));
        std::exit(2);
    }
    if (parser.isSet(help))
        parser.showHelp(0);
    if (parser.isSet(version))
        parser.showVersion();
    return parser.value(dataDir);
}

QString chooseDataFolder(const QString &argument, QString *error)
{
    const QString folder = !argument.isEmpty()
                               ? argument
                               : DataFolder::chooseDefault(QApplication::applicationDirPath());
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("The data folder %1 could not be created.")
                     .arg(QDir::toNativeSeparators(folder));
        return {};
    }
    return folder;
}

} // namespace

int Main(int argc, char *argv[])
{
    const QString argument = dataFolderArgument(argc, argv);
    QApplication app(argc, argv);
    nameApplication();

    QString error;
    const QString folder = chooseDataFolder(argument, &error);
    if (folder.isEmpty()) {
        Prompts::error(nullptr, error);
        return 1;
    }
    if (!DataFolder::use(folder, &error)) {
        Prompts::error(nullptr, error);
        return 1;
    }
    mMain::resetGlobals();

    auto *splash = new frmSplash;
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    frmMain main;
    main.Load();

    splash->close();
    delete splash;
    main.show();
    const int status = QApplication::exec();
    Database::close();
    return status;
}
