/*
 * Each virtual method forwards to the print code's free function for the same job, so the default
 * object draws what the preview and the print path need. instance() hands out the installed object
 * when one is set, otherwise a function-local static default.
 */
#include "PageDrawing.h"

namespace
{
// Set by install(); it is not owned and must outlive its use.
const PageDrawing *g_installed = nullptr;
}

bool PageDrawing::loadRun(const PrintRequest &request, PrintRun *run, QString *error) const
{
    return ::loadRun(request, run, error);
}

int PageDrawing::pageCount(const PrintRun &run) const
{
    return ::pageCount(run);
}

QImage PageDrawing::previewPage(const PrintRun &run, int page, const QPageLayout &layout,
                                qreal dpi) const
{
    return renderPreviewPage(run, page, layout, dpi);
}

void PageDrawing::paperPage(QPainter &painter, const PrintRun &run, int page,
                            const QPageLayout &layout) const
{
    PrintResult(painter, run, page, layout, PrintTarget::Paper);
}

bool PageDrawing::exportPdf(const PrintRun &run, const QString &fileName, QString *error,
                            const Progress &progress) const
{
    return ::exportPdf(run, fileName, error, progress);
}

const PageDrawing &PageDrawing::instance()
{
    static const PageDrawing real;
    // A null pointer falls back to the default object.
    return g_installed ? *g_installed : real;
}

void PageDrawing::install(const PageDrawing *drawing)
{
    g_installed = drawing;
}
