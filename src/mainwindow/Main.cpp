#include "Main.h"

#include "Language.h"
#include "Version.h"
#include "core/DataFolder.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/ListStatements.h"
#include "core/PictureStore.h"
#include "core/PrintPictures.h"
#include "core/ServerAddress.h"
#include "exchange/Backup.h"
#include "exchange/CategoryPaths.h"
#include "exchange/ItemImport.h"
#include "exchange/LegacyImport.h"
#include "exchange/SheetExport.h"
#include "frmMain.h"
#include "frmSplash.h"
#include "print/PrintResult.h"
#include "ui/ProgramStyle.h"
#include "ui/Prompts.h"
#include "ui/ShownProbe.h"
#include "ui/WorkProgress.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLocale>

#include <cstdio>
#include <memory>

namespace
{

void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("KELSAR"));
    QCoreApplication::setApplicationVersion(Version::text());
}

struct CommandLine {
    int status = -1; // 0 or more: the program ends at once with this status
    QString dataDir;
    ServerAddress server; // valid: a team catalogue (--database or KELSAR_DATABASE)
    bool exportPdf = false;
    QString templateId;
    QString pdfFile;
    QString language;       // --lang: zh or en, for this run
    QString importLegacy;   // the earlier version's folder
    QString printPictures;  // the folder of photos by item code
    QString readLegacy;     // the reading mode of an import: the Jet file ...
    QString readLegacyInto; // ... and the folder of the catalogue it writes
    QString exportItems;    // a spreadsheet of items ...
    QString categoryPath;   // ... of this category, or of all items
    QString exportClients;  // a spreadsheet of the clients
    QString importItems;    // a CSV file of items ...
    QString pictures;       // ... and a folder of pictures named by product code
    QString existing;       // "update" or "skip": rows whose code is an item's
    QString encoding;       // "utf-8" or "gb18030"; detected when empty
    QString backup;         // a backup of the catalogue written to this file
    QString restore;        // a backup restored into the data folder
};

// Options the window system reads for itself (QGuiApplication, QApplication and the X11
// platform), with or without a value. They are left in place for QApplication; any other option
// is this program's or a mistake.
struct WindowSystemOption {
    const char *name;
    bool takesValue;
};
const WindowSystemOption kWindowSystemOptions[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},
    {"qwindowtitle", true},    {"geometry", true},
    {"title", true},           {"icon", true},
    {"display", true},         {"name", true},
    {"session", true},         {"style", true},
    {"stylesheet", true},      {"qmljsdebugger", false},
    {"reverse", false},        {"widgetcount", false},
    {"nograb", false},         {"dograb", false},
    {"sync", false},           {"testability", false},
};

// The arguments without the window system's options and their values.
QStringList withoutWindowSystemOptions(const QStringList &arguments)
{
    QStringList kept;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        if (i == 0 || arg == QLatin1String("--") || !arg.startsWith(QLatin1Char('-'))) {
            kept << arg;
            if (arg == QLatin1String("--")) // what follows is no option
                return kept + arguments.mid(i + 1);
            continue;
        }
        // The window system takes its options with one dash or two, and a value after '='.
        QString name = arg.mid(arg.startsWith(QLatin1String("--")) ? 2 : 1);
        const int equals = name.indexOf(QLatin1Char('='));
        const bool inlineValue = equals >= 0;
        if (inlineValue)
            name.truncate(equals);
        bool taken = false;
        for (const WindowSystemOption &o : kWindowSystemOptions) {
            if (name == QLatin1String(o.name)) {
                taken = true;
                if (o.takesValue && !inlineValue)
                    ++i; // its value
                break;
            }
        }
        if (!taken)
            kept << arg;
    }
    return kept;
}

// The option as the user typed it, without a value given after '='.
QString typedOption(const QStringList &arguments, const QString &name)
{
    for (const QString &arg : arguments.mid(1)) {
        if (arg == QLatin1String("--"))
            break;
        if (!arg.startsWith(QLatin1Char('-')))
            continue;
        const QString typed = arg.section(QLatin1Char('='), 0, 0);
        QString bare = typed;
        while (bare.startsWith(QLatin1Char('-')))
            bare.remove(0, 1);
        if (bare == name)
            return typed;
    }
    return QStringLiteral("--") + name;
}

// Reads the command line before any window system is touched, so that --help, --version,
// --export-pdf and a refused command line work without a display. A command line the program
// does not understand is refused, naming what is wrong and showing the usage: a mistyped option
// must not open a window (or, in a script without a display, hang) instead of doing its job.
CommandLine readCommandLine(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    nameApplication();
    QCommandLineParser parser;
    // "-data-dir" is "--data-dir", not eight one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "KELSAR keeps a catalogue of products and clients and prints product sheets.\n\n"
        "The catalogue (DB.MDB) and the picture folders bPicture, sPicture and pPicture are kept\n"
        "in the data folder: the folder given with --data-dir; otherwise the program's own folder\n"
        "when a DB.MDB already lies there (a portable copy, not an installed program);\n"
        "otherwise the per-user application data folder (on Linux ~/.local/share/KELSAR).\n"
        "A missing catalogue is created empty.\n\n"
        "A team catalogue lives in a PostgreSQL database that several desks share: give its\n"
        "address with --database (or in KELSAR_DATABASE when neither --database nor\n"
        "--data-dir is given). Its pictures are kept in the data folder given with --data-dir,\n"
        "otherwise in one folder per team catalogue in the per-user application data folder."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    QCommandLineOption dataDir(QStringLiteral("data-dir"),
                               QStringLiteral("Keep the catalogue and pictures in <dir> (created "
                                              "if missing)."),
                               QStringLiteral("dir"));
    parser.addOption(dataDir);
    QCommandLineOption database(
        QStringLiteral("database"),
        QStringLiteral("Use the team catalogue at <address>: postgresql://USER@HOST[:PORT]/DBNAME, "
                       "with libpq's parameters after '?' (sslmode=require, host=/run/postgresql). "
                       "An empty database is given the catalogue's tables."),
        QStringLiteral("address"));
    parser.addOption(database);
    QCommandLineOption exportPdf(
        QStringLiteral("export-pdf"),
        QStringLiteral("Write the print template <TEMPLATE_ID> as an A4 PDF to the file named "
                       "after it (--export-pdf TEMPLATE_ID FILE) and exit, without opening a "
                       "window."),
        QStringLiteral("TEMPLATE_ID"));
    parser.addOption(exportPdf);
    QCommandLineOption importLegacy(
        QStringLiteral("import-legacy"),
        QStringLiteral("Import the catalogue of the earlier version from <FOLDER> (its DB.MDB, "
                       "bPicture and sPicture) into the data folder, which must hold no catalogue "
                       "or an empty one; print a summary and exit, without opening a window."),
        QStringLiteral("FOLDER"));
    parser.addOption(importLegacy);
    QCommandLineOption lang(QStringLiteral("lang"),
                            QStringLiteral("Show the windows in Chinese (zh) or English (en) for "
                                           "this run. Without it: the language chosen in the "
                                           "Help menu, else the system's."),
                            QStringLiteral("zh|en"));
    parser.addOption(lang);
    QCommandLineOption makePrintPictures(
        QStringLiteral("make-print-pictures"),
        QStringLiteral("Make the print pictures (and new thumbnails) of the catalogue's items "
                       "from the photos in <FOLDER> named after the item codes (CODE.jpg, "
                       ".jpeg, .png, .bmp or .gif); print a summary and exit, without opening a "
                       "window."),
        QStringLiteral("FOLDER"));
    parser.addOption(makePrintPictures);
    QCommandLineOption exportItems(
        QStringLiteral("export-items"),
        QStringLiteral("Write the items (all of them, or those of --category-path) to <FILE>, a "
                       ".csv or .xlsx spreadsheet, and exit, without opening a window."),
        QStringLiteral("FILE"));
    parser.addOption(exportItems);
    QCommandLineOption categoryPath(
        QStringLiteral("category-path"),
        QStringLiteral("With --export-items: only the items of the category <PATH> (its names "
                       "from below the root, separated by /, as in 文具/钢笔)."),
        QStringLiteral("PATH"));
    parser.addOption(categoryPath);
    QCommandLineOption exportClients(
        QStringLiteral("export-clients"),
        QStringLiteral("Write the client table to <FILE>, a .csv or .xlsx spreadsheet, and "
                       "exit, without opening a window."),
        QStringLiteral("FILE"));
    parser.addOption(exportClients);
    QCommandLineOption importItems(
        QStringLiteral("import-items"),
        QStringLiteral("Import the items of <FILE>, a .csv file with a header line, into the "
                       "catalogue, all or none; print a summary, or every problem, and exit "
                       "without opening a window."),
        QStringLiteral("FILE"));
    parser.addOption(importItems);
    QCommandLineOption pictures(
        QStringLiteral("pictures"),
        QStringLiteral("Pictures named after product codes (CODE.jpg, .jpeg, .png, .bmp, .gif) "
                       "in <FOLDER> become the items' pictures: with --import-items those of the "
                       "imported items, alone those of the items in the catalogue."),
        QStringLiteral("FOLDER"));
    parser.addOption(pictures);
    QCommandLineOption existing(
        QStringLiteral("existing"),
        QStringLiteral("With --import-items: a row whose code is already an item's updates "
                       "that item (update, the default) or is left out (skip)."),
        QStringLiteral("update|skip"));
    parser.addOption(existing);
    QCommandLineOption encoding(
        QStringLiteral("encoding"),
        QStringLiteral("With --import-items: the file's encoding, utf-8 or gb18030 (detected "
                       "when not given)."),
        QStringLiteral("utf-8|gb18030"));
    parser.addOption(encoding);
    QCommandLineOption backup(
        QStringLiteral("backup"),
        QStringLiteral("Write the catalogue and its pictures into one backup file <FILE> (a zip) "
                       "and exit, without opening a window."),
        QStringLiteral("FILE"));
    parser.addOption(backup);
    QCommandLineOption restore(
        QStringLiteral("restore"),
        QStringLiteral("Restore the backup <FILE> into the folder of --data-dir, which must not "
                       "exist yet or hold no catalogue or an empty one; the backup is checked "
                       "first. Exits without opening a window."),
        QStringLiteral("FILE"));
    parser.addOption(restore);
    QCommandLineOption readLegacy(QString::fromLatin1(LegacyImport::kReaderOption),
                                  QStringLiteral("Used by --import-legacy."),
                                  QStringLiteral("FILE"));
    readLegacy.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(readLegacy);

    const QStringList arguments = QCoreApplication::arguments();
    CommandLine line;
    const auto refuse = [&](const QString &what) {
        const QString program = QFileInfo(arguments.value(0, QStringLiteral("kelsar"))).fileName();
        std::fprintf(stderr, "%s: %s\n\n%s", qPrintable(program), qPrintable(what),
                     qPrintable(parser.helpText()));
        line.status = 2;
        return line;
    };

    if (!parser.parse(withoutWindowSystemOptions(arguments))) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return refuse(
                QStringLiteral("unknown option '%1'").arg(typedOption(arguments, unknown.first())));
        // The parser's own sentence ("Missing value after '--data-dir'.") as one line.
        QString error = parser.errorText();
        if (error.endsWith(QLatin1Char('.')))
            error.chop(1);
        if (!error.isEmpty())
            error[0] = error.at(0).toLower();
        return refuse(error);
    }
    // An empty value (an unset variable in a script) is a missing one.
    for (const QCommandLineOption *o :
         {&dataDir, &database, &exportPdf, &importLegacy, &exportItems, &categoryPath,
          &exportClients, &importItems, &pictures, &existing, &encoding, &backup, &restore, &lang,
          &makePrintPictures})
        if (parser.isSet(*o) && parser.value(*o).isEmpty())
            return refuse(QStringLiteral("missing value after '%1'")
                              .arg(typedOption(arguments, o->names().first())));
    if (parser.isSet(lang) && !Language::isKnown(parser.value(lang)))
        return refuse(
            QStringLiteral("unknown language '%1': give zh or en").arg(parser.value(lang)));
    if (parser.isSet(help))
        parser.showHelp(0);
    if (parser.isSet(version))
        parser.showVersion();

    const QStringList positional = parser.positionalArguments();
    line.dataDir = parser.value(dataDir);
    QString address = parser.value(database);
    if (!parser.isSet(database) && !parser.isSet(dataDir))
        address = qEnvironmentVariable("KELSAR_DATABASE");
    if (!address.isEmpty()) {
        QString why;
        if (!ServerAddress::parse(address, &line.server, &why))
            return refuse(why);
    }
    if (parser.isSet(exportPdf)) {
        if (positional.isEmpty() || positional.first().isEmpty())
            return refuse(QStringLiteral("--export-pdf needs a template id and a file name: "
                                         "--export-pdf TEMPLATE_ID FILE"));
        if (positional.size() > 1)
            return refuse(QStringLiteral("unexpected argument '%1'").arg(positional.at(1)));
        line.exportPdf = true;
        line.templateId = parser.value(exportPdf);
        line.pdfFile = positional.first();
    } else if (parser.isSet(readLegacy) && positional.size() == 1) {
        line.readLegacy = parser.value(readLegacy);
        line.readLegacyInto = positional.first();
    } else if (!positional.isEmpty()) {
        return refuse(QStringLiteral("unexpected argument '%1'").arg(positional.first()));
    }
    line.importLegacy = parser.value(importLegacy);
    line.language = parser.value(lang);
    line.printPictures = parser.value(makePrintPictures);
    line.exportItems = parser.value(exportItems);
    line.categoryPath = parser.value(categoryPath);
    line.exportClients = parser.value(exportClients);
    if (!line.categoryPath.isEmpty() && line.exportItems.isEmpty())
        return refuse(QStringLiteral("--category-path goes with --export-items"));
    line.importItems = parser.value(importItems);
    line.pictures = parser.value(pictures);
    line.existing = parser.value(existing).toLower();
    line.encoding = parser.value(encoding).toLower();
    if ((!line.existing.isEmpty() || !line.encoding.isEmpty()) && line.importItems.isEmpty())
        return refuse(QStringLiteral("--existing and --encoding go with --import-items"));
    line.backup = parser.value(backup);
    line.restore = parser.value(restore);
    if (!line.restore.isEmpty() && line.dataDir.isEmpty())
        return refuse(QStringLiteral("--restore needs --data-dir: the new folder to restore into"));
    // These read and write the catalogue file and its picture folders; a team catalogue has
    // neither, and must not be mistaken for the file catalogue of the data folder.
    if (line.server.isValid() && !(line.exportItems + line.exportClients + line.importItems +
                                   line.pictures + line.backup + line.restore)
                                      .isEmpty())
        return refuse(QStringLiteral("spreadsheets, pictures by code and backups work on a "
                                     "catalogue file (--data-dir), not on a team catalogue"));
    if (!line.existing.isEmpty() && line.existing != QLatin1String("update") &&
        line.existing != QLatin1String("skip"))
        return refuse(QStringLiteral("--existing takes update or skip"));
    if (!line.encoding.isEmpty() && line.encoding != QLatin1String("utf-8") &&
        line.encoding != QLatin1String("gb18030"))
        return refuse(QStringLiteral("--encoding takes utf-8 or gb18030"));
    return line;
}

// A run without a window: the offscreen platform gives the fonts without a display. Qt's remarks
// about the environment (no runtime folder and the like) are not the run's business: a successful
// run prints only its own result, a failed one its own sentence.
std::unique_ptr<QGuiApplication> startWindowless(int &argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    nameApplication();
    return app;
}

// The data folder of a windowless run: the one given, else the program's default.
QString windowlessDataFolder(const CommandLine &line)
{
    return !line.dataDir.isEmpty()
               ? line.dataDir
               : DataFolder::chooseDefault(QGuiApplication::applicationDirPath());
}

// Writes the template's pages as a PDF without a window. The catalogue is only read, through a
// read-only connection: nothing is created, filled or added for an export.
int exportPdfAndExit(int argc, char *argv[], const CommandLine &line)
{
    const auto app = startWindowless(argc, argv);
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
    QString error;
    if (line.server.isValid()) {
        DataFolder::setPath(!line.dataDir.isEmpty() ? line.dataDir
                                                    : DataFolder::forServer(line.server));
        if (!Database::openServerReadOnly(line.server, &error))
            return failWith(error);
    } else {
        DataFolder::setPath(windowlessDataFolder(line));
        if (!Database::openReadOnly(&error))
            return failWith(error);
    }
    const bool written = exportTemplatePdf(templateId, line.pdfFile, &error);
    Database::close();
    return written ? 0 : failWith(error);
}

// Imports the earlier version's catalogue without a window: one summary line on stdout, or one
// sentence on stderr.
int importLegacyAndExit(int argc, char *argv[], const CommandLine &line)
{
    const auto app = startWindowless(argc, argv);
    if (line.server.isValid()) {
        std::fprintf(stderr, "%s\n",
                     "The earlier version's catalogue can only be imported into a catalogue "
                     "folder: import it with --data-dir alone, then open that folder.");
        return 1;
    }
    const LegacyImport::Result result = LegacyImport::run(
        line.importLegacy, windowlessDataFolder(line), LegacyImport::Options::defaults());
    if (result.outcome != LegacyImport::Outcome::Imported) {
        std::fprintf(stderr, "%s\n", qPrintable(result.message));
        return 1;
    }
    std::printf("%s\n", qPrintable(result.summary.oneLine()));
    return 0;
}

// Makes the print pictures without a window: one summary line on stdout, or one sentence on
// stderr. Only an existing catalogue is worked on.
int makePrintPicturesAndExit(int argc, char *argv[], const CommandLine &line)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    QGuiApplication app(argc, argv);
    nameApplication();
    const QString folder = !line.dataDir.isEmpty()
                               ? line.dataDir
                               : DataFolder::chooseDefault(QGuiApplication::applicationDirPath());
    auto failWith = [](const QString &sentence) {
        std::fprintf(stderr, "%s\n", qPrintable(sentence));
        return 1;
    };
    if (!QFileInfo::exists(Database::fileName(folder)))
        return failWith(QStringLiteral("There is no catalogue (DB.MDB) in %1.")
                            .arg(QDir::toNativeSeparators(folder)));
    QString error;
    if (!DataFolder::use(folder, &error))
        return failWith(error);
    const PrintPictures::Summary summary =
        PrintPictures::make(line.printPictures, PrintPictures::Options::defaults());
    Database::close();
    if (!summary.ok())
        return failWith(summary.text());
    std::printf("%s\n", qPrintable(summary.text()));
    return 0;
}

// Writes a spreadsheet of the items or the clients without a window, reading the catalogue only.
int exportSheetAndExit(int argc, char *argv[], const CommandLine &line)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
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
    const QString file = !line.exportItems.isEmpty() ? line.exportItems : line.exportClients;
    SheetExport::Format format;
    if (!SheetExport::formatOf(file, &format))
        return failWith(QStringLiteral("%1 is neither a .csv nor an .xlsx file.")
                            .arg(QDir::toNativeSeparators(file)));
    const QString folder = !line.dataDir.isEmpty()
                               ? line.dataDir
                               : DataFolder::chooseDefault(QGuiApplication::applicationDirPath());
    DataFolder::setPath(folder);
    QString error;
    if (!Database::openReadOnly(&error))
        return failWith(error);
    SheetExport::Result result;
    if (line.exportItems.isEmpty()) {
        result = SheetExport::exportClients(file);
    } else {
        QString statement = ListStatements::allItems();
        if (!line.categoryPath.isEmpty()) {
            CategoryPaths paths;
            if (!paths.read(&error)) {
                Database::close();
                return failWith(error);
            }
            qint32 id = paths.rootId();
            for (const QString &name : CategoryPaths::split(line.categoryPath))
                if (id != 0)
                    id = paths.child(id, name);
            if (id == 0 || id == paths.rootId()) {
                Database::close();
                return failWith(QStringLiteral("There is no category \"%1\" in the catalogue.")
                                    .arg(line.categoryPath));
            }
            statement = ListStatements::categoryItems(id);
        }
        result = SheetExport::exportItems(statement, file);
    }
    Database::close();
    return result.written ? 0 : failWith(result.error);
}

// Imports items (or pictures by code) into the data folder's catalogue without a window: one
// summary line on stdout, or the problems on stderr, one a line.
int importItemsAndExit(int argc, char *argv[], const CommandLine &line)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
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
    const QString folder = !line.dataDir.isEmpty()
                               ? line.dataDir
                               : DataFolder::chooseDefault(QGuiApplication::applicationDirPath());
    QString error;
    if (!QDir().mkpath(folder) || !DataFolder::use(folder, &error))
        return failWith(error.isEmpty() ? QStringLiteral("The data folder %1 could not be made.")
                                              .arg(QDir::toNativeSeparators(folder))
                                        : error);
    if (!line.pictures.isEmpty() && !QFileInfo(line.pictures).isDir()) {
        Database::close();
        return failWith(
            QStringLiteral("%1 is not a folder.").arg(QDir::toNativeSeparators(line.pictures)));
    }
    ItemImport::Options options = ItemImport::Options::defaults();
    options.pictureFolder = line.pictures;
    ItemImport::Result result;
    if (line.importItems.isEmpty()) {
        result = ItemImport::picturesForItems(line.pictures, options);
    } else {
        if (line.existing == QLatin1String("skip"))
            options.existing = ItemImport::Existing::Skip;
        if (line.encoding == QLatin1String("utf-8"))
            options.encoding = Csv::Encoding::Utf8;
        else if (line.encoding == QLatin1String("gb18030"))
            options.encoding = Csv::Encoding::Gb18030;
        const ItemImport::Plan plan = ItemImport::plan(line.importItems, options);
        if (!plan.fatal.isEmpty()) {
            Database::close();
            return failWith(plan.fatal);
        }
        if (!plan.problems.isEmpty()) {
            for (const Csv::Problem &p : plan.problems)
                std::fprintf(stderr, "%s\n",
                             qPrintable(QStringLiteral("line %1: %2").arg(p.line).arg(p.text)));
            Database::close();
            return failWith(QStringLiteral("Nothing was imported: %1 problems were found.")
                                .arg(plan.problems.size()));
        }
        result = ItemImport::apply(plan, options);
    }
    Database::close();
    if (!result.imported)
        return failWith(result.error);
    std::printf("%s\n", qPrintable(result.oneLine()));
    return 0;
}

// Writes a backup of the data folder's catalogue, or restores one into a new data folder,
// without a window.
int backupAndExit(int argc, char *argv[], const CommandLine &line)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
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
    if (!line.restore.isEmpty()) {
        const Backup::Result result = Backup::restore(line.restore, line.dataDir);
        if (!result.done)
            return failWith(result.error);
        std::printf("%s\n",
                    qPrintable(QStringLiteral("Restored %1 items and %2 files into %3.")
                                   .arg(result.manifest.rows.value(QStringLiteral("tblItem")))
                                   .arg(result.manifest.files.size())
                                   .arg(QDir::toNativeSeparators(line.dataDir))));
        return 0;
    }
    const QString folder = !line.dataDir.isEmpty()
                               ? line.dataDir
                               : DataFolder::chooseDefault(QGuiApplication::applicationDirPath());
    DataFolder::setPath(folder);
    QString error;
    // Read-only, as an export: a backup changes nothing in the catalogue it copies.
    if (!Database::openReadOnly(&error))
        return failWith(error);
    const Backup::Result result = Backup::write(line.backup);
    Database::close();
    return result.done ? 0 : failWith(result.error);
}

QString chooseDataFolder(const QString &argument, QString *error)
{
    const QString folder = !argument.isEmpty()
                               ? argument
                               : DataFolder::chooseDefault(QApplication::applicationDirPath());
    if (!QDir().mkpath(folder)) {
        *error = QCoreApplication::translate("Main", "The data folder %1 could not be created.")
                     .arg(QDir::toNativeSeparators(folder));
        return {};
    }
    return folder;
}

} // namespace

int Main(int argc, char *argv[])
{
    const CommandLine line = readCommandLine(argc, argv);
    if (line.status >= 0)
        return line.status;
    if (line.exportPdf)
        return exportPdfAndExit(argc, argv, line);
    if (!line.readLegacy.isEmpty()) {
        QCoreApplication app(argc, argv);
        return LegacyImport::readerMain(line.readLegacy, line.readLegacyInto);
    }
    if (!line.importLegacy.isEmpty())
        return importLegacyAndExit(argc, argv, line);
    if (!line.printPictures.isEmpty())
        return makePrintPicturesAndExit(argc, argv, line);
    if (!line.exportItems.isEmpty() || !line.exportClients.isEmpty())
        return exportSheetAndExit(argc, argv, line);
    if (!line.importItems.isEmpty() || !line.pictures.isEmpty())
        return importItemsAndExit(argc, argv, line);
    if (!line.backup.isEmpty() || !line.restore.isEmpty())
        return backupAndExit(argc, argv, line);
    const QString argument = line.dataDir;
    QApplication app(argc, argv);
    nameApplication();
    // The desktop matches the windows to the installed entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("kelsar"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("kelsar")));
    QApplication::setStyle(new ProgramStyle);
    // Before the first window: every text is taken when its window is made.
    Language::apply(Language::choose(line.language, Language::remembered(), QLocale::system()));

    QString error;
    const QString folder = line.server.isValid() && argument.isEmpty()
                               ? DataFolder::forServer(line.server)
                               : chooseDataFolder(argument, &error);
    if (folder.isEmpty()) {
        Prompts::error(nullptr, error);
        return 1;
    }
    bool opened = false;
    {
        // Shown only when a catalogue made before the search index is indexed, and that takes a
        // while.
        WorkProgress indexing(
            nullptr,
            QCoreApplication::translate("Main", "Preparing the catalogue for searching..."), false);
        opened = line.server.isValid() ? DataFolder::useServer(line.server, folder, &error)
                                       : DataFolder::use(folder, &error, indexing.callback());
    }
    if (!opened) {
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
