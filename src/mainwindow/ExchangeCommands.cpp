/*
 * Runs the menu commands that export items and clients to spreadsheets, import items from CSV, and
 * write or restore backups of the data folder. Each public method asks for a file through Prompts
 * and runs the work with a ProgressWindow that is closed before any message box appears. It then
 * returns a sentence for the status bar, or an empty string when it stopped early. restore
 * verifies a backup before asking where it goes, and replacing the catalogue in use goes through
 * replaceCatalogue, which saves the current folder first and swaps folders by renaming.
 */
#include "ExchangeCommands.h"

#include "ItemImportDialog.h"
#include "ProgressWindow.h"
#include "core/DataFolder.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "exchange/Backup.h"
#include "exchange/ItemImport.h"
#include "exchange/SheetExport.h"
#include "ui/Modal.h"
#include "ui/Prompts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace
{

const QString kSheetFilter =
    QCoreApplication::translate("ExchangeCommands", "Excel (*.xlsx);;CSV (*.csv)");

// Turns an export result into the status sentence. A cancel is checked first and reported as
// nothing written. A failure shows result.error in a box and yields an empty sentence. Success
// names the row count and the file in native separators.
QString report(QWidget *parent, const SheetExport::Result &result, const QString &file)
{
    if (result.cancelled)
        return QCoreApplication::translate("ExchangeCommands",
                                           "Export cancelled; nothing was written.");
    if (!result.written) {
        Prompts::error(parent, result.error);
        return {};
    }
    return QCoreApplication::translate("ExchangeCommands", "%1 rows written to %2.")
        .arg(result.rows)
        .arg(QDir::toNativeSeparators(file));
}

// Progress that answers the user often enough without costing the work much.
Progress throttled(ProgressWindow *window, const QString &what)
{
    // The returned callback keeps its own copy of the window pointer, so the window must outlive
    // the work it reports on; callers reset it only after the job returns.
    return [window, what](int done, int total) {
        // Only every fiftieth step and the last one reach the window. With a total of 130, steps
        // 50, 100 and 130 are drawn, while step 120 answers true without touching the window.
        if (done % 50 != 0 && done != total)
            return true;
        return window->show(what.arg(done).arg(total), done, total);
    };
}

QString importReport(QWidget *parent, const ItemImport::Result &result, const QString &title)
{
    if (result.cancelled)
        return QCoreApplication::translate("ExchangeCommands",
                                           "Import cancelled; nothing was imported.");
    if (!result.imported) {
        Prompts::error(parent, result.error);
        return {};
    }
    Prompts::instance().message(parent, result.oneLine(), title, QMessageBox::Ok,
                                QMessageBox::Information);
    return result.oneLine();
}

} // namespace

ExchangeCommands::ExchangeCommands(QWidget *parent) : m_parent(parent)
{
    // By default this starts the same executable detached on the given data folder and answers
    // whether the process started; restore calls it only when it is set.
    openCatalogueWindow = [](const QString &folder) {
        return QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                       {QStringLiteral("--data-dir"), folder});
    };
}

// Asks for a spreadsheet name, proposing the given name in the home folder. A name without an
// ending, such as prices, becomes prices.xlsx. A name whose ending SheetExport::formatOf rejects
// is refused with a warning. An empty result means stop, whether the user cancelled or was warned.
QString ExchangeCommands::saveName(const QString &title, const QString &proposed)
{
    QString file = Prompts::instance().saveFileName(m_parent, title,
                                                    QDir::home().filePath(proposed), kSheetFilter);
    if (file.isEmpty())
        return {};
    // A name typed without an ending gets the usual one.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".xlsx");
    SheetExport::Format format;
    if (!SheetExport::formatOf(file, &format)) {
        Prompts::warning(
            m_parent, QCoreApplication::translate("ExchangeCommands",
                                                  "Please give the file name the ending .xlsx or "
                                                  ".csv."));
        return {};
    }
    return file;
}

QString ExchangeCommands::exportItems(const QString &listSql, const QString &owner,
                                      qint32 templateId)
{
    if (listSql.isEmpty()) {
        Prompts::warning(m_parent,
                         QCoreApplication::translate("ExchangeCommands",
                                                     "The list is empty: choose a category, a "
                                                     "template, a search or Show All first."));
        return {};
    }
    const QString file = saveName(QCoreApplication::translate("ExchangeCommands", "导出物品"),
                                  QStringLiteral("items.xlsx"));
    if (file.isEmpty())
        return {};
    // The window lives in a unique_ptr that the progress lambda reaches by reference. It is reset
    // right after the export, so the progress window is gone before report can show a box.
    std::unique_ptr<ProgressWindow> window =
        ProgressWindow::open(m_parent, QCoreApplication::translate("ExchangeCommands", "导出物品"));
    // listedItems reads the same items the list shows, using its statement, owner and template id.
    // This export reports every item to the window instead of going through throttled.
    const SheetExport::Result result = SheetExport::exportItems(
        SheetExport::listedItems(listSql, owner, templateId), file, [&](int done, int total) {
            return window->show(
                QCoreApplication::translate("ExchangeCommands", "Writing %1 of %2 items")
                    .arg(done)
                    .arg(total),
                done, total);
        });
    window.reset();
    return report(m_parent, result, file);
}

QString ExchangeCommands::exportClients()
{
    const QString file = saveName(QCoreApplication::translate("ExchangeCommands", "导出客户"),
                                  QStringLiteral("clients.xlsx"));
    if (file.isEmpty())
        return {};
    std::unique_ptr<ProgressWindow> window =
        ProgressWindow::open(m_parent, QCoreApplication::translate("ExchangeCommands", "导出客户"));
    const SheetExport::Result result = SheetExport::exportClients(file, [&](int done, int total) {
        return window->show(
            QCoreApplication::translate("ExchangeCommands", "Writing %1 of %2 clients")
                .arg(done)
                .arg(total),
            done, total);
    });
    window.reset();
    return report(m_parent, result, file);
}

// *changed is cleared first, so each early return reports that nothing was written.
QString ExchangeCommands::importItems(bool *changed)
{
    *changed = false;
    const QString file = Prompts::instance().openFileName(
        m_parent, QCoreApplication::translate("ExchangeCommands", "导入物品"), QDir::homePath(),
        QCoreApplication::translate("ExchangeCommands", "CSV (*.csv)"));
    if (file.isEmpty())
        return {};
    ItemImportDialog dialog(file, ItemImport::Options::defaults(), m_parent);
    // The plan is checked again after acceptance, so a plan that cannot import never reaches
    // apply, even when the dialog closes with Accepted.
    if (Modal::exec(&dialog) != QDialog::Accepted || !dialog.plan().canImport())
        return {};
    std::unique_ptr<ProgressWindow> window =
        ProgressWindow::open(m_parent, QCoreApplication::translate("ExchangeCommands", "导入物品"));
    // apply gets the dialog's last plan and options, the ones its preview showed; progress is
    // drawn every fifty rows and on the last one.
    const ItemImport::Result result = ItemImport::apply(
        dialog.plan(), dialog.options(),
        throttled(window.get(),
                  QCoreApplication::translate("ExchangeCommands", "Importing %1 of %2 rows")));
    window.reset();
    *changed = result.imported;
    return importReport(m_parent, result,
                        QCoreApplication::translate("ExchangeCommands", "导入物品"));
}

QString ExchangeCommands::backup()
{
    const QString proposed = QStringLiteral("KELSAR-%1.zip")
                                 .arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    QString file = Prompts::instance().saveFileName(
        m_parent, QCoreApplication::translate("ExchangeCommands", "备份目录"),
        QDir::home().filePath(proposed),
        QCoreApplication::translate("ExchangeCommands", "Backup (*.zip)"));
    if (file.isEmpty())
        return {};
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".zip");
    std::unique_ptr<ProgressWindow> window =
        ProgressWindow::open(m_parent, QCoreApplication::translate("ExchangeCommands", "备份目录"));
    const Backup::Result result = Backup::write(
        file, throttled(window.get(),
                        QCoreApplication::translate("ExchangeCommands", "Packing file %1 of %2")));
    window.reset();
    if (result.cancelled)
        return QCoreApplication::translate("ExchangeCommands",
                                           "Backup cancelled; nothing was written.");
    if (!result.done) {
        Prompts::error(m_parent, result.error);
        return {};
    }
    return QCoreApplication::translate("ExchangeCommands",
                                       "Backup written to %1: %2 items, %3 files.")
        .arg(QDir::toNativeSeparators(file))
        .arg(result.manifest.rows.value(QStringLiteral("tblItem")))
        .arg(result.manifest.files.size());
}

QString ExchangeCommands::restore(bool *replaced)
{
    *replaced = false;
    const QString file = Prompts::instance().openFileName(
        m_parent, QCoreApplication::translate("ExchangeCommands", "恢复目录"), QDir::homePath(),
        QCoreApplication::translate("ExchangeCommands", "Backup (*.zip)"));
    if (file.isEmpty())
        return {};
    std::unique_ptr<ProgressWindow> window =
        ProgressWindow::open(m_parent, QCoreApplication::translate("ExchangeCommands", "恢复目录"));
    // The backup is verified before any question, so the counts offered below come from a checked
    // manifest; a cancelled check ends silently.
    const Backup::Result checked = Backup::verify(
        file, throttled(window.get(),
                        QCoreApplication::translate("ExchangeCommands", "Checking file %1 of %2")));
    window.reset();
    if (checked.cancelled)
        return {};
    if (!checked.done) {
        Prompts::error(m_parent, checked.error);
        return {};
    }
    const QMessageBox::StandardButton where = Prompts::instance().message(
        m_parent,
        QCoreApplication::translate(
            "ExchangeCommands",
            "The backup holds %1 items and %2 clients. Restore it into a new folder "
            "(Yes), or in place of the catalogue in use (No)? The catalogue in use is "
            "then first saved as a backup beside it.")
            .arg(checked.manifest.rows.value(QStringLiteral("tblItem")))
            .arg(checked.manifest.rows.value(QStringLiteral("tblClient"))),
        QCoreApplication::translate("ExchangeCommands", "恢复目录"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Question);
    // No leads to the in-place replacement; Cancel, or closing the box, ends with an empty
    // sentence.
    if (where == QMessageBox::No)
        return replaceCatalogue(file, replaced);
    if (where != QMessageBox::Yes)
        return {};
    const QString target = Prompts::instance().folderName(
        m_parent,
        QCoreApplication::translate(
            "ExchangeCommands", "Please select a new or empty folder for the restored catalogue:"),
        QFileInfo(DataFolder::path()).absolutePath());
    if (target.isEmpty())
        return {};
    window =
        ProgressWindow::open(m_parent, QCoreApplication::translate("ExchangeCommands", "恢复目录"));
    const Backup::Result result = Backup::restore(
        file, target,
        throttled(window.get(),
                  QCoreApplication::translate("ExchangeCommands", "Restoring file %1 of %2")));
    window.reset();
    if (!result.done) {
        if (!result.cancelled)
            Prompts::error(m_parent, result.error);
        return {};
    }
    // The new window is opened only when the user says Yes and an opener is set. Only a failed
    // start shows the hint to run with --data-dir, and the status sentence is returned either way.
    if (Prompts::instance().message(
            m_parent,
            QCoreApplication::translate(
                "ExchangeCommands",
                "The backup is restored into %1.\n\nOpen it in a new window? Your "
                "current catalogue stays as it is.")
                .arg(QDir::toNativeSeparators(target)),
            QCoreApplication::translate("ExchangeCommands", "恢复目录"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Information) == QMessageBox::Yes &&
        openCatalogueWindow && !openCatalogueWindow(target))
        Prompts::error(m_parent,
                       QCoreApplication::translate("ExchangeCommands",
                                                   "A new window could not be opened; start the "
                                                   "program with --data-dir %1 to open it.")
                           .arg(QDir::toNativeSeparators(target)));
    return QCoreApplication::translate("ExchangeCommands", "Restored into %1.")
        .arg(QDir::toNativeSeparators(target));
}

// Saves and verifies the current folder as a zip beside it, restores the backup into a hidden
// folder beside it, swaps the two folders by renaming and opens the new one. Any failure before
// the swap leaves the folder in use untouched.
QString ExchangeCommands::replaceCatalogue(const QString &file, bool *replaced)
{
    if (Database::isServer()) {
        Prompts::error(m_parent,
                       QCoreApplication::translate(
                           "ExchangeCommands",
                           "A backup cannot take the place of a team catalogue: restore it into a "
                           "new folder, open that folder and copy it with 复制到团队目录.. into an "
                           "empty team catalogue."));
        return {};
    }
    const QFileInfo current(DataFolder::path());
    const QDir beside = current.absoluteDir();
    // One stamp names the safety zip, the restored folder and the folder set aside, so they can be
    // matched. For a data folder named cat these are cat-before-restore-<stamp>.zip,
    // .cat.*-restored-<stamp> and .cat.*-replaced-<stamp>.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // The catalogue in use, saved (and checked) before anything of it goes.
    const QString safety =
        beside.filePath(QStringLiteral("%1-before-restore-%2.zip").arg(current.fileName(), stamp));
    std::unique_ptr<ProgressWindow> window =
        ProgressWindow::open(m_parent, QCoreApplication::translate("ExchangeCommands", "恢复目录"));
    Backup::Result result = Backup::write(
        safety, throttled(window.get(),
                          QCoreApplication::translate(
                              "ExchangeCommands", "Saving the catalogue in use: file %1 of %2")));
    // The saved zip is verified before going on. A failed write skips the check, and either
    // failure leaves result.done false.
    if (result.done)
        result = Backup::verify(safety);
    // Nothing of the folder in use has been touched yet, so stopping here keeps it as it was; a
    // cancel stops without a box.
    if (!result.done) {
        window.reset();
        if (!result.cancelled)
            Prompts::error(m_parent,
                           QCoreApplication::translate("ExchangeCommands",
                                                       "The catalogue in use could not be saved "
                                                       "first, so it stays as it is: %1")
                               .arg(result.error));
        return {};
    }
    // The backup is restored beside the data folder under a hidden name instead of into it, so the
    // folder in use survives a failed restore; the partial folder is removed on failure.
    const QString restored =
        beside.filePath(QStringLiteral(".%1.kelsar-restored-%2").arg(current.fileName(), stamp));
    result = Backup::restore(
        file, restored,
        throttled(window.get(),
                  QCoreApplication::translate("ExchangeCommands", "Restoring file %1 of %2")));
    window.reset();
    if (!result.done) {
        QDir(restored).removeRecursively();
        if (!result.cancelled)
            Prompts::error(m_parent, result.error);
        return {};
    }
    // The swap: the folder in use goes aside, the restored one takes its name, and it is opened.
    const QString folder = current.absoluteFilePath();
    const QString aside =
        beside.filePath(QStringLiteral(".%1.kelsar-replaced-%2").arg(current.fileName(), stamp));
    // The database is closed before its folder is renamed, so no open connection holds the old
    // folder's files.
    Database::close();
    QString error;
    // If the first rename fails, nothing has moved. If the second fails, the comma expression
    // moves aside back to folder and then yields false, so swapped is false with the original
    // folder back in place.
    const bool swapped = QDir().rename(folder, aside) &&
                         (QDir().rename(restored, folder) || (QDir().rename(aside, folder), false));
    // error is filled only by DataFolder::use, so after a failed rename it stays empty and the
    // message ends with a plain full stop.
    if (!swapped || !DataFolder::use(folder, &error)) {
        // When the swap happened but the restored folder could not be opened, both renames are
        // undone: the restored folder returns to its hidden name and the original to its own.
        if (swapped) {
            QDir().rename(folder, restored);
            QDir().rename(aside, folder);
        }
        QString again;
        DataFolder::use(folder, &again);
        QDir(restored).removeRecursively();
        Prompts::error(
            m_parent,
            QCoreApplication::translate("ExchangeCommands",
                                        "The restored catalogue could not take the place of the "
                                        "one in use, which stays as it is%1")
                .arg(error.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + error));
        return {};
    }
    // Saved in the backup beside it, the replaced folder is no longer needed.
    QDir(aside).removeRecursively();
    *replaced = true;
    // The list statement from the old catalogue is dropped, and the item, client, template and
    // list views are flagged for refreshing.
    mMain::gstrListSql.clear();
    mMain::gstrListKey.clear();
    mMain::gblnRefreshItemTable = true;
    mMain::gblnRefreshClientTable = true;
    mMain::gblnRefreshTemplateView = true;
    mMain::gblnRefreshListView = true;
    return QCoreApplication::translate(
               "ExchangeCommands",
               "The backup replaced the catalogue; the earlier one is saved in %1.")
        .arg(QDir::toNativeSeparators(safety));
}
