/*
 * Pure geometry for the main window's panes: rectangles from the two handle positions, clamps for
 * dragging them, and a floor on the window size.
 */
#include "PaneLayout.h"

namespace PaneLayout
{

Panes place(int W, int h, int top, int x, int y)
{
    Panes p;
    const int categoryHeight = y - top;
    // With W=808 (an area 800 wide) and x=132, the list starts at 137 and is 663 wide, ending at
    // 800.
    p.list = QRect(x + kGap, top, W - (x + 13), h);
    p.categoryTree = QRect(0, top, x, categoryHeight);
    // The template tree fills what the category tree and the gap leave of h.
    p.templateTree = QRect(0, y + kGap, x, h - categoryHeight - kGap);
    p.verticalHandle = QRect(x, top, kGap, h);
    p.horizontalHandle = QRect(0, y, x, kGap);
    p.titleWidth = W - 9;
    return p;
}

int clampVertical(int p, int W)
{
    if (p < kEdgeMargin)
        return kEdgeMargin;
    if (p > W - kEdgeMargin)
        return W - kEdgeMargin;
    return p;
}

int clampHorizontal(int p, int top, int h)
{
    if (p < top + kTreeMinHeight)
        return top + kTreeMinHeight;
    if (p > top + h - kTreeMinHeight)
        return top + h - kTreeMinHeight;
    return p;
}

QSize enforceMinimum(QSize size)
{
    if (size.width() < kMinWidth)
        size.setWidth(kMinWidth);
    if (size.height() < kMinHeight)
        size.setHeight(kRestoredHeight);
    return size;
}

} // namespace PaneLayout
