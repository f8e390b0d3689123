#pragma once

#include <QString>

#include <iterator>

// The four page styles a template prints in. The numbers are the stored ones: tpl_templateid and
// tpt_id. The first rows of tblTemplateType, the page layouts, the page count and the template
// editor all read the one table below.
enum class PrintStyle : qint16 {
    SmallPictures = 1,
    BigPictures = 2,
    CaptionedList = 3,
    DetailSheet = 4,
};

struct PrintStyleInfo {
    PrintStyle style;
    const char *name; // tpt_name and the editor's caption for the style, UTF-8
    int firstPage;    // items on page 1, below the header
    int laterPages;   // items on each later page
    int columns;      // items side by side on a page (the pictures' grid, or 1 for a list)

    QString caption() const { return QString::fromUtf8(name); }
};

namespace PrintStyles
{

// Every style, in stored order: entry i is style i + 1.
inline constexpr PrintStyleInfo kTable[] = {
    {PrintStyle::SmallPictures, "小图片", 42, 48, 6},
    {PrintStyle::BigPictures, "大图片", 4, 6, 2},
    {PrintStyle::CaptionedList, "Aften", 7, 8, 1},
    {PrintStyle::DetailSheet, "Detail", 2, 2, 1},
};
inline constexpr int kCount = int(std::size(kTable));

constexpr bool isKnown(int style)
{
    return style >= 1 && style <= kCount;
}

// The style a stored number stands for; nullptr for a number outside the table.
constexpr const PrintStyleInfo *find(int style)
{
    return isKnown(style) ? &kTable[style - 1] : nullptr;
}

} // namespace PrintStyles
