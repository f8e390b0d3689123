#pragma once

#include "print/PrintResult.h"

#include <QImage>
#include <QPageLayout>
#include <QString>

class QPainter;

// The page code as the preview and the print path reach it. The program uses the real layouts;
// a test may put a stand-in in their place to try the window on pages it can tell apart.
class PageDrawing
{
public:
    virtual ~PageDrawing() = default;

    virtual bool loadRun(const PrintRequest &request, PrintRun *run, QString *error) const;
    virtual int pageCount(const PrintRun &run) const;
    virtual QImage previewPage(const PrintRun &run, int page, const QPageLayout &layout,
                               qreal dpi) const;
    // The page on paper, without the preview's marks; the painter is active on the printer.
    virtual void paperPage(QPainter &painter, const PrintRun &run, int page,
                           const QPageLayout &layout) const;
    virtual bool exportPdf(const PrintRun &run, const QString &fileName, QString *error,
                           const Progress &progress) const;

    static const PageDrawing &instance();
    // Not owned; nullptr puts the real layouts back.
    static void install(const PageDrawing *drawing);
};
