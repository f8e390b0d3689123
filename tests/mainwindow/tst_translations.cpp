/*
 * Runs two checks on the translations. The first reads the English .ts source into context, source
 * and comment triples and looks each one up in the compiled English .qm resource, listing any with
 * an empty result. The second opens each of six windows in Chinese and in English and measures
 * every visible label, push button, radio button, check box and group box against the room it got.
 * XDG_CONFIG_HOME points at a temporary folder for the whole run, and the language is set back to
 * Chinese at the end.
 */
#include "clients/frmClientDetail.h"
#include "core/Globals.h"
#include "items/frmItemDetail.h"
#include "items/frmItems.h"
#include "mainwindow/Language.h"
#include "mainwindow/frmAbout.h"
#include "preview/frmPreviewOption.h"
#include "support/CatalogueFixture.h"
#include "support/ScriptedPrompts.h"
#include "templates/frmTemplate.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

#include <functional>
#include <memory>

// Each translation is complete, and no caption of a window with a fixed size is cut off in it.
class tst_Translations : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void everyTextIsTranslated();
    void captionsFitTheirBoxes_data();
    void captionsFitTheirBoxes();

private:
    // Lives as long as the test object, so the folder given to XDG_CONFIG_HOME exists for every
    // test.
    QTemporaryDir m_config;
};

namespace
{

// The comment is the disambiguation passed to QTranslator::translate; an empty one is passed as
// null.
struct Message {
    QString context;
    QString source;
    QString comment;
};

// "xd" (hexadecimal) or "13".
QChar byteOf(const QString &value)
{
    // A value that does not parse gives 0, so a malformed attribute adds a NUL character.
    return value.startsWith(QLatin1Char('x')) ? QChar(value.mid(1).toUShort(nullptr, 16))
                                              : QChar(value.toUShort());
}

// The text of the element the reader is on; a character XML cannot carry (a carriage return) is
// written by lupdate as <byte value="xd"/>.
QString textOf(QXmlStreamReader &xml)
{
    QString text;
    // Called on a source or comment start element; it gathers character data and byte elements
    // until an end element other than byte's own, which ends that element.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters())
            text += xml.text();
        else if (xml.isStartElement() && xml.name() == QLatin1String("byte"))
            text += byteOf(xml.attributes().value(QLatin1String("value")).toString());
        else if (xml.isEndElement() && xml.name() != QLatin1String("byte"))
            break;
    }
    return text;
}

QList<Message> messagesOf(const QString &tsFile)
{
    QList<Message> out;
    QFile file(tsFile);
    if (!file.open(QIODevice::ReadOnly))
        return out;
    QXmlStreamReader xml(&file);
    QString context;
    Message m;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // A name element sets the context for all the messages that follow it.
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("message"))
            m = {context, QString(), QString()};
        else if (xml.name() == QLatin1String("source"))
            m.source = textOf(xml);
        else if (xml.name() == QLatin1String("comment"))
            m.comment = textOf(xml);
        else if (xml.name() == QLatin1String("translation"))
            out << m;
    }
    if (xml.hasError())
        out.clear(); // a file that cannot be read is no complete translation
    return out;
}

QString plain(QString text)
{
    // A doubled ampersand is a literal one, so it is hidden before mnemonic markers are removed:
    // "Save && &Close" becomes "Save & Close".
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

int widest(const QFontMetrics &fm, const QString &text)
{
    int w = 0;
    // For multi-line captions, the widest line sets the width needed.
    for (const QString &line : text.split(QLatin1Char('\n')))
        w = qMax(w, fm.horizontalAdvance(line));
    return w;
}

// The captions of `window` that do not fit their boxes, each with the room it had.
QStringList cutOff(QWidget *window)
{
    QStringList out;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Only widgets that would show when the window shows are measured.
        if (!w->isVisibleTo(window))
            continue;
        const QFontMetrics fm = w->fontMetrics();
        QString text;
        int need = 0;
        if (auto *l = qobject_cast<QLabel *>(w)) {
            text = l->text();
            // Rich text is skipped because its drawn width is not what plain font metrics give.
            if (text.isEmpty() || Qt::mightBeRichText(text))
                continue;
            const QRect room = l->contentsRect();
            // A wrapping label can grow only in height, so the height it needs at its current
            // width is compared with the height it got.
            if (l->wordWrap()) {
                if (l->heightForWidth(room.width()) > room.height())
                    out << QStringLiteral("\"%1\": %2 px high in %3")
                               .arg(text)
                               .arg(l->heightForWidth(room.width()))
                               .arg(room.height());
                continue;
            }
            need = widest(fm, text) + 2 * l->margin();
            if (need > room.width())
                out << QStringLiteral("\"%1\": %2 px in %3").arg(text).arg(need).arg(room.width());
            continue;
        }
        if (qobject_cast<QToolButton *>(w))
            continue; // tool bars make room for their buttons
        if (auto *b = qobject_cast<QPushButton *>(w)) {
            text = plain(b->text());
            // The style's button margin counts on both sides of the text.
            need =
                widest(fm, text) + 2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
        } else if (qobject_cast<QRadioButton *>(w) || qobject_cast<QCheckBox *>(w)) {
            text = plain(static_cast<QAbstractButton *>(w)->text());
            // The size hint already includes the indicator box and its spacing.
            need = w->sizeHint().width();
        } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
            text = plain(g->title());
            // A group box title is allowed a fixed 16 px beyond its text width.
            need = widest(fm, text) + 16;
        }
        if (!text.isEmpty() && need > w->width())
            out << QStringLiteral("\"%1\": %2 px in %3").arg(text).arg(need).arg(w->width());
    }
    return out;
}

using WindowMaker = std::function<QWidget *()>;

} // namespace

// Registers the std::function type so it can serve as a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(WindowMaker)

void tst_Translations::initTestCase()
{
    QVERIFY(m_config.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void tst_Translations::cleanupTestCase()
{
    // Leaves the application in Chinese for whatever runs after these tests.
    Language::apply(QString::fromLatin1(Language::kChinese));
}

void tst_Translations::everyTextIsTranslated()
{
    const QList<Message> messages =
        messagesOf(QStringLiteral(KELSAR_SOURCE_DIR "/translations/kelsar_en.ts"));
    QVERIFY(!messages.isEmpty());
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/translations/kelsar_en.qm")));
    QStringList missing;
    for (const Message &m : messages) {
        const QString t =
            english.translate(m.context.toUtf8().constData(), m.source.toUtf8().constData(),
                              m.comment.isEmpty() ? nullptr : m.comment.toUtf8().constData());
        if (t.isEmpty())
            missing << m.context + QLatin1String(": ") +
                           QString(m.source)
                               .replace(QLatin1Char('\r'), QLatin1String("\\r"))
                               .replace(QLatin1Char('\n'), QLatin1String("\\n"));
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
}

void tst_Translations::captionsFitTheirBoxes_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<WindowMaker>("make");
    const QList<QPair<const char *, WindowMaker>> windows = {
        {"about", [] { return new frmAbout; }},
        {"item editor", [] { return new frmItemDetail; }},
        {"item record form", [] { return new frmItems; }},
        {"client editor", [] { return new frmClientDetail; }},
        {"template editor", [] { return new frmTemplate; }},
        {"preview options", [] { return new frmPreviewOption; }},
    };
    // Each window is paired with both languages, giving twelve rows.
    for (const char *language : {Language::kChinese, Language::kEnglish})
        for (const auto &w : windows)
            QTest::addRow("%s, %s", w.first, language) << QString::fromLatin1(language) << w.second;
}

void tst_Translations::captionsFitTheirBoxes()
{
    QFETCH(QString, language);
    QFETCH(WindowMaker, make);
    // The language is applied before the window is built, so its texts are already set in that
    // language.
    QVERIFY(Language::apply(language));
    CatalogueFixture fixture;
    fixture.addItem(1, QStringLiteral("pen"));
    ScriptedPrompts prompts;
    // Clears the shared globals so a window does not start from state left by an earlier row.
    mMain::resetGlobals();
    // The unique_ptr deletes the window when the row ends, even when a check fails and returns
    // early.
    std::unique_ptr<QWidget> window(make());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QStringList cut = cutOff(window.get());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_Translations)
#include "tst_translations.moc"
