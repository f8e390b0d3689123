/*
 * Tests ProgramStyle, a style built over a base style. Standard icons it hands out must draw the
 * same pictures as the base style's own, across sizes, disabled mode and copies, and the base
 * style is consulted only when such an icon is first drawn. The drawn toolbar icons are checked
 * for exact size, for rendering at double density and for a greyed disabled form. The toolbar
 * overflow chevrons must match ToolbarIcons::overflow for each arrow direction, including on a
 * real over-full QToolBar. The helpers picture and hasInk turn an icon into an image and tell
 * whether anything was drawn.
 */
#include "ui/ProgramStyle.h"
#include "ui/ToolbarIcons.h"

#include <QApplication>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

namespace
{
// Renders the icon as a square image of the given side and mode, so two icons can be compared
// pixel for pixel with QCOMPARE.
QImage picture(const QIcon &icon, int side, QIcon::Mode mode = QIcon::Normal)
{
    return icon.pixmap(QSize(side, side), mode).toImage();
}

// True as soon as one pixel has nonzero alpha; an empty or fully transparent image gives false.
bool hasInk(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}
} // namespace

class tst_ProgramStyle : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void standardIconsLookAsTheBaseStyles_data();
    void standardIconsLookAsTheBaseStyles();
    void standardIconsAreReadWhenFirstDrawn();
    void drawnIconsFollowSizeDensityAndMode();
    void overflowButtonShowsDrawnChevrons();
};

// Each row names a standard pixmap, stored as an int, and says whether a left-to-right
// QStyleOption is passed; only the clear-text row passes one.
void tst_ProgramStyle::standardIconsLookAsTheBaseStyles_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<bool>("withOption");
    QTest::newRow("message box warning") << int(QStyle::SP_MessageBoxWarning) << false;
    QTest::newRow("dialog ok") << int(QStyle::SP_DialogOkButton) << false;
    QTest::newRow("clear text, with options") << int(QStyle::SP_LineEditClearButton) << true;
    QTest::newRow("folder") << int(QStyle::SP_DirClosedIcon) << false;
}

// An icon read when first drawn is the icon the style would have given at once.
void tst_ProgramStyle::standardIconsLookAsTheBaseStyles()
{
    QFETCH(int, which);
    QFETCH(bool, withOption);
    ProgramStyle style;
    QStyleOption option;
    option.direction = Qt::LeftToRight;
    // The int is cast back to the enum, and the same option pointer or null goes to both
    // ProgramStyle and its base style, so deferral is the only difference between the two icons.
    const auto pixmap = QStyle::StandardPixmap(which);
    const QIcon deferred = style.standardIcon(pixmap, withOption ? &option : nullptr);
    const QIcon direct = style.baseStyle()->standardIcon(pixmap, withOption ? &option : nullptr);
    QVERIFY(!deferred.isNull());
    QCOMPARE(deferred.availableSizes(), direct.availableSizes());
    // Sides 16 and 32 in both normal and disabled mode must match, so the deferred icon keeps the
    // base style's pictures and its greying.
    for (const int side : {16, 32}) {
        QCOMPARE(picture(deferred, side), picture(direct, side));
        QCOMPARE(picture(deferred, side, QIcon::Disabled), picture(direct, side, QIcon::Disabled));
    }
    // A copy of the icon, as widgets keep them, draws the same.
    const QIcon copy = deferred;
    QCOMPARE(picture(copy, 16), picture(direct, 16));
}

// Asking for a standard icon reads nothing; the base style is asked once, when it is drawn.
void tst_ProgramStyle::standardIconsAreReadWhenFirstDrawn()
{
    // Counts every call into the base style's standardIcon; the counter is mutable because the
    // override is const.
    struct CountingStyle : QProxyStyle {
        mutable int asked = 0;
        QIcon standardIcon(StandardPixmap which, const QStyleOption *option,
                           const QWidget *widget) const override
        {
            ++asked;
            return QProxyStyle::standardIcon(which, option, widget);
        }
    };
    auto *base = new CountingStyle;
    ProgramStyle style(base);
    const QIcon icon = style.standardIcon(QStyle::SP_MessageBoxWarning);
    const QIcon copy = icon;
    // Neither asking for the icon nor copying it may consult the base style.
    QCOMPARE(base->asked, 0);
    QVERIFY(!picture(copy, 32).isNull());
    QVERIFY(!picture(icon, 16).isNull());
    // Drawing the copy at 32 and then the original at 16 asks the base only once in total, so the
    // icon read for the copy also serves the original at another size.
    QCOMPARE(base->asked, 1);
}

void tst_ProgramStyle::drawnIconsFollowSizeDensityAndMode()
{
    const QIcon icon = ToolbarIcons::help();
    for (const int side : {16, 24, 48}) {
        // Each requested side yields a pixmap of exactly that size with some ink in it.
        const QPixmap pm = icon.pixmap(QSize(side, side));
        QCOMPARE(pm.size(), QSize(side, side));
        QVERIFY(hasInk(pm.toImage()));
    }
    // On a screen of double density the picture is drawn at twice the pixels, not scaled up.
    const QPixmap sharp = icon.pixmap(QSize(24, 24), 2.0);
    // At a device pixel ratio of 2.0, a 24-pixel request gives 48 device pixels and keeps the
    // ratio 2.0.
    QCOMPARE(sharp.size(), QSize(48, 48));
    QCOMPARE(sharp.devicePixelRatio(), 2.0);
    QImage drawnSharp = sharp.toImage();
    // With the ratio reset, the image can equal a plain 48-pixel draw, which it does only if it
    // was drawn at full resolution rather than enlarged from 24.
    drawnSharp.setDevicePixelRatio(1.0);
    QCOMPARE(drawnSharp, picture(icon, 48));
    // A disabled command shows a greyed picture.
    QVERIFY(picture(icon, 24, QIcon::Disabled) != picture(icon, 24));
}

void tst_ProgramStyle::overflowButtonShowsDrawnChevrons()
{
    ProgramStyle style;
    const QImage right =
        picture(style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton), 16);
    // A right-to-left option turns the horizontal extension chevron to point left.
    QStyleOption rightToLeft;
    rightToLeft.direction = Qt::RightToLeft;
    const QImage left =
        picture(style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &rightToLeft), 16);
    const QImage down = picture(style.standardIcon(QStyle::SP_ToolBarVerticalExtensionButton), 16);
    QVERIFY(hasInk(right));
    QCOMPARE(right, picture(ToolbarIcons::overflow(Qt::RightArrow), 16));
    QCOMPARE(left, picture(ToolbarIcons::overflow(Qt::LeftArrow), 16));
    QCOMPARE(down, picture(ToolbarIcons::overflow(Qt::DownArrow), 16));
    // The three pictures must also differ from one another, so matching ToolbarIcons cannot pass
    // with one shared picture.
    QVERIFY(left != right && down != right);

    // A tool bar too narrow for its buttons shows its overflow button with them.
    QApplication::setStyle(new ProgramStyle);
    QToolBar bar;
    // Twelve actions in a bar 120 by 40 do not fit, which makes the tool bar show its extension
    // button.
    for (int i = 0; i < 12; ++i)
        bar.addAction(ToolbarIcons::help(), QStringLiteral("Command %1").arg(i));
    bar.resize(120, 40);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // The extension button is found by the object name qt_toolbar_ext_button.
    auto *more = bar.findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
    QVERIFY(more);
    QTRY_VERIFY(more->isVisible());
    // Its icon comes from the application style set above and must be the same right chevron as
    // the one asked for directly.
    QCOMPARE(picture(more->icon(), 16), right);
}

QTEST_MAIN(tst_ProgramStyle)
#include "tst_programstyle.moc"
