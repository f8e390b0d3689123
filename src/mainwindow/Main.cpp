#include "Main.h"

#include "Database.h"
#include "DataFolder.h"
#include "Globals.h"
#include "PictureStore.h"
#include "Prompts.h"
#include "Version.h"
#include "frmMain.h"
#include "frmSplash.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>

namespace {

QString chooseDataFolder(const QApplication &app, QString *error)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "KELSAR keeps a catalogue of products and clients and prints product sheets.\n\n"
        "The catalogue (DB.MDB) and the picture folders bPicture and sPicture are kept in the\n"
        "data folder: the folder given with --data-dir; otherwise the program's own folder\n"
        "when a DB.MDB already lies there; otherwise the per-user application data folder\n"
        "(on Linux ~/.local/share/KELSAR). A missing catalogue is created empty."));
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption dataDir(QStringLiteral("data-dir"),
                               QStringLiteral("Keep the catalogue and pictures in <dir> (created "
                                              "if missing)."),
                               QStringLiteral("dir"));
    parser.addOption(dataDir);
    parser.process(app); // --help and --version print and end here

    const QString folder = parser.isSet(dataDir)
                               ? parser.value(dataDir)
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
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KELSAR"));
    QApplication::setApplicationVersion(Version::text());

    QString error;
    const QString folder = chooseDataFolder(app, &error);
    if (folder.isEmpty()) {
        Prompts::error(nullptr, error);
        return 1;
    }
    DataFolder::setPath(folder);

    if (!EnsurePictureFolders(&error) || !Database::open(folder, &error)) {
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
