// The two picture grids: small pictures (style 1) and big pictures (style 2).
#include "PageFrame.h"
#include "PageLayouts.h"
#include "PageText.h"
#include "core/PrintStyle.h"

namespace
{

struct PictureGrid {
    PrintStyle style;
    qreal cell;        // width and height of a cell
    QPointF picture;   // the picture's corner inside its cell
    bool large;        // the big picture or the small one
    qreal nameTop;     // the name's first line inside its cell
    qreal nameWidth;   // the band the name is centred on, from the cell's left edge
    bool ownTextStyle; // names in frameTextStyle, or in the style the page holds (beginLayout)
};

void drawPictureGrid(PageCanvas &dest, const PrintRun &run, int iPage, const PageGeometry &g,
                     const PictureGrid &grid)
{
    const LayoutStart start = beginLayout(dest, run, iPage, g);
    const qreal top = start.top;

    dest.setLineStyle(LineStyle::Solid);
    const qreal right = g.lngLM + 10434;
    dest.drawLine({qreal(g.lngLM), top}, {right, top}, PageColours::kRules);
    const qreal foot = g.lngTM + 14742;
    dest.drawLine({qreal(g.lngLM), foot}, {right, foot}, PageColours::kRules);

    dest.setTextStyle(grid.ownTextStyle ? frameTextStyle() : start.inherited);
    const ItemRows items(run);
    const int columns = PrintStyles::find(int(grid.style))->columns;
    const PageRows rows = pageRows(int(grid.style), iPage);
    for (int i = 0; i < rows.count && rows.first + i < items.count(); ++i) {
        const int row = rows.first + i;
        const qreal x = g.lngLM + grid.cell * (i % columns);
        const qreal y = top + grid.cell * (i / columns);
        dest.paintPicture(itemPicture(dest, run, items.itemId(row), grid.large),
                          x + grid.picture.x(), y + grid.picture.y());
        PrintWrappedCentered(dest, items.text(row, ItemRows::Name), x, y + grid.nameTop,
                             grid.nameWidth);
    }
}

} // namespace

void mSmallPrintData(PageCanvas &dest, const PrintRun &run, int iPage, const PageGeometry &g)
{
    static const PictureGrid grid{
        PrintStyle::SmallPictures, 1740, {390, 450}, false, 1420, 1740, true};
    drawPictureGrid(dest, run, iPage, g, grid);
}

void mBigPrintDate(PageCanvas &dest, const PrintRun &run, int iPage, const PageGeometry &g)
{
    // The names set no style of their own: they keep the one the page holds when the grid begins.
    // Their band is wider than the cell pitch.
    static const PictureGrid grid{
        PrintStyle::BigPictures, 4850, {500, 150}, true, 4700, 5300, false};
    drawPictureGrid(dest, run, iPage, g, grid);
}
