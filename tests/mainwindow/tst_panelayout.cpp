/*
 * Checks how the main window splits its area into a category tree above a template tree on the
 * left, with an item list on the right, a vertical splitter between the columns and a horizontal
 * splitter between the trees. The table-driven tests call PaneLayout's placement, clamping and
 * minimum-size functions directly. The window tests build a shown frmMain through Shown, send
 * synthetic mouse events to the splitter handles, and read back widget geometry. While the button
 * is held a drag moves only a bar; the panes are placed when the button is released.
 */
#include "browser/CategoryTree.h"
#include "browser/ItemList.h"
#include "mainwindow/PaneLayout.h"
#include "mainwindow/SplitterHandle.h"
#include "mainwindow/frmMain.h"
#include "support/CatalogueFixture.h"

#include <QLabel>
#include <QMouseEvent>
#include <QtTest>

class tst_PaneLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void place_data();
    void place();
    void clamps_data();
    void clamps();
    void minimumSize_data();
    void minimumSize();

    void windowPlacesPanes();
    void dragVerticalSplitter();
    void dragHorizontalSplitterStopsAtTreeMinimum();
    void hoverWithoutPressChangesNothing();
    void resizeResetsTreesKeepsColumn();
    void tooSmallWindowGrows();
};

using PaneLayout::Panes;

void tst_PaneLayout::place_data()
{
    // For x = 132, y = 267 the category tree runs from top down to y (267 - 93 = 174), the
    // template tree from y + 5 to top + h (693 - 272 = 421), and the list from x + 5 to 8 pixels
    // short of W (1000 - 137 - 8 = 855).
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QRect>("category");
    QTest::addColumn<QRect>("templ");
    QTest::addColumn<QRect>("list");
    // W = 1000, h = 600, top = 93
    QTest::newRow("first position") << 132 << 267 << QRect(0, 93, 132, 174)
                                    << QRect(0, 272, 132, 421) << QRect(137, 93, 855, 600);
    // Same arithmetic: 500 - 93 = 407, 693 - 505 = 188, 1000 - 305 - 8 = 687.
    QTest::newRow("dragged") << 300 << 500 << QRect(0, 93, 300, 407) << QRect(0, 505, 300, 188)
                             << QRect(305, 93, 687, 600);
}

void tst_PaneLayout::place()
{
    QFETCH(int, x);
    QFETCH(int, y);
    const Panes p = PaneLayout::place(1000, 600, 93, x, y);
    QTEST(p.categoryTree, "category");
    QTEST(p.templateTree, "templ");
    QTEST(p.list, "list");
    // Handles are 5 pixels thick; the horizontal one spans only the left column, width x.
    QCOMPARE(p.verticalHandle, QRect(x, 93, 5, 600));
    QCOMPARE(p.horizontalHandle, QRect(0, y, x, 5));
    QCOMPARE(p.titleWidth, 991);
    // Both columns end h below the common top.
    QCOMPARE(p.templateTree.bottom(), p.list.bottom());
}

void tst_PaneLayout::clamps_data()
{
    // A vertical position is held between 140 and W - 140, which is 860 here. A horizontal one is
    // held between top + 100 and top + h - 100, which is 193 and 593.
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("p");
    QTest::addColumn<int>("expected");
    // vertical: W = 1000; horizontal: top = 93, h = 600
    QTest::newRow("v far left") << true << -50 << 140;
    QTest::newRow("v inside") << true << 400 << 400;
    QTest::newRow("v far right") << true << 990 << 860;
    QTest::newRow("h above the trees") << false << 10 << 193;
    QTest::newRow("h inside") << false << 300 << 300;
    QTest::newRow("h below the trees") << false << 690 << 593;
}

void tst_PaneLayout::clamps()
{
    QFETCH(bool, vertical);
    QFETCH(int, p);
    QTEST(vertical ? PaneLayout::clampVertical(p, 1000) : PaneLayout::clampHorizontal(p, 93, 600),
          "expected");
}

void tst_PaneLayout::minimumSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("expected");
    // A width below 667 becomes 667. A height below 400 becomes 600, so 333 and 399 both give 600,
    // while 400 and 450 stay as they are.
    QTest::newRow("8000 x 5000 twips") << QSize(533, 333) << QSize(667, 600);
    QTest::newRow("narrow only") << QSize(500, 450) << QSize(667, 450);
    QTest::newRow("low only") << QSize(900, 399) << QSize(900, 600);
    QTest::newRow("at the minimum") << QSize(667, 400) << QSize(667, 400);
}

void tst_PaneLayout::minimumSize()
{
    QFETCH(QSize, size);
    QTEST(PaneLayout::enforceMinimum(size), "expected");
}

namespace
{

// Delivers the event straight to the widget. A press reports the left button, a move reports no
// button of its own but the left one held, and a release reports none held.
void send(QWidget *w, QEvent::Type type, QPoint pos)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button,
                  type == QEvent::MouseMove && buttons == Qt::NoButton ? Qt::NoButton : buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The fixture is declared before the window, so it exists when Load runs and is destroyed after
// the window.
struct Shown {
    CatalogueFixture fixture;
    frmMain main;
    Shown()
    {
        main.Load();
        main.setWindowState(Qt::WindowNoState);
        main.resize(1000, 700);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
    }
};

} // namespace

void tst_PaneLayout::windowPlacesPanes()
{
    Shown s;
    frmMain &m = s.main;
    const int top = m.paneTop();
    // These are the first-position sizes from place_data, where the panes start.
    QCOMPARE(m.tvCategroyView->geometry(), QRect(0, top, 132, 174));
    QCOMPARE(m.lvListView->y(), top);
    QCOMPARE(m.lvListView->x(), 137);
    QCOMPARE(m.tvTemplateView->y(), top + 174 + 5);
    // The list ends at the pane area's right edge and bottom, as the template tree does.
    QWidget *area = m.centralWidget();
    QCOMPARE(m.lvListView->geometry().right(), area->width() - 1);
    QCOMPARE(m.lvListView->geometry().bottom(), area->height() - 1);
    QCOMPARE(m.tvTemplateView->geometry().bottom(), area->height() - 1);
    QVERIFY(m.lblTitle->geometry().bottom() < top);
}

void tst_PaneLayout::dragVerticalSplitter()
{
    Shown s;
    frmMain &m = s.main;
    SplitterHandle *handle = m.imgSplitter1;
    const QRect categoryBefore = m.tvCategroyView->geometry();

    send(handle, QEvent::MouseButtonPress, QPoint(2, 50));
    QVERIFY(handle->isMoving());
    QVERIFY(m.picSplitter1->isVisible());
    // Positions are in handle coordinates, so x = 170 puts the bar at the handle's 132 plus 170,
    // which is 302.
    send(handle, QEvent::MouseMove, QPoint(170, 60)); // to 132 + 170
    QCOMPARE(m.picSplitter1->x(), 302);
    QCOMPARE(m.tvCategroyView->geometry(), categoryBefore); // only the bar moves
    send(handle, QEvent::MouseMove, QPoint(-400, 60));
    QCOMPARE(m.picSplitter1->x(), 140);
    // The width the clamp works from, so the bar stops at W - 140.
    const int W = m.centralWidget()->width() + PaneLayout::kBorderAllowance;
    send(handle, QEvent::MouseMove, QPoint(5000, 60));
    QCOMPARE(m.picSplitter1->x(), W - 140);
    send(handle, QEvent::MouseMove, QPoint(170, 60));
    send(handle, QEvent::MouseButtonRelease, QPoint(170, 60));

    QVERIFY(!handle->isMoving());
    QVERIFY(!m.picSplitter1->isVisible());
    // On release both trees take the new width, and the list starts 5 pixels to the right, at 307.
    QCOMPARE(m.tvCategroyView->width(), 302);
    QCOMPARE(m.tvTemplateView->width(), 302);
    QCOMPARE(m.lvListView->x(), 307);
    QCOMPARE(m.imgSplitter1->x(), 302);
    QCOMPARE(m.tvCategroyView->height(), categoryBefore.height()); // trees' boundary kept
}

void tst_PaneLayout::dragHorizontalSplitterStopsAtTreeMinimum()
{
    Shown s;
    frmMain &m = s.main;
    SplitterHandle *handle = m.imgSplitter2;
    const int top = m.paneTop();
    const int h = m.availableHeight();

    send(handle, QEvent::MouseButtonPress, QPoint(20, 2));
    QVERIFY(m.picSplitter2->isVisible());
    send(handle, QEvent::MouseMove, QPoint(20, -1000));
    QCOMPARE(m.picSplitter2->y(), top + 100);
    send(handle, QEvent::MouseMove, QPoint(20, 5000));
    QCOMPARE(m.picSplitter2->y(), top + h - 100);
    send(handle, QEvent::MouseButtonRelease, QPoint(20, 5000));

    QCOMPARE(m.tvCategroyView->height(), h - 100);
    // The horizontal handle's 5 pixels come out of the 100 below it: 100 - 5 = 95.
    QCOMPARE(m.tvTemplateView->height(), 95);
    QCOMPARE(m.tvCategroyView->width(), 132); // column kept
}

void tst_PaneLayout::hoverWithoutPressChangesNothing()
{
    Shown s;
    frmMain &m = s.main;
    const QRect list = m.lvListView->geometry();
    for (SplitterHandle *handle : {m.imgSplitter1, m.imgSplitter2}) {
        // The move still reports the left button held, yet without a press the handle neither
        // starts moving nor shows its bar.
        send(handle, QEvent::MouseMove, QPoint(150, 150));
        send(handle, QEvent::MouseButtonRelease, QPoint(150, 150));
        QVERIFY(!handle->isMoving());
        QVERIFY(!handle->bar()->isVisible());
    }
    QCOMPARE(m.lvListView->geometry(), list);
    QCOMPARE(m.tvCategroyView->height(), 174);
}

void tst_PaneLayout::resizeResetsTreesKeepsColumn()
{
    Shown s;
    frmMain &m = s.main;
    // Sets a column 250 wide with the horizontal splitter 300 below the top.
    m.SizeControls(250, m.paneTop() + 300);
    QCOMPARE(m.tvCategroyView->height(), 300);
    m.resize(1100, 750);
    QTRY_COMPARE(m.centralWidget()->width(), 1100);
    // A resize puts the trees back to 174 but keeps the 250 column.
    QCOMPARE(m.tvCategroyView->height(), 174);
    QCOMPARE(m.tvCategroyView->width(), 250);
    QCOMPARE(m.lvListView->geometry().right(), 1099);
}

void tst_PaneLayout::tooSmallWindowGrows()
{
    Shown s;
    s.main.resize(533, 333);
    QTRY_COMPARE(s.main.size(), QSize(667, 600));
}

QTEST_MAIN(tst_PaneLayout)
#include "tst_panelayout.moc"
