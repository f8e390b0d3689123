/*
 * Turns the command line into a CommandLine value before any window exists, using a local
 * QCoreApplication and a QCommandLineParser. Window-system options are stripped first, so the
 * parser sees only the program's own options. Parse errors, empty values, unknown languages and
 * conflicting or orphaned options all go through one lambda, which prints the reason and the full
 * help to stderr and returns the line with status 2. --help and --version end the process inside
 * the parser. The team-catalogue address comes from --database, else from KELSAR_DATABASE when
 * neither --database nor --data-dir is given, and is cleared again when --copy-to or --copy-from
 * names the other side.
 */
#include "CommandLine.h"

#include "Language.h"
#include "Version.h"
#include "exchange/LegacyImport.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <utility>

// Called before parsing so that showVersion below can print this name and version.
void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("KELSAR"));
    QCoreApplication::setApplicationVersion(Version::text());
}

namespace
{

// Options the window system reads for itself (QGuiApplication, QApplication and the X11
// platform), with or without a value. They are left in place for QApplication; any other option
// is this program's or a mistake.
struct WindowSystemOption {
    const char *name;
    // Whether the next argument is the option's value when no '=' follows the name.
    bool takesValue;
};
// An argument is dropped when its name, after one or two dashes and before any '=', matches an
// entry here.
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
        // The program name, plain arguments and "--" are always kept; after "--" everything is
        // kept unchecked.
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
                // A value-taking option given last moves i past the end, and the loop simply
                // stops.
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
    // Skips the program name and stops at "--", where options end.
    for (const QString &arg : arguments.mid(1)) {
        if (arg == QLatin1String("--"))
            break;
        if (!arg.startsWith(QLatin1Char('-')))
            continue;
        // Keeps the dashes as typed: "-data-dir=x" gives "-data-dir" and "--dta=5" gives "--dta",
        // so the error names the option as the user wrote it.
        const QString typed = arg.section(QLatin1Char('='), 0, 0);
        QString bare = typed;
        while (bare.startsWith(QLatin1Char('-')))
            bare.remove(0, 1);
        if (bare == name)
            return typed;
    }
    // Used when the name is not found in the arguments as typed.
    return QStringLiteral("--") + name;
}

} // namespace

CommandLine readCommandLine(int argc, char *argv[])
{
    // Needed for arguments() and for the parser's help and version output; it is destroyed when
    // this function returns.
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
        "--data-dir is given). Its pictures are kept in the team catalogue itself."));
    // Help and version are acted on only after the checks below, so "--help" next to an unknown
    // option is still refused with status 2.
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
        QStringLiteral("With --import-items: pictures named after product codes (CODE.jpg, .jpeg, "
                       ".png, .bmp, .gif) in <FOLDER> become the imported items' pictures (for "
                       "the items already in the catalogue: --make-print-pictures)."),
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
                       "and exit, without opening a window. A team catalogue's backup restores "
                       "into a catalogue folder."),
        QStringLiteral("FILE"));
    parser.addOption(backup);
    QCommandLineOption restore(
        QStringLiteral("restore"),
        QStringLiteral("Restore the backup <FILE> into the folder of --data-dir, which must not "
                       "exist yet or hold no catalogue or an empty one; the backup is checked "
                       "first. Exits without opening a window."),
        QStringLiteral("FILE"));
    parser.addOption(restore);
    QCommandLineOption copyTo(
        QStringLiteral("copy-to"),
        QStringLiteral("Copy the catalogue of the data folder, with its pictures, into the empty "
                       "team catalogue at <address>, all or nothing; print a summary and exit, "
                       "without opening a window."),
        QStringLiteral("address"));
    parser.addOption(copyTo);
    QCommandLineOption copyFrom(
        QStringLiteral("copy-from"),
        QStringLiteral("Copy the team catalogue at <address>, with its pictures, into the folder "
                       "of --data-dir, which must not exist yet or hold no catalogue or an empty "
                       "one; print a summary and exit, without opening a window."),
        QStringLiteral("address"));
    parser.addOption(copyFrom);
    // Hidden from the help; its value is stored only together with exactly one positional
    // argument.
    QCommandLineOption readLegacy(QString::fromLatin1(LegacyImport::kReaderOption),
                                  QStringLiteral("Used by --import-legacy."),
                                  QStringLiteral("FILE"));
    readLegacy.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(readLegacy);

    const QStringList arguments = QCoreApplication::arguments();
    CommandLine line;
    // Prints, for example, "kelsar: unknown option '-x'", a blank line and the whole help, then
    // returns a copy of the line marked with status 2 for the caller to return at once.
    const auto refuse = [&](const QString &what) {
        const QString program = QFileInfo(arguments.value(0, QStringLiteral("kelsar"))).fileName();
        std::fprintf(stderr, "%s: %s\n\n%s", qPrintable(program), qPrintable(what),
                     qPrintable(parser.helpText()));
        line.status = 2;
        return line;
    };

    // Parsing fails on an unknown option or a missing value.
    if (!parser.parse(withoutWindowSystemOptions(arguments))) {
        const QStringList unknown = parser.unknownOptionNames();
        // Only the first unknown option is reported.
        if (!unknown.isEmpty())
            return refuse(
                QStringLiteral("unknown option '%1'").arg(typedOption(arguments, unknown.first())));
        // The parser's own sentence ("Missing value after '--data-dir'.") as one line.
        QString error = parser.errorText();
        // The full stop is dropped and the first letter lowered so the parser's sentence reads
        // like the other refusals after "program: ".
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
          &makePrintPictures, &copyTo, &copyFrom})
        if (parser.isSet(*o) && parser.value(*o).isEmpty())
            return refuse(QStringLiteral("missing value after '%1'")
                              .arg(typedOption(arguments, o->names().first())));
    // Checked before help and version, like every other refusal.
    if (parser.isSet(lang) && !Language::isKnown(parser.value(lang)))
        return refuse(
            QStringLiteral("unknown language '%1': give zh or en").arg(parser.value(lang)));
    // showHelp and showVersion both exit the process.
    if (parser.isSet(help))
        parser.showHelp(0);
    if (parser.isSet(version))
        parser.showVersion();

    const QStringList positional = parser.positionalArguments();
    line.dataDir = parser.value(dataDir);
    QString address = parser.value(database);
    // With --data-dir alone the folder's catalogue is used even when KELSAR_DATABASE is set.
    if (!parser.isSet(database) && !parser.isSet(dataDir))
        address = qEnvironmentVariable("KELSAR_DATABASE");
    // An empty address means no team catalogue; an address that does not parse is refused with the
    // parser's reason.
    if (!address.isEmpty()) {
        QString why;
        if (!ServerAddress::parse(address, &line.server, &why))
            return refuse(why);
    }
    if (parser.isSet(exportPdf)) {
        // For example, "--export-pdf 3 out.pdf" takes "3" as the option's value and "out.pdf" as
        // the only positional argument; an empty first positional counts as missing.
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
        // Any other positional argument is refused, naming the first one.
        return refuse(QStringLiteral("unexpected argument '%1'").arg(positional.first()));
    }
    // An option that is not set gives an empty value, and the empty-value check above makes empty
    // mean exactly "not set" in the tests that follow.
    line.importLegacy = parser.value(importLegacy);
    line.language = parser.value(lang);
    line.printPictures = parser.value(makePrintPictures);
    line.exportItems = parser.value(exportItems);
    line.categoryPath = parser.value(categoryPath);
    line.exportClients = parser.value(exportClients);
    // --category-path without --export-items is refused.
    if (!line.categoryPath.isEmpty() && line.exportItems.isEmpty())
        return refuse(QStringLiteral("--category-path goes with --export-items"));
    line.importItems = parser.value(importItems);
    line.pictures = parser.value(pictures);
    // Lowercased so that "UTF-8" or "Skip" pass the checks at the end.
    line.existing = parser.value(existing).toLower();
    line.encoding = parser.value(encoding).toLower();
    // These three only make sense with --import-items.
    if ((!line.existing.isEmpty() || !line.encoding.isEmpty() || !line.pictures.isEmpty()) &&
        line.importItems.isEmpty())
        return refuse(QStringLiteral("--existing, --encoding and --pictures go with "
                                     "--import-items (pictures for the items already in the "
                                     "catalogue: --make-print-pictures)"));
    line.backup = parser.value(backup);
    line.restore = parser.value(restore);
    // --restore needs a target folder.
    if (!line.restore.isEmpty() && line.dataDir.isEmpty())
        return refuse(QStringLiteral("--restore needs --data-dir: the new folder to restore into"));
    // A backup restores into a new catalogue folder; a team catalogue is then filled from it.
    if (line.server.isValid() && !line.restore.isEmpty())
        return refuse(QStringLiteral("--restore goes into a new folder (--data-dir), not into a "
                                     "team catalogue: restore there, then --copy-to the team "
                                     "catalogue"));
    // Parses whichever copy option is set into its own field of the line.
    for (const auto &[option, address] :
         {std::make_pair(&copyTo, &line.copyTo), std::make_pair(&copyFrom, &line.copyFrom)}) {
        if (!parser.isSet(*option))
            continue;
        if (parser.isSet(database))
            return refuse(QStringLiteral("--copy-to and --copy-from name the team catalogue "
                                         "themselves; give no --database with them"));
        QString why;
        if (!ServerAddress::parse(parser.value(*option), address, &why))
            return refuse(why);
        // Clears a server that KELSAR_DATABASE may have supplied when no --data-dir was given, so
        // the data folder's catalogue is the local side of the copy.
        line.server = ServerAddress(); // the data folder's catalogue is the other side
    }
    // Both copy options at once are refused.
    if (line.copyTo.isValid() && line.copyFrom.isValid())
        return refuse(QStringLiteral("--copy-to and --copy-from go one at a time"));
    // --copy-from needs a target folder.
    if (line.copyFrom.isValid() && line.dataDir.isEmpty())
        return refuse(QStringLiteral("--copy-from needs --data-dir: the new folder to copy into"));
    // Compared after lowercasing: "--existing=SKIP" passes and "--existing=keep" is refused.
    if (!line.existing.isEmpty() && line.existing != QLatin1String("update") &&
        line.existing != QLatin1String("skip"))
        return refuse(QStringLiteral("--existing takes update or skip"));
    // Same for the encoding: "GB18030" passes and "latin1" is refused.
    if (!line.encoding.isEmpty() && line.encoding != QLatin1String("utf-8") &&
        line.encoding != QLatin1String("gb18030"))
        return refuse(QStringLiteral("--encoding takes utf-8 or gb18030"));
    // Returned with the values that passed every check above.
    return line;
}
