#pragma once

struct PageGeometry;
struct PrintRun;
class PageCanvas;

// The four page layouts, one for each print style. Each draws the header on page 1 and the
// page's items; the page frame picks the one the run's style names.
void mSmallPrintData(PageCanvas &dest, const PrintRun &run, int iPage, const PageGeometry &g);
void mBigPrintDate(PageCanvas &dest, const PrintRun &run, int iPage, const PageGeometry &g);
void mOftenPrintData(PageCanvas &dest, const PrintRun &run, int iPage, const PageGeometry &g);
void mDetailPrintDate(PageCanvas &dest, const PrintRun &run, int iPage, const PageGeometry &g);
