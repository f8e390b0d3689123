#pragma once

#include "PrintRun.h"
#include "core/Progress.h"

#include <QImage>
#include <QPageLayout>
#include <QString>

class QPainter;

// Where a page goes: the preview image (whole sheet, origin at its top-left, with corner marks and
// the page number) or paper (printer or PDF, origin at the printable area's top-left, no marks).
enum class PrintTarget { Preview, Paper };

// The page count of a run in its style (mlngPageCount).
int pageCount(const PrintRun &run);

// A4 portrait with no unprintable border: the sheet used when there is no printer, and for PDF.
QPageLayout a4Layout();

// Draws page `page` (1-based) of the run through `painter`, which is active on the destination.
// `layout` is the destination's paper and printable area (QPrinter::pageLayout() or a4Layout());
// the page geometry is worked out from it. The painter's state is restored on return.
void PrintResult(QPainter &painter, const PrintRun &run, int page, const QPageLayout &layout,
                 PrintTarget target);

// The preview image of one page: the whole sheet of `layout` at `dpi` dots per inch.
QImage renderPreviewPage(const PrintRun &run, int page, const QPageLayout &layout, qreal dpi);

// Every page of the run into one A4 PDF file, written whole or not at all: stopped through
// `progress`, no file is left.
bool exportPdf(const PrintRun &run, const QString &fileName, QString *error = nullptr,
               const Progress &progress = {});

// A template's pages as a PDF file. Refuses, with a sentence in *error and no file written, a
// template that does not exist, has no items or has no print style of its own.
bool exportTemplatePdf(qint32 templateId, const QString &fileName, QString *error = nullptr);
