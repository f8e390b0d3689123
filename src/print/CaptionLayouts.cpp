// The two captioned layouts: one row per item (style 3) and a detail block per item (style 4).
#include "PageFrame.h"
#include "PageLayouts.h"
#include "PageText.h"
#include "core/PrintStyle.h"

namespace
{

// A fixed caption and its offset in twips, measured from the usable area's left edge and the top
// of a row or block.
struct Caption {
    const char *text;
    qreal x;
    qreal y;
};

// A field drawn at an offset measured the same way as a caption's.
struct Value {
    ItemRows::Field field; // FieldCount stands for the category's name
    qreal x;
    qreal y;
};

// FieldCount is not a column, so it is routed to categoryName, which maps the row's category id to
// a name. Every other field is read as the row's text.
QString valueText(const ItemRows &items, int row, ItemRows::Field field)
{
    return field == ItemRows::FieldCount ? items.categoryName(row) : items.text(row, field);
}

// Positions are from the left edge of the usable area and the top of the row or block.
void printCaptions(PageCanvas &dest, const Caption *captions, int n, qreal left, qreal top)
{
    for (int i = 0; i < n; ++i)
        dest.printText(left + captions[i].x, top + captions[i].y,
                       QString::fromLatin1(captions[i].text));
}

// Each value on one line; a line break typed in it prints as a blank.
void printValues(PageCanvas &dest, const ItemRows &items, int row, const Value *values, int n,
                 qreal left, qreal top)
{
    for (int i = 0; i < n; ++i)
        dest.printText(left + values[i].x, top + values[i].y,
                       oneLine(valueText(items, row, values[i].field)));
}

// A horizontal line at height y, from left + from to left + to, drawn in whatever line style the
// canvas currently holds.
void rule(PageCanvas &dest, qreal left, qreal from, qreal to, qreal y)
{
    dest.drawLine({left + from, y}, {left + to, y}, PageColours::kRules);
}

} // namespace

// Style 3 gives each item a row of 1830 twips. A small picture sits at the left, six captions at x
// 2130 and their values at x 3630. pageRows gives the first row and the count for this page.
void mOftenPrintData(PageCanvas &dest, const PrintRun &run, int iPage, const PageGeometry &g)
{
    static const Caption captions[] = {
        {"Name:", 2130, 150}, {"No.:", 2130, 410},     {"Price:", 2130, 670},
        {"Unit:", 2130, 930}, {"Weight:", 2130, 1190}, {"Cat.:", 2130, 1450},
    };
    static const Value values[] = {
        {ItemRows::Name, 3630, 150},    {ItemRows::Code, 3630, 410},
        {ItemRows::Price, 3630, 670},   {ItemRows::UnitAmount, 3630, 930},
        {ItemRows::Weight, 3630, 1190}, {ItemRows::FieldCount, 3630, 1450},
    };
    // For example, the third row on a page (i = 2) starts at start.top + 3660.
    constexpr qreal kRowHeight = 1830;

    const LayoutStart start = beginLayout(dest, run, iPage, g);
    const qreal left = g.lngLM;
    dest.setLineStyle(LineStyle::Solid);
    // Drawn once per page at a fixed depth below the top margin, whatever number of rows the page
    // holds; each row adds its own rule at its top.
    rule(dest, left, 0, 10434, g.lngTM + 14742);

    // Captions and values share the frame font; only their colours differ.
    TextStyle captionStyle = frameTextStyle();
    captionStyle.colour = PageColours::kHeader;
    TextStyle valueStyle = captionStyle;
    valueStyle.colour = PageColours::kValues;

    const ItemRows items(run);
    const PageRows rows = pageRows(int(PrintStyle::CaptionedList), iPage);
    // The item count stops the loop early on a last page that holds fewer items than the style
    // allows.
    for (int i = 0; i < rows.count && rows.first + i < items.count(); ++i) {
        const int row = rows.first + i;
        const qreal y = start.top + kRowHeight * i;
        dest.setTextStyle(captionStyle);
        rule(dest, left, 0, 10434, y);
        printCaptions(dest, captions, 6, left, y);
        dest.paintPicture(itemPicture(dest, run, items.itemId(row), false), left + 390, y + 390);
        dest.setTextStyle(valueStyle);
        printValues(dest, items, row, values, 6, left, y);
    }
}

// Style 4 gives each item a block of 6590 twips. The left column holds the code, category, dates
// and a large picture. The right column holds the name, weight, price and unit, then five long
// texts that wrap.
void mDetailPrintDate(PageCanvas &dest, const PrintRun &run, int iPage, const PageGeometry &g)
{
    static const Caption captions[] = {
        {"No.:", 150, 100},     {"Create Date:", 150, 5660}, {"Modify Date:", 150, 5910},
        {"Cat.:", 150, 340},    {"Name:", 4905, 100},        {"Weight:", 4905, 340},
        {"Price:", 4905, 610},  {"Unit:", 4905, 880},        {"Spec.:", 4905, 1230},
        {"Color:", 4905, 2235}, {"Face:", 4905, 3240},       {"Stuff:", 4905, 4245},
        {"Note:", 4905, 5250},
    };
    static const Value values[] = {
        {ItemRows::Code, 1110, 100},        {ItemRows::FieldCount, 1110, 340},
        {ItemRows::CreateDate, 2150, 5660}, {ItemRows::LastModifyDate, 2150, 5910},
        {ItemRows::Weight, 5865, 340},      {ItemRows::Price, 5865, 610},
        {ItemRows::UnitAmount, 5865, 880},  {ItemRows::Name, 5865, 100},
    };
    // The long texts wrap in the right column, as many lines as they need.
    static const Value longTexts[] = {
        {ItemRows::Spec, 5455, 1230},     {ItemRows::Color, 5455, 2235},
        {ItemRows::Outlook, 5455, 3240},  {ItemRows::Stuff, 5455, 4245},
        {ItemRows::Annotate, 5455, 5250},
    };
    // Each short rule lies 80 twips above a long text's caption; for example, 1150 sits above
    // "Spec.:" at 1230.
    static const qreal shortRules[] = {1150, 2155, 3160, 4165, 5170};
    constexpr qreal kBlockHeight = 6590;

    const LayoutStart start = beginLayout(dest, run, iPage, g);
    const qreal left = g.lngLM;
    const ItemRows items(run);
    const PageRows rows = pageRows(int(PrintStyle::DetailSheet), iPage);
    for (int i = 0; i < rows.count && rows.first + i < items.count(); ++i) {
        const int row = rows.first + i;
        const qreal y = start.top + kBlockHeight * i;
        // Both styles are set again for each block, so no block depends on what the previous
        // block's drawing left behind.
        dest.setTextStyle(frameTextStyle());
        dest.setLineStyle(LineStyle::Solid);
        rule(dest, left, 150, 10310, y + 45);
        rule(dest, left, 150, 10310, y + 6160);
        for (const qreal r : shortRules)
            rule(dest, left, 4905, 10310, y + r);
        printCaptions(dest, captions, 13, left, y);
        printValues(dest, items, row, values, 8, left, y);
        dest.paintPicture(itemPicture(dest, run, items.itemId(row), true), left + 160, y + 810);
        for (const Value &v : longTexts)
            PrintWrappedLeft(dest, items.text(row, v.field), left + v.x, y + v.y, 4700);
    }
}
