#include "Main.h"

#include "CommandLine.h"
#include "Language.h"
#include "StartupHeap.h"
#include "WindowlessJobs.h"
#include "core/DataFolder.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/PictureStore.h"
#include "frmMain.h"
#include "frmServerPassword.h"
#include "frmSplash.h"
#include "frmTeamCatalogue.h"
#include "ui/FirstPaint.h"
#include "ui/FontWarmUp.h"
#include "ui/ProgramStyle.h"
#include "ui/Prompts.h"
#include "ui/ShownProbe.h"
#include "ui/WorkProgress.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLocale>

namespace
{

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
    CommandLine line = readCommandLine(argc, argv);
    if (line.status >= 0)
        return line.status;
    const int jobStatus = runWindowlessJob(argc, argv, line);
    if (jobStatus >= 0)
        return jobStatus;
    // About what a launch on a catalogue of thousands of categories takes before its first paint
    // (the trees' nodes, the splash's and the window's pixels).
    StartupHeap heap(6 << 20);
    FontWarmUp fonts;
    const QString argument = line.dataDir;
    QApplication app(argc, argv);
    nameApplication();
    // Nothing given: the team catalogue chosen through "团队目录..", if any.
    ServerAddress kept;
    if (!line.server.isValid() && argument.isEmpty() &&
        ServerAddress::parse(frmTeamCatalogue::remembered(), &kept, nullptr))
        line.server = kept;
    // The desktop matches the windows to the installed entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("kelsar"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("kelsar")));
    QApplication::setStyle(new ProgramStyle);
    // Before the first window: every text is taken when its window is made.
    Language::apply(Language::choose(line.language, Language::remembered(), QLocale::system()));

    QString error;
    // A server that wants a password nothing else supplies gets it asked for, before anything
    // is opened.
    if (line.server.isValid() && !frmServerPassword::askIfNeeded(nullptr, &line.server, &error)) {
        Prompts::error(nullptr, error);
        return 1;
    }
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
        // The sweep of the picture folders waits until the window is on the screen; nothing
        // reads a picture before that (the list stays empty until a tree node is pressed), and
        // the store runs it first should anything ask sooner.
        opened = line.server.isValid()
                     ? DataFolder::useServer(line.server, folder, &error, indexing.callback())
                     : DataFolder::use(folder, &error, indexing.callback(),
                                       DataFolder::PictureRecovery::BeforeFirstUse);
    }
    if (!opened) {
        Prompts::error(nullptr, error);
        return 1;
    }
    mMain::resetGlobals();

    fonts.wait();
    auto *splash = new frmSplash;
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    frmMain main;
    main.Load();

    splash->close();
    delete splash;
    afterFirstPaint(&main, [&heap] {
        heap.release();
        PictureStore::recoverIfDue();
    });
    if (qEnvironmentVariableIsSet(ShownProbe::kVariable))
        ShownProbe::quitWhenShown(&main);
    main.show();
    const int status = QApplication::exec();
    Database::close();
    return status;
}
