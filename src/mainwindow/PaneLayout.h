#pragma once

#include <QRect>
#include <QSize>

// Where the main window's panes stand for the two splitter positions. Plain arithmetic, so that
// the rules can be checked without a screen.
//
// Coordinates are pixels in the window's pane area (below the tool bar, above the status bar).
// The widths follow formulas written for the outer window, whose side borders take 8 pixels:
// windowWidth() adds them back so that the list ends flush with the pane area's right edge.
namespace PaneLayout
{

inline constexpr int kMinWidth = 667;            // 10000 twips
inline constexpr int kMinHeight = 400;           // 6000 twips
inline constexpr int kRestoredHeight = 600;      // 9000 twips: a window lower than the minimum
inline constexpr int kFirstLeftWidth = 132;      // the left column when the window opens
inline constexpr int kFirstCategoryHeight = 174; // the category tree after every resize
inline constexpr int kEdgeMargin = 140;          // the vertical bar stops this far from either edge
inline constexpr int kTreeMinHeight = 100;       // each tree keeps at least this much
inline constexpr int kGap = 5;                   // handle thickness between panes
inline constexpr int kBorderAllowance = 8;

struct Panes {
    QRect categoryTree;
    QRect templateTree;
    QRect list;
    QRect verticalHandle;   // imgSplitter1, between the left column and the list
    QRect horizontalHandle; // imgSplitter2, between the two trees
    int titleWidth = 0;
};

// W: the width the formulas work with.
inline int windowWidth(int paneAreaWidth)
{
    return paneAreaWidth + kBorderAllowance;
}
// h: from the common top of the panes down to the bottom of the pane area.
inline int availableHeight(int paneAreaHeight, int top)
{
    return paneAreaHeight - top;
}

// x: width of the left column (left of the vertical handle); y: top of the horizontal handle.
Panes place(int W, int h, int top, int x, int y);

// Where a dragged bar may stand.
int clampVertical(int p, int W);
int clampHorizontal(int p, int top, int h);

// The size a window of `size` is given: too narrow becomes the minimum width, too low becomes
// kRestoredHeight (not the minimum).
QSize enforceMinimum(QSize size);

} // namespace PaneLayout
