#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QPrintDialog;
class QPrinter;
class QWidget;

// Sets up a print dialog before it is shown: what it offers and what it hides.
using PrintDialogSetup = std::function<void(QPrintDialog *dialog)>;

// Every message box, input box, file dialog and print dialog of the program goes through the
// installed Prompts, so that tests can answer them without a modal window.
class Prompts
{
public:
    virtual ~Prompts() = default;

    virtual QMessageBox::StandardButton message(QWidget *parent, const QString &text,
                                                const QString &title,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::Icon icon) = 0;
    // The typed text; *ok false when the user cancelled.
    virtual QString input(QWidget *parent, const QString &prompt, const QString &title,
                          const QString &text, bool *ok) = 0;
    // The chosen file, or an empty string when cancelled.
    virtual QString openFileName(QWidget *parent, const QString &title, const QString &folder,
                                 const QString &filter) = 0;
    // The file to write (proposed as `fileName`), or an empty string when cancelled.
    virtual QString saveFileName(QWidget *parent, const QString &title, const QString &fileName,
                                 const QString &filter) = 0;
    // The system's print dialog for `printer`, set up by `setup`; true when the user chose to
    // print.
    virtual bool printDialog(QWidget *parent, QPrinter *printer, const PrintDialogSetup &setup) = 0;
    // The chosen folder (starting in `folder`), or an empty string when cancelled.
    virtual QString folderName(QWidget *parent, const QString &title, const QString &folder) = 0;

    static Prompts &instance();
    // Tests install their own; nullptr puts the real dialogs back. Not owned.
    static void install(Prompts *prompts);

    static QString applicationTitle(); // "KELSAR", the title of error messages

    // The program's usual shapes of message.
    static void error(QWidget *parent, const QString &description); // OK, application title
    static void warning(QWidget *parent, const QString &text);      // OK, "Warning!"
    static bool confirm(QWidget *parent, const QString &text,
                        const QString &title); // Yes / No; true on Yes
};

// The real dialogs.
class QtPrompts : public Prompts
{
public:
    QMessageBox::StandardButton message(QWidget *parent, const QString &text, const QString &title,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::Icon icon) override;
    QString input(QWidget *parent, const QString &prompt, const QString &title, const QString &text,
                  bool *ok) override;
    QString openFileName(QWidget *parent, const QString &title, const QString &folder,
                         const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &title, const QString &fileName,
                         const QString &filter) override;
    bool printDialog(QWidget *parent, QPrinter *printer, const PrintDialogSetup &setup) override;
    QString folderName(QWidget *parent, const QString &title, const QString &folder) override;
};
