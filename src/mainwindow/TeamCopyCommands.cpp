/*
 * Menu commands that copy a catalogue to or from a team catalogue. Each asks for what it needs (an
 * address, or a target folder too), opens a ProgressWindow, runs TeamCopy, and closes the window
 * before it shows the result. The summary sentence is returned; an empty string means the user
 * cancelled or the copy failed.
 */
#include "TeamCopyCommands.h"

#include "ProgressWindow.h"
#include "core/DataFolder.h"
#include "core/Database.h"
#include "core/ServerAddress.h"
#include "exchange/TeamCopy.h"
#include "frmTeamCatalogue.h"
#include "ui/Prompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <memory>

namespace
{

// The window must outlive the returned callback; both commands reset it only after the copy
// returns.
Progress shownIn(ProgressWindow *window)
{
    const QString what = QCoreApplication::translate("TeamCopyCommands", "Copying %1 of %2 rows");
    return [window, what](int done, int total) {
        // The window is updated only every 50 rows and on the last one. For total 120 it is shown
        // at 50, 100 and 120. Rows that are skipped return true, so the copy goes on.
        if (done % 50 != 0 && done != total)
            return true;
        return window->show(what.arg(done).arg(total), done, total);
    };
}

} // namespace

TeamCopyCommands::TeamCopyCommands(QWidget *parent) : m_parent(parent)
{
    // By default it starts this program again, detached, with --data-dir set to the folder. It
    // returns false when that start fails.
    openCatalogueWindow = [](const QString &folder) {
        return QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                       {QStringLiteral("--data-dir"), folder});
    };
}

bool TeamCopyCommands::askAddress(const QString &title, ServerAddress *address)
{
    bool ok = false;
    const QString typed = Prompts::instance().input(
        m_parent,
        QCoreApplication::translate(
            "TeamCopyCommands",
            "The team catalogue's address (postgresql://USER@HOST[:PORT]/DATABASE):"),
        title, frmTeamCatalogue::remembered(), &ok);
    // Cancelling the dialog or entering only blanks is treated as a silent cancel. Only a parse
    // failure shows an error.
    if (!ok || typed.trimmed().isEmpty())
        return false;
    QString why;
    if (ServerAddress::parse(typed.trimmed(), address, &why))
        return true;
    Prompts::error(m_parent, why);
    return false;
}

QString TeamCopyCommands::copyTo()
{
    const QString title = QCoreApplication::translate("TeamCopyCommands", "复制到团队目录");
    // Copying needs a local catalogue as its source.
    if (Database::isServer()) {
        Prompts::error(m_parent, QCoreApplication::translate(
                                     "TeamCopyCommands",
                                     "The catalogue in use is a team catalogue already: open a "
                                     "catalogue file to copy it into a team catalogue."));
        return {};
    }
    ServerAddress address;
    if (!askAddress(title, &address))
        return {};
    std::unique_ptr<ProgressWindow> window = ProgressWindow::open(m_parent, title);
    const TeamCopy::Result result = TeamCopy::copyTo(address, shownIn(window.get()));
    // The progress window is closed before any message box opens.
    window.reset();
    if (!result.done) {
        Prompts::error(m_parent, result.error);
        return {};
    }
    const QString summary = result.summary.text(address.shown());
    Prompts::instance().message(m_parent, summary, title, QMessageBox::Ok,
                                QMessageBox::Information);
    return summary;
}

QString TeamCopyCommands::copyFrom()
{
    const QString title = QCoreApplication::translate("TeamCopyCommands", "从团队目录复制");
    // When the catalogue in use is already a team catalogue, that is the source and no address is
    // asked for.
    ServerAddress address = Database::server();
    if (!Database::isServer() && !askAddress(title, &address))
        return {};
    const QString target = Prompts::instance().folderName(
        m_parent,
        QCoreApplication::translate(
            "TeamCopyCommands", "Please select a new or empty folder for the copied catalogue:"),
        QFileInfo(DataFolder::path()).absolutePath());
    if (target.isEmpty())
        return {};
    std::unique_ptr<ProgressWindow> window = ProgressWindow::open(m_parent, title);
    const TeamCopy::Result result = TeamCopy::copyFrom(address, target, shownIn(window.get()));
    window.reset();
    if (!result.done) {
        Prompts::error(m_parent, result.error);
        return {};
    }
    const QString summary = result.summary.text(QDir::toNativeSeparators(target));
    // The error appears only if the user answers Yes and openCatalogueWindow is set and returns
    // false. If openCatalogueWindow is empty, Yes does nothing. The summary is returned whatever
    // the answer.
    if (Prompts::instance().message(
            m_parent,
            summary + QStringLiteral("\n\n") +
                QCoreApplication::translate("TeamCopyCommands", "Open it in a new window?"),
            title, QMessageBox::Yes | QMessageBox::No,
            QMessageBox::Information) == QMessageBox::Yes &&
        openCatalogueWindow && !openCatalogueWindow(target))
        Prompts::error(m_parent, QCoreApplication::translate(
                                     "TeamCopyCommands",
                                     "A new window could not be opened; start the program "
                                     "with --data-dir %1 to open it.")
                                     .arg(QDir::toNativeSeparators(target)));
    return summary;
}
