#include "Main.h"

#include "Version.h"
#include "core/DataFolder.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/PictureStore.h"
#include "frmMain.h"
#include "frmSplash.h"
#include "print/PrintResult.h"
#include "ui/ProgramStyle.h"
#include "ui/Prompts.h"
#include "ui/ShownProbe.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace
{

void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("KELSAR"));
    QCoreApplication::setApplicationVersion(Version::text());
}

struct CommandLine {
    QString dataDir;
    bool exportPdf = false;
    QString templateId;
    QString pdfFile;
};

// Read before any window system is touched, so that --help, --version and --export-pdf work
// without a display.
CommandLine readCommandLine(int argc, char *argv[])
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
    QCommandLineOption exportPdf(
        QStringLiteral("export-pdf"),
        QStringLiteral("Write the print template <TEMPLATE_ID> as an A4 PDF to the file named "
                       "after it (--export-pdf TEMPLATE_ID FILE) and exit, without opening a "
                       "window."),
        QStringLiteral("TEMPLATE_ID"));
    parser.addOption(exportPdf);
    // Options of the window system (-platform, -style ...) are left for QApplication.
    if (!parser.parse(QCoreApplication::arguments()) && parser.unknownOptionNames().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(parser.errorText()));
        std::exit(2);
    }
    if (parser.isSet(help))
        parser.showHelp(0);
    if (parser.isSet(version))
        parser.showVersion();
    CommandLine line;
    line.dataDir = parser.value(dataDir);
    if (parser.isSet(exportPdf)) {
        const QStringList files = parser.positionalArguments();
        if (files.size() != 1) {
            std::fprintf(stderr, "--export-pdf needs a template id and one file name: "
                                 "--export-pdf TEMPLATE_ID FILE\n");
            std::exit(2);
        }
        line.exportPdf = true;
        line.templateId = parser.value(exportPdf);
        line.pdfFile = files.first();
    }
    return line;
}

// Writes the template's pages as a PDF without a window: the offscreen platform gives the fonts
// without a display. The catalogue is only read; nothing is created for an export.
int exportPdfAndExit(int argc, char *argv[], const CommandLine &line)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's remarks about the environment (no runtime folder and the like) are not the export's
    // business: a successful export prints nothing, a failed one its own sentence.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    QGuiApplication app(argc, argv);
    nameApplication();
    auto failWith = [](const QString &sentence) {
        std::fprintf(stderr, "%s\n", qPrintable(sentence));
        return 1;
    };

    bool isNumber = false;
    const qint32 templateId = line.templateId.toInt(&isNumber);
    if (!isNumber || templateId <= 0)
        return failWith(QStringLiteral("\"%1\" is not a template id: give the number of a "
                                       "print template.")
                            .arg(line.templateId));
    const QString folder = !line.dataDir.isEmpty()
                               ? line.dataDir
                               : DataFolder::chooseDefault(QGuiApplication::applicationDirPath());
    if (!QFileInfo::exists(Database::fileName(folder)))
        return failWith(
            QStringLiteral("There is no catalogue in %1.").arg(QDir::toNativeSeparators(folder)));
    DataFolder::setPath(folder);
    QString error;
    if (!Database::open(&error))
        return failWith(error);
    const bool written = exportTemplatePdf(templateId, line.pdfFile, &error);
    Database::close();
    return written ? 0 : failWith(error);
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
    const CommandLine line = readCommandLine(argc, argv);
    if (line.exportPdf)
        return exportPdfAndExit(argc, argv, line);
    const QString argument = line.dataDir;
    QApplication app(argc, argv);
    nameApplication();
    QApplication::setStyle(new ProgramStyle);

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
    if (qEnvironmentVariableIsSet(ShownProbe::kVariable))
        ShownProbe::quitWhenShown(&main);
    main.show();
    const int status = QApplication::exec();
    Database::close();
    return status;
}
