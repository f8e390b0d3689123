/*
 * Checks the language layer alone and through the main window. Language::choose resolves a
 * command-line value, a remembered setting and the system locale into "zh" or "en". remember and
 * remembered store a choice in settings, and apply installs translations for the program's texts
 * and for Qt's own. initTestCase redirects settings into a temporary folder before anything reads
 * them. cleanup re-applies Chinese and deletes the settings file after every test, so each test
 * starts with Chinese applied and nothing remembered. The window tests build frmMain over a
 * catalogue with scripted prompts and check captions, check marks and the one message the language
 * menu shows.
 */
#include "mainwindow/Language.h"
#include "mainwindow/frmMain.h"
#include "support/CatalogueFixture.h"
#include "support/ScriptedPrompts.h"

#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

// Which language a start chooses, what choosing one in the window keeps, and what applying one
// does to the program's texts and to Qt's own.
class tst_Language : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void choose_data();
    void choose();
    void rememberedChoice();
    void applyTranslatesProgramAndQt();
    void menuKeepsTheChoiceForTheNextStart();
    void englishMainWindow();

private:
    QTemporaryDir m_config;
};

void tst_Language::initTestCase()
{
    // The settings of this run only, before anything reads them.
    QVERIFY(m_config.isValid());
    // QSettings on Unix-like systems stores its files under XDG_CONFIG_HOME, so this run's
    // settings land in m_config.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void tst_Language::cleanup()
{
    // rememberedChoice relies on this reset, since it expects an empty remembered value first.
    Language::apply(QString::fromLatin1(Language::kChinese));
    QFile::remove(m_config.filePath(QStringLiteral("KELSAR/KELSAR.conf")));
}

void tst_Language::choose_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("expected");

    // The rows show the order of precedence: command line first, then a remembered value, then the
    // system locale. Both Chinese locales give zh, and the English, German and C locales give en.
    QTest::newRow("Chinese system") << ""
                                    << ""
                                    << "zh_CN"
                                    << "zh";
    QTest::newRow("Taiwanese system") << ""
                                      << ""
                                      << "zh_TW"
                                      << "zh";
    QTest::newRow("English system") << ""
                                    << ""
                                    << "en_US"
                                    << "en";
    QTest::newRow("German system") << ""
                                   << ""
                                   << "de_DE"
                                   << "en";
    QTest::newRow("C locale") << ""
                              << ""
                              << "C"
                              << "en";
    QTest::newRow("remembered over system") << ""
                                            << "zh"
                                            << "en_US"
                                            << "zh";
    QTest::newRow("remembered English") << ""
                                        << "en"
                                        << "zh_CN"
                                        << "en";
    QTest::newRow("command line over all") << "en"
                                           << "zh"
                                           << "zh_CN"
                                           << "en";
    QTest::newRow("command line Chinese") << "zh"
                                          << "en"
                                          << "en_US"
                                          << "zh";
    // A remembered value that is neither zh nor en is passed over, and the locale decides; here
    // zh_CN gives zh.
    QTest::newRow("damaged setting") << ""
                                     << "klingon"
                                     << "zh_CN"
                                     << "zh";
}

void tst_Language::choose()
{
    QFETCH(QString, commandLine);
    QFETCH(QString, remembered);
    QFETCH(QString, system);
    QFETCH(QString, expected);
    // QLocale(system) builds a locale from its name, so the machine's own locale plays no part.
    QCOMPARE(Language::choose(commandLine, remembered, QLocale(system)), expected);
}

void tst_Language::rememberedChoice()
{
    QCOMPARE(Language::remembered(), QString());
    Language::remember(QStringLiteral("en"));
    QCOMPARE(Language::remembered(), QStringLiteral("en"));
    Language::remember(QStringLiteral("zh"));
    QCOMPARE(Language::remembered(), QStringLiteral("zh"));
}

void tst_Language::applyTranslatesProgramAndQt()
{
    // One text from Qt's own context and one from the program's frmMain context, so a single apply
    // is checked against both translation sets.
    const auto qtCancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    const auto programText = [] {
        return QCoreApplication::translate("frmMain", "界面语言将在下次启动时更改。");
    };

    QVERIFY(Language::apply(QStringLiteral("en")));
    QCOMPARE(Language::current(), QStringLiteral("en"));
    // In English the program's Chinese source text comes back translated.
    QCOMPARE(programText(), QStringLiteral("The new language is used from the next start."));
    QCOMPARE(qtCancel(), QStringLiteral("Cancel"));

    // Qt's dialogs speak Chinese with the program (qt6-translations-l10n).
    QVERIFY(Language::apply(QStringLiteral("zh")));
    QCOMPARE(Language::current(), QStringLiteral("zh"));
    // In Chinese the source text comes back unchanged, because it is the source.
    QCOMPARE(programText(), QStringLiteral("界面语言将在下次启动时更改。"));
    QCOMPARE(qtCancel(), QStringLiteral("取消"));

    // Back to English: nothing of the Chinese run is left installed.
    QVERIFY(Language::apply(QStringLiteral("en")));
    // Going back to English must also remove Qt's Chinese translations, or Cancel would still come
    // back translated.
    QCOMPARE(qtCancel(), QStringLiteral("Cancel"));
}

void tst_Language::menuKeepsTheChoiceForTheNextStart()
{
    CatalogueFixture fixture;
    ScriptedPrompts prompts;
    frmMain main;
    main.Load();
    QCOMPARE(main.mnuLanguage->title(), QStringLiteral("Language / 语言"));
    // Nothing chosen yet: the check is on the language shown.
    QVERIFY(main.mnuLanguageZh->isChecked());
    QVERIFY(!main.mnuLanguageEn->isChecked());

    // Choosing English only stores the choice and moves the check mark. The one message says the
    // change applies at the next start.
    main.mnuLanguageEn->trigger();
    QCOMPARE(Language::remembered(), QStringLiteral("en"));
    QVERIFY(main.mnuLanguageEn->isChecked());
    QVERIFY(!main.mnuLanguageZh->isChecked());
    QCOMPARE(prompts.texts(), QStringList{QStringLiteral("界面语言将在下次启动时更改。")});
    // The windows keep their language until then.
    QCOMPARE(Language::current(), QStringLiteral("zh"));

    // Back to the language shown: nothing to change at the next start, nothing to say.
    main.mnuLanguageZh->trigger();
    QCOMPARE(Language::remembered(), QStringLiteral("zh"));
    // Still the single prompt from choosing English, so returning to the language already shown
    // asks nothing.
    QCOMPARE(prompts.asked.size(), 1);
}

void tst_Language::englishMainWindow()
{
    CatalogueFixture fixture;
    ScriptedPrompts prompts;
    // Applied before frmMain is built, so the window creates its texts in English.
    QVERIFY(Language::apply(QStringLiteral("en")));
    frmMain main;
    // The two menus the program's texts both call "帮助" are told apart in English.
    QCOMPARE(main.mnuFile->title(), QStringLiteral("File"));
    QCOMPARE(main.mnuHelp->title(), QStringLiteral("Help"));
    QCOMPARE(main.mnuPrint->text(), QStringLiteral("Print Preview.."));
    QCOMPARE(main.tlbClientEdit->text(), QStringLiteral("Clients"));
    QCOMPARE(main.tlbClientEdit->toolTip(), QStringLiteral("Client Edit"));
    // The language entries read the same in both.
    QCOMPARE(main.mnuLanguage->title(), QStringLiteral("Language / 语言"));
    QCOMPARE(main.mnuLanguageZh->text(), QStringLiteral("中文"));

    // No keeps the window open; only the question's text is checked.
    prompts.messageAnswers = {QMessageBox::No};
    main.mConfirmExit();
    QCOMPARE(prompts.asked.value(0).text, QStringLiteral("You sure exit?"));
}

QTEST_MAIN(tst_Language)
#include "tst_language.moc"
