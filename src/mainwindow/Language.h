#pragma once

#include <QString>

class QLocale;

// The language the windows speak: Chinese, the program's own texts, or English through its
// translation. Qt's own dialogs (print, file, colour) follow it. It is chosen once at start and
// stays for the run: a choice made in the window applies at the next start.
namespace Language
{

constexpr const char *kChinese = "zh";
constexpr const char *kEnglish = "en";

bool isKnown(const QString &code);

// The language of this start: the command line's, else the one chosen in the window before,
// else the system's (English unless the system speaks Chinese).
QString choose(const QString &commandLine, const QString &remembered, const QLocale &system);

// The choice made in the window, kept in the user's settings; empty when none was made.
QString remembered();
void remember(const QString &code);

// Installs the translations of `code` into the application, replacing any installed before:
// the program's texts (none for Chinese, its source language) and Qt's own. False when a
// translation that belongs to the program is missing; Qt's own are optional (a system without
// them shows Qt's dialogs in English).
bool apply(const QString &code);

// The language applied at start: Chinese until apply() says otherwise.
QString current();

} // namespace Language
