/*
 * Tests cTooltip, which keeps a list of tool widgets with their texts under one window and shows a
 * wrapped tip for a tool. Nothing works before Create sets the window. After that, each widget can
 * be added once and gets a default text Tool1, Tool2 in order of adding, and tools can be given
 * new texts, removed, and given delays and a maximum tip width. wrappedText is checked on its own,
 * and a ToolTip help event on a tree's viewport checks the escaping and line breaks of the shown
 * tip, and that an empty text hides it.
 */
#include "ui/cTooltip.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QToolTip>
#include <QTreeWidget>
#include <QtTest>

class tst_Tooltip : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void nothingWithoutWindow();
    void toolsAndTexts();
    void wrapsAtWidthKeepingLineBreaks();
    void tipShowsForTheToolOnly();
};

// Without Create every call fails or returns zero or empty, and the width set here is not
// remembered.
void tst_Tooltip::nothingWithoutWindow()
{
    QWidget w;
    cTooltip tip;
    QVERIFY(!tip.AddTool(&w, QStringLiteral("x")));
    QCOMPARE(tip.ToolCount(), 0);
    QCOMPARE(tip.ToolText(&w), QString());
    tip.setMaxTipWidth(240);
    QCOMPARE(tip.MaxTipWidth(), 0);
    QCOMPARE(tip.DelayTime(cTooltip::AutoPop), 0);
}

void tst_Tooltip::toolsAndTexts()
{
    QWidget window;
    QWidget a(&window);
    QWidget b(&window);
    cTooltip tip;
    QVERIFY(tip.Create(&window));
    // Create with null after a successful Create still returns true.
    QVERIFY(tip.Create(nullptr)); // a second call keeps the first window
    // An empty text gives a default text numbered by order of adding; adding the same widget again
    // fails and the count stays at one.
    QVERIFY(tip.AddTool(&a, QString()));
    QVERIFY(!tip.AddTool(&a, QStringLiteral("again")));
    QCOMPARE(tip.ToolCount(), 1);
    QCOMPARE(tip.ToolText(&a), QStringLiteral("Tool1"));
    QVERIFY(tip.AddTool(&b, QString()));
    QCOMPARE(tip.ToolText(&b), QStringLiteral("Tool2"));

    const QString lines = QStringLiteral("Print Title:  T\r\nContact Man:  M");
    tip.setToolText(&a, lines);
    QCOMPARE(tip.ToolText(&a), lines);
    tip.setToolText(&window, QStringLiteral("not a tool")); // ignored
    QCOMPARE(tip.ToolText(&window), QString());
    // Removing succeeds once; a second removal of the same widget reports false.
    QVERIFY(tip.RemoveTool(&b));
    QVERIFY(!tip.RemoveTool(&b));
    QCOMPARE(tip.ToolCount(), 1);

    tip.setDelayTime(cTooltip::AutoPop, 20000);
    QCOMPARE(tip.DelayTime(cTooltip::AutoPop), 20000);
    tip.setMaxTipWidth(240);
    QCOMPARE(tip.MaxTipWidth(), 240);
    // Zero and negative widths both read back as -1, the same value wrappedText takes below as no
    // width.
    for (int none : {0, -5}) {
        tip.setMaxTipWidth(none);
        QCOMPARE(tip.MaxTipWidth(), -1);
    }
}

void tst_Tooltip::wrapsAtWidthKeepingLineBreaks()
{
    const QFont font = QToolTip::font();
    const QFontMetrics fm(font);
    const QString longLine =
        QStringLiteral("Print Content:  a content long enough to need several lines at this width");
    const QString text = QStringLiteral("Print Title:  Short\r\n") + longLine +
                         QStringLiteral("\r\nContact Phone:  010-5555");
    // Wraps at 240 pixels in the tool tip font; the CRLF breaks come back as plain \n, so the
    // first line has no trailing \r.
    const QStringList lines = cTooltip::wrappedText(text, 240, font).split(QLatin1Char('\n'));
    QVERIFY(lines.size() > 3);
    QCOMPARE(lines.first(), QStringLiteral("Print Title:  Short"));
    QCOMPARE(lines.last(), QStringLiteral("Contact Phone:  010-5555"));
    // Every line must fit the width as measured with the same font metrics.
    for (const QString &line : lines)
        QVERIFY2(fm.horizontalAdvance(line) <= 240, qPrintable(line));
    // Nothing is lost in the wrapping: the words come back in order.
    QCOMPARE(lines.mid(1, lines.size() - 2).join(QLatin1Char(' ')).simplified(),
             longLine.simplified());
    // Without a width only the text's own breaks count.
    QCOMPARE(cTooltip::wrappedText(text, -1, font).split(QLatin1Char('\n')).size(), 3);
}

void tst_Tooltip::tipShowsForTheToolOnly()
{
    QWidget window;
    window.resize(300, 200);
    auto *tree = new QTreeWidget(&window);
    tree->resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    cTooltip tip;
    tip.Create(&window);
    tip.AddTool(tree, QString());
    tip.setToolText(tree, QStringLiteral("Print Title:  A & <B>\r\nContact Man:  C"));

    QWidget *vp = tree->viewport();
    // Sends a ToolTip help event at (10,10) of the viewport directly, instead of hovering the
    // mouse there.
    QHelpEvent ask(QEvent::ToolTip, QPoint(10, 10), vp->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(vp, &ask);
    QTRY_VERIFY(QToolTip::isVisible());
    // The shown text has &, < and > escaped and the CRLF turned into a single newline.
    QVERIFY(QToolTip::text().contains(QStringLiteral("A &amp; &lt;B&gt;\nContact Man:")));

    tip.setToolText(tree, QString()); // an empty text takes the tip away
    QTRY_VERIFY(!QToolTip::isVisible());
    QHelpEvent askAgain(QEvent::ToolTip, QPoint(10, 10), vp->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(vp, &askAgain);
    // A short wait gives any tip time to appear before checking that it stays hidden.
    QTest::qWait(50);
    QVERIFY(!QToolTip::isVisible());
}

QTEST_MAIN(tst_Tooltip)
#include "tst_tooltip.moc"
