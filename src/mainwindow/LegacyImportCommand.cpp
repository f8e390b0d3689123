/*
 * Runs the import of an earlier catalogue as a menu command: two folder dialogs, then
 * LegacyImport::run with a progress window fed by its step callback, then a message chosen by the
 * outcome. The m_running flag refuses a second run while one is in progress. openCatalogueWindow
 * is the only hook used to open the result, and whoever owns the command may replace it.
 */
#include "LegacyImportCommand.h"

#include "ProgressWindow.h"
#include "core/DataFolder.h"
#include "ui/Prompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

LegacyImportCommand::LegacyImportCommand(QWidget *parent)
    : options(LegacyImport::Options::defaults()), m_parent(parent)
{
    // Starts a separate copy of this executable on the imported folder. It is false when that
    // process cannot be started, which run() reports as an error.
    openCatalogueWindow = [](const QString &folder) {
        return QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                       {QStringLiteral("--data-dir"), folder});
    };
}

LegacyImport::Result LegacyImportCommand::run()
{
    // The progress window answers the user while the import runs; the menu entry chosen again
    // meanwhile does nothing.
    if (m_running)
        return {LegacyImport::Outcome::Refused, QString(), {}};
    m_running = true;
    // The guard's destructor clears m_running on every return below, the early refusals included,
    // so the command can run again afterwards.
    struct Done {
        bool &running;
        ~Done() { running = false; }
    } done{m_running};
    Prompts &prompts = Prompts::instance();
    const QString source = prompts.folderName(
        m_parent,
        QCoreApplication::translate("LegacyImportCommand",
                                    "Please select the folder of the earlier version's catalogue "
                                    "(the folder that holds DB.MDB):"),
        QDir::homePath());
    // A cancelled dialog gives an empty name, which becomes Refused without a message, so nothing
    // is shown.
    if (source.isEmpty())
        return {LegacyImport::Outcome::Refused, QString(), {}};
    // Checked before the second dialog, so no target is asked for when the source folder cannot be
    // imported. The warning text also goes back in the result.
    if (LegacyImport::sourceFile(source).isEmpty()) {
        const QString message =
            QCoreApplication::translate("LegacyImportCommand", "There is no DB.MDB in %1.")
                .arg(QDir::toNativeSeparators(source));
        Prompts::warning(m_parent, message);
        return {LegacyImport::Outcome::Refused, message, {}};
    }
    // Proposed beside the catalogue in use, where a new folder is easily made.
    const QString target =
        prompts.folderName(m_parent,
                           QCoreApplication::translate(
                               "LegacyImportCommand",
                               "Please select a new or empty folder for the imported catalogue:"),
                           QFileInfo(DataFolder::path()).absolutePath());
    if (target.isEmpty())
        return {LegacyImport::Outcome::Refused, QString(), {}};

    std::unique_ptr<ProgressWindow> window = ProgressWindow::open(
        m_parent, QCoreApplication::translate("LegacyImportCommand", "导入旧版目录"));
    const LegacyImport::Result result =
        LegacyImport::run(source, target, options, [&](const LegacyImport::Step &step) {
            // Each step becomes one line of text plus done and total. The callback hands back
            // whatever the progress window's show() returns.
            if (step.kind == LegacyImport::Step::Pictures)
                return window->show(QCoreApplication::translate("LegacyImportCommand",
                                                                "Copying pictures: %1 of %2 items")
                                        .arg(step.done)
                                        .arg(step.total),
                                    step.done, step.total);
            // A step with no table name stands for opening the source file and is shown with done
            // and total both 0.
            if (step.table.isEmpty())
                return window->show(
                    QCoreApplication::translate("LegacyImportCommand", "Opening %1 ...")
                        .arg(QDir::toNativeSeparators(LegacyImport::sourceFile(source))),
                    0, 0);
            return window->show(
                QCoreApplication::translate("LegacyImportCommand", "Reading %1: %2 of %3 rows")
                    .arg(step.table)
                    .arg(step.done)
                    .arg(step.total),
                step.done, step.total);
        });
    // Gone before anything is said about the outcome.
    window.reset();

    switch (result.outcome) {
    case LegacyImport::Outcome::Imported:
        // The && chain stops early: answering No, or an empty openCatalogueWindow, ends here with
        // no error. Only a failed attempt to open shows the hint about --data-dir.
        if (Prompts::instance().message(
                m_parent,
                result.summary.text() + QCoreApplication::translate(
                                            "LegacyImportCommand",
                                            "\n\nOpen the imported catalogue in a new window? Your "
                                            "current catalogue stays as it is."),
                QCoreApplication::translate("LegacyImportCommand", "导入旧版目录"),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::Information) == QMessageBox::Yes &&
            openCatalogueWindow && !openCatalogueWindow(result.summary.target))
            Prompts::error(
                m_parent, QCoreApplication::translate("LegacyImportCommand",
                                                      "A new window could not be opened; start the "
                                                      "program with --data-dir %1 to open the "
                                                      "imported catalogue.")
                              .arg(QDir::toNativeSeparators(result.summary.target)));
        break;
    // A cancelled import gets no message.
    case LegacyImport::Outcome::Cancelled:
        break;
    case LegacyImport::Outcome::Refused:
    // Refusals that reach this point come from LegacyImport::run itself; the ones decided above
    // returned before the switch.
    case LegacyImport::Outcome::Failed:
        Prompts::error(m_parent, result.message);
        break;
    }
    return result;
}
