/*
 * Picks, remembers and installs the interface language. A start chooses a code with choose(), then
 * apply() replaces the two translators held in the pointers below, which only apply() and drop()
 * create and delete. current() reports what apply() last managed to install.
 */
#include "Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include <memory>

namespace
{

const char *const kSettingsKey = "language";

QString g_current = QString::fromLatin1(Language::kChinese);
QTranslator *g_program = nullptr;
QTranslator *g_qt = nullptr;

// ~/.config/KELSAR/KELSAR.conf on Linux.
std::unique_ptr<QSettings> settings()
{
    // Each call makes a new settings object; remember() syncs its object before it goes out of
    // scope, so the choice is written at once.
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("KELSAR"), QStringLiteral("KELSAR"));
}

void drop(QTranslator *&translator)
{
    // Null is a no-op, so apply() can drop both translators whether or not any was installed.
    if (!translator)
        return;
    QCoreApplication::removeTranslator(translator);
    delete translator;
    translator = nullptr;
}

} // namespace

namespace Language
{

bool isKnown(const QString &code)
{
    return code == QLatin1String(kChinese) || code == QLatin1String(kEnglish);
}

QString choose(const QString &commandLine, const QString &remembered, const QLocale &system)
{
    if (isKnown(commandLine))
        return commandLine;
    if (isKnown(remembered))
        return remembered;
    // Any Chinese variant of the system locale gives Chinese; every other language gives English.
    return QString::fromLatin1(system.language() == QLocale::Chinese ? kChinese : kEnglish);
}

QString remembered()
{
    const QString code = settings()->value(QLatin1String(kSettingsKey)).toString();
    return isKnown(code) ? code : QString();
}

void remember(const QString &code)
{
    const auto s = settings();
    s->setValue(QLatin1String(kSettingsKey), code);
    s->sync();
}

bool apply(const QString &code)
{
    drop(g_program);
    drop(g_qt);
    // Reset first, so a failed English load leaves current() saying Chinese.
    g_current = QString::fromLatin1(kChinese);
    bool whole = true;
    // Every code other than English, an unknown one included, takes the Chinese branch below.
    if (code == QLatin1String(kEnglish)) {
        g_program = new QTranslator;
        whole = g_program->load(QStringLiteral(":/translations/kelsar_en.qm"));
        if (whole) {
            QCoreApplication::installTranslator(g_program);
            g_current = code;
        } else {
            drop(g_program);
        }
    } else {
        // The program's own texts are Chinese; Qt's dialogs need Qt's translation to match.
        g_qt = new QTranslator;
        if (g_qt->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(g_qt);
        else
            drop(g_qt);
    }
    return whole;
}

QString current()
{
    return g_current;
}

} // namespace Language
