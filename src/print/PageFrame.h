#pragma once

#include "PageCanvas.h"
#include "PrintResult.h"
#include "PrintRun.h"

#include <QColor>
#include <QImage>

class QPageLayout;

// The usable area of a page in twips: left, top, width and height. Layouts place everything
// from the left and top edges.
struct PageGeometry {
    qint32 lngLM = 0;
    qint32 lngTM = 0;
    qint32 lngSW = 0;
    qint32 lngSH = 0;
};

// One centimetre of margin inside the printable area of the paper; the preview, which shows the
// whole sheet, moves the area in by half the unprintable border so that it lies as on paper.
PageGeometry pageGeometry(const QPageLayout &layout, PrintTarget target);

namespace PageColours
{
inline const QColor kMarks(192, 192, 192);    // preview corner marks
inline const QColor kRules(0xd4, 0xd0, 0xc8); // every rule of the layouts (the menu colour)
inline const QColor kFrameText(0, 0, 0);      // page number, texts of styles 1 and 4
inline const QColor kHeader(0, 0, 128);       // header, captions of style 3
inline const QColor kValues(0, 0, 0);         // values of style 3
} // namespace PageColours

// Arial 10 in the window-frame colour, not bold: the page number's style and the items' of
// styles 1 and 4.
TextStyle frameTextStyle();

// Index of the first row page `page` draws, and how many rows at most; none for a style that
// does not exist.
struct PageRows {
    int first = 0;
    int count = 0;
};
PageRows pageRows(int style, int page);

// The row fields the layouts print, found by name once per page.
class ItemRows
{
public:
    enum Field {
        Id,
        Code,
        Name,
        CatId,
        Price,
        UnitAmount,
        Weight,
        Spec,
        Color,
        Outlook,
        Stuff,
        Annotate,
        CreateDate,
        LastModifyDate,
        FieldCount
    };

    explicit ItemRows(const PrintRun &run);
    int count() const { return m_run.rows.recordCount(); }
    // The value as text; a null field or a missing column gives an empty text.
    QString text(int row, Field field) const;
    qint32 itemId(int row) const;
    QString categoryName(int row) const;

private:
    const PrintRun &m_run;
    int m_columns[FieldCount];
};

// The item's picture read from the run's picture source now (nothing is kept between pages), or
// the no-picture image of the same kind when the item has none or it is no picture. Where `dest`
// takes print copies and the item has one, the thumbnail comes at up to four times its pixels
// (twice for a small picture),
// its own frame and background around the print copy: the same box, drawn sharp.
QImage itemPicture(const PageCanvas &dest, const PrintRun &run, qint32 itemId, bool large);

// The thumbnail with the print copy drawn where the thumbnail shows the photo, at the print
// copy's resolution (at most `maxScale` times the thumbnail's); the thumbnail itself when the
// print copy adds nothing. `nominal` is the thumbnail's drawn side (Thumbnail::kLargeNominal or
// kSmallNominal).
QImage withPrintCopy(const QImage &thumbnail, const PrintCopy &copy, int nominal, int maxScale);

// Everything one page shows, drawn on `dest`: the preview's corner marks and page number, then
// the style's layout with the page-1 header.
void drawPage(PageCanvas &dest, const PrintRun &run, int page, const PageGeometry &g,
              PrintTarget target);

// The page-1 header of every style. Returns the text style it leaves on the page.
TextStyle mPrintTitle(PageCanvas &dest, const PrintRun &run, qint32 lngLM, qint32 lngTM);

// Where a page's layout begins: on page 1 below the header, which is drawn here, on later pages
// at the top of the usable area. `inherited` is the text style the page holds at that point: as
// the header left it on page 1, as the page frame sets it (frameTextStyle) on later pages, on
// paper and in the preview alike.
struct LayoutStart {
    qreal top = 0;
    TextStyle inherited;
};
LayoutStart beginLayout(PageCanvas &dest, const PrintRun &run, int iPage, const PageGeometry &g);
