#pragma once

#include "ui/Prompts.h"

#include <QList>
#include <QPair>
#include <QStringList>

#include <functional>

// Answers every dialog from a script and records what was asked; installed for its lifetime.
// Without a scripted answer a message gets Yes (or OK), an input box is cancelled and a file
// dialog returns no file.
class ScriptedPrompts : public Prompts
{
public:
    struct Asked {
        QString kind; // "message", "input", "file", "save", "print", "folder"
        QString text;
        QString title;
        QMessageBox::StandardButtons buttons;
        PrintDialogSetup printSetup = {}; // what a print dialog would have been set up with
    };

    ScriptedPrompts();
    ~ScriptedPrompts() override;

    QList<QMessageBox::StandardButton> messageAnswers;
    QList<QPair<QString, bool>> inputAnswers; // text, ok
    QStringList fileAnswers;                  // open, save and folder dialogs alike
    QList<bool> printAnswers;
    // Runs when the print dialog is answered with true: what the user chose in it (printer,
    // copies) is set on the printer here.
    std::function<void(QPrinter *)> printChoice;
    QList<Asked> asked;
    // Runs as each question is asked, with what was asked.
    std::function<void(const Asked &)> onAsked;

    QStringList texts() const; // the text of everything asked, in order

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
