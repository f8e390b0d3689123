#include "WindowlessJobs.h"

#include "core/DataFolder.h"
#include "core/Database.h"
#include "core/ListStatements.h"
#include "core/PrintPictures.h"
#include "exchange/Backup.h"
#include "exchange/CategoryPaths.h"
#include "exchange/ItemImport.h"
#include "exchange/LegacyImport.h"
#include "exchange/SheetExport.h"
#include "exchange/TeamCopy.h"
#include "print/PrintResult.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <memory>

namespace
{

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

// Opens the catalogue of the command line to be changed: the team catalogue of --database, else
// the data folder's (made when missing). False with a sentence in *error.
bool openForChange(const CommandLine &line, QString *error)
{
    if (line.server.isValid())
        return DataFolder::useServer(
            line.server,
            !line.dataDir.isEmpty() ? line.dataDir : DataFolder::forServer(line.server), error);
    const QString folder = windowlessDataFolder(line);
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("The data folder %1 could not be made.")
                     .arg(QDir::toNativeSeparators(folder));
        return false;
    }
    return DataFolder::use(folder, error);
}

// Opens the catalogue of the command line only to read it, as an export: nothing is created,
// filled or added.
bool openToRead(const CommandLine &line, QString *error)
{
    if (line.server.isValid()) {
        DataFolder::setPath(!line.dataDir.isEmpty() ? line.dataDir
                                                    : DataFolder::forServer(line.server));
        return Database::openServerReadOnly(line.server, error);
    }
    DataFolder::setPath(windowlessDataFolder(line));
    return Database::openReadOnly(error);
}

// One sentence on stderr, and the status of a failed run.
int failWith(const QString &sentence)
{
    std::fprintf(stderr, "%s\n", qPrintable(sentence));
    return 1;
}

// Writes the template's pages as a PDF without a window. The catalogue is only read, through a
// read-only connection: nothing is created, filled or added for an export.
int exportPdfAndExit(int argc, char *argv[], const CommandLine &line)
{
    const auto app = startWindowless(argc, argv);

    bool isNumber = false;
    const qint32 templateId = line.templateId.toInt(&isNumber);
    if (!isNumber || templateId <= 0)
        return failWith(QStringLiteral("\"%1\" is not a template id: give the number of a "
                                       "print template.")
                            .arg(line.templateId));
    QString error;
    if (!openToRead(line, &error))
        return failWith(error);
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
        return failWith(QStringLiteral("The earlier version's catalogue can only be imported into "
                                       "a catalogue folder: import it with --data-dir alone, then "
                                       "open that folder."));
    }
    const LegacyImport::Result result = LegacyImport::run(
        line.importLegacy, windowlessDataFolder(line), LegacyImport::Options::defaults());
    if (result.outcome != LegacyImport::Outcome::Imported)
        return failWith(result.message);
    std::printf("%s\n", qPrintable(result.summary.oneLine()));
    return 0;
}

// Makes the print pictures without a window: one summary line on stdout, or one sentence on
// stderr. Only an existing catalogue is worked on.
int makePrintPicturesAndExit(int argc, char *argv[], const CommandLine &line)
{
    const auto app = startWindowless(argc, argv);
    const QString folder = windowlessDataFolder(line);
    if (!line.server.isValid() && !QFileInfo::exists(Database::fileName(folder)))
        return failWith(QStringLiteral("There is no catalogue (DB.MDB) in %1.")
                            .arg(QDir::toNativeSeparators(folder)));
    QString error;
    if (!openForChange(line, &error))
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
    const auto app = startWindowless(argc, argv);
    const QString file = !line.exportItems.isEmpty() ? line.exportItems : line.exportClients;
    SheetExport::Format format;
    if (!SheetExport::formatOf(file, &format))
        return failWith(QStringLiteral("%1 is neither a .csv nor an .xlsx file.")
                            .arg(QDir::toNativeSeparators(file)));
    QString error;
    if (!openToRead(line, &error))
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

// Imports items (with their pictures by code) into the data folder's catalogue without a window:
// one summary line on stdout, or the problems on stderr, one a line.
int importItemsAndExit(int argc, char *argv[], const CommandLine &line)
{
    const auto app = startWindowless(argc, argv);
    QString error;
    if (!openForChange(line, &error))
        return failWith(error);
    if (!line.pictures.isEmpty() && !QFileInfo(line.pictures).isDir()) {
        Database::close();
        return failWith(
            QStringLiteral("%1 is not a folder.").arg(QDir::toNativeSeparators(line.pictures)));
    }
    ItemImport::Options options = ItemImport::Options::defaults();
    options.pictureFolder = line.pictures;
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
        return failWith(plan.problems.size() == 1
                            ? QStringLiteral("Nothing was imported: 1 problem was found.")
                            : QStringLiteral("Nothing was imported: %1 problems were found.")
                                  .arg(plan.problems.size()));
    }
    // Said as the import window says it: a column that is not read must not go unnoticed.
    if (!plan.unknownColumns.isEmpty())
        std::fprintf(stderr, "%s\n",
                     qPrintable(QStringLiteral("Columns not known, ignored: %1.")
                                    .arg(plan.unknownColumns.join(QStringLiteral(", ")))));
    const ItemImport::Result result = ItemImport::apply(plan, options);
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
    const auto app = startWindowless(argc, argv);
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
    QString error;
    // Read-only, as an export: a backup changes nothing in the catalogue it copies.
    if (!openToRead(line, &error))
        return failWith(error);
    const Backup::Result result = Backup::write(line.backup);
    Database::close();
    return result.done ? 0 : failWith(result.error);
}

// Copies a catalogue between the data folder and a team catalogue without a window: one summary
// line on stdout, or one sentence on stderr.
int copyCatalogueAndExit(int argc, char *argv[], const CommandLine &line)
{
    const auto app = startWindowless(argc, argv);
    const QString folder = windowlessDataFolder(line);
    TeamCopy::Result result;
    if (line.copyFrom.isValid()) {
        result = TeamCopy::copyFrom(line.copyFrom, folder);
        if (!result.done)
            return failWith(result.error);
        std::printf("%s\n", qPrintable(result.summary.text(QDir::toNativeSeparators(folder))));
        return 0;
    }
    if (!QFileInfo::exists(Database::fileName(folder)))
        return failWith(QStringLiteral("There is no catalogue (DB.MDB) in %1.")
                            .arg(QDir::toNativeSeparators(folder)));
    QString error;
    // Opened as a start opens it: what a crash left of a picture change is put right first.
    if (!DataFolder::use(folder, &error))
        return failWith(error);
    result = TeamCopy::copyTo(line.copyTo);
    Database::close();
    if (!result.done)
        return failWith(result.error);
    std::printf("%s\n", qPrintable(result.summary.text(line.copyTo.shown())));
    return 0;
}

} // namespace

int runWindowlessJob(int argc, char *argv[], const CommandLine &line)
{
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
    if (!line.importItems.isEmpty())
        return importItemsAndExit(argc, argv, line);
    if (!line.backup.isEmpty() || !line.restore.isEmpty())
        return backupAndExit(argc, argv, line);
    if (line.copyTo.isValid() || line.copyFrom.isValid())
        return copyCatalogueAndExit(argc, argv, line);
    return -1;
}
