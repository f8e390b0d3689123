/*
 * Routes the program's message boxes, text input, and file, folder and print dialogs through
 * Prompts::instance(). That is the installed replacement when one is set, and otherwise a single
 * QtPrompts that opens real Qt dialogs. The static error, warning and confirm helpers all build on
 * message() and differ only in title, buttons and icon.
 */
#include "Prompts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QPrintDialog>

namespace
{
Prompts *g_installed = nullptr;

// A dialog opened while its parent is disabled (a busy pointer phase) would be disabled too
// and could never be answered; dialogs are windows, so they may be enabled on their own.
void keepAnswerable(QWidget *dialog)
{
    dialog->setEnabled(true);
}
} // namespace

Prompts &Prompts::instance()
{
    static QtPrompts real;
    // Installing nullptr puts the real QtPrompts back. The installed object is held as a plain
    // pointer, not owned, so it must stay alive while installed.
    return g_installed ? *g_installed : real;
}

void Prompts::install(Prompts *prompts)
{
    g_installed = prompts;
}

void Prompts::error(QWidget *parent, const QString &description)
{
    instance().message(parent, description, applicationTitle(), QMessageBox::Ok,
                       QMessageBox::Critical);
}

QString Prompts::applicationTitle()
{
    return QStringLiteral("KELSAR");
}

void Prompts::warning(QWidget *parent, const QString &text)
{
    instance().message(parent, text, QCoreApplication::translate("Prompts", "Warning!"),
                       QMessageBox::Ok, QMessageBox::Warning);
}

bool Prompts::confirm(QWidget *parent, const QString &text, const QString &title)
{
    // Any answer other than Yes, including closing the box, counts as no.
    return instance().message(parent, text, title, QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::Question) == QMessageBox::Yes;
}

QMessageBox::StandardButton QtPrompts::message(QWidget *parent, const QString &text,
                                               const QString &title,
                                               QMessageBox::StandardButtons buttons,
                                               QMessageBox::Icon icon)
{
    QMessageBox box(icon, title, text, buttons, parent);
    keepAnswerable(&box);
    // With standard buttons, exec returns the button that was chosen, hence the cast.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString QtPrompts::input(QWidget *parent, const QString &prompt, const QString &title,
                         const QString &text, bool *ok)
{
    QInputDialog dialog(parent);
    keepAnswerable(&dialog);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(text);
    // Cancelling returns an empty string and sets *ok to false; ok may be nullptr when the caller
    // needs only the text.
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (ok)
        *ok = accepted;
    return accepted ? dialog.textValue() : QString();
}

QString QtPrompts::openFileName(QWidget *parent, const QString &title, const QString &folder,
                                const QString &filter)
{
    // The static file dialogs return an empty string when the user cancels.
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QString QtPrompts::saveFileName(QWidget *parent, const QString &title, const QString &fileName,
                                const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, title, fileName, filter);
}

bool QtPrompts::printDialog(QWidget *parent, QPrinter *printer, const PrintDialogSetup &setup)
{
    QPrintDialog dialog(printer, parent);
    keepAnswerable(&dialog);
    // The setup callback runs before exec, so it can change the dialog's options before the user
    // sees it.
    if (setup)
        setup(&dialog);
    return dialog.exec() == QDialog::Accepted;
}

QString QtPrompts::folderName(QWidget *parent, const QString &title, const QString &folder)
{
    return QFileDialog::getExistingDirectory(parent, title, folder);
}
