/*
 * Stands in for the Prompts dialogs while it lives: the constructor installs this object and the
 * destructor installs nullptr. Each dialog method appends an Asked record, calls onAsked with that
 * record, then takes the next answer off the front of its own queue. Open, save and folder dialogs
 * share fileAnswers, so their answers are used in call order across all three.
 */
#include "ScriptedPrompts.h"

ScriptedPrompts::ScriptedPrompts()
{
    Prompts::install(this);
}

ScriptedPrompts::~ScriptedPrompts()
{
    Prompts::install(nullptr);
}

QStringList ScriptedPrompts::texts() const
{
    QStringList out;
    for (const Asked &a : asked)
        out << a.text;
    return out;
}

QMessageBox::StandardButton ScriptedPrompts::message(QWidget *, const QString &text,
                                                     const QString &title,
                                                     QMessageBox::StandardButtons buttons,
                                                     QMessageBox::Icon)
{
    asked.append({QStringLiteral("message"), text, title, buttons});
    // The record is appended first, so the callback sees the same entry that asked.last() holds.
    if (onAsked)
        onAsked(asked.last());
    if (!messageAnswers.isEmpty())
        return messageAnswers.takeFirst();
    // With no scripted answer, buttons Yes|No give Yes and Ok alone gives Ok.
    return buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
}

QString ScriptedPrompts::input(QWidget *, const QString &prompt, const QString &title,
                               const QString &, bool *ok)
{
    asked.append({QStringLiteral("input"), prompt, title, {}});
    if (onAsked)
        onAsked(asked.last());
    const auto answer =
        inputAnswers.isEmpty() ? qMakePair(QString(), false) : inputAnswers.takeFirst();
    if (ok)
        *ok = answer.second;
    return answer.first;
}

QString ScriptedPrompts::openFileName(QWidget *, const QString &title, const QString &,
                                      const QString &filter)
{
    // For an open dialog the filter, not a prompt, is kept as the recorded text.
    asked.append({QStringLiteral("file"), filter, title, {}});
    if (onAsked)
        onAsked(asked.last());
    return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
}

QString ScriptedPrompts::saveFileName(QWidget *, const QString &title, const QString &fileName,
                                      const QString &)
{
    asked.append({QStringLiteral("save"), fileName, title, {}});
    if (onAsked)
        onAsked(asked.last());
    return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
}

bool ScriptedPrompts::printDialog(QWidget *, QPrinter *printer, const PrintDialogSetup &setup)
{
    asked.append({QStringLiteral("print"), QString(), QString(), {}, setup});
    if (onAsked)
        onAsked(asked.last());
    const bool accepted = printAnswers.isEmpty() ? false : printAnswers.takeFirst();
    // printChoice runs only on an accepted dialog, so a script can set up the printer as a user's
    // choice would.
    if (accepted && printChoice)
        printChoice(printer);
    return accepted;
}

QString ScriptedPrompts::folderName(QWidget *, const QString &title, const QString &folder)
{
    asked.append({QStringLiteral("folder"), folder, title, {}});
    if (onAsked)
        onAsked(asked.last());
    return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
}
