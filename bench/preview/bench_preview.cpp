// Times the preview window on generated templates in the small-picture style.
//
// Paging: each press of the next-page button through a 50-page template, including the repaint of
// the page on screen, set against a bare run that only draws the same pages into an image.
// Printing: "打印.." of a 20-page template to a printer queue, until the last of the 20 jobs has
// been handed to the queue, set against a bare run that draws the same 20 pages as 20 one-page PDF
// files without a queue.

#include "core/Globals.h"
#include "preview/PrintJob.h"
#include "preview/frmPreview.h"
#include "print/PrintResult.h"
#include "print/Units.h"
#include "support/BenchReport.h"
#include "support/BenchSetup.h"
#include "support/CatalogueGenerator.h"
#include "ui/Prompts.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

namespace
{

// Style 1 holds 42 items on page 1 and 48 on every later page.
int itemsForPages(int pages)
{
    return 42 + 48 * (pages - 1);
}

// The print dialog answered at once with the queue and one copy.
class QueuePrompts : public QtPrompts
{
public:
    explicit QueuePrompts(QString queue) : m_queue(std::move(queue)) {}
    bool printDialog(QWidget *, QPrinter *printer, const PrintDialogSetup &) override
    {
        printer->setPrinterName(m_queue);
        printer->setCopyCount(1);
        return true;
    }

private:
    QString m_queue;
};

// One template of `pages` pages in the small-picture style, listed as the main window lists it.
CatalogueOptions onePageTemplate(int pages)
{
    CatalogueOptions options;
    options.items = itemsForPages(pages);
    options.categories = 20;
    options.templates = 1; // style 1
    options.itemsPerTemplate = options.items;
    return options;
}

void listTemplate()
{
    mMain::gstrListOwner = mMain::kOwnerTemplate;
    mMain::glngTemplateId = 1;
}

void paging()
{
    const int pages = 50;
    const Bench::TemporaryCatalogue catalogue(onePageTemplate(pages));
    listTemplate();
    QVector<double> pressed, bare;
    {
        frmPreview w(PrintRequest::forTemplate(1));
        w.resize(900, 1000);
        w.show();
        QApplication::processEvents();
        if (w.mlngPageCount != pages) {
            std::fprintf(stderr, "expected %d pages, got %d\n", pages, w.mlngPageCount);
            return;
        }
        for (int page = 2; page <= pages; ++page)
            pressed += Bench::timeRuns(1, [&] {
                w.udPage_UpClick();
                w.imgView->repaint();
            });
        const qreal dpi = Units::kWindowDpi * w.devicePixelRatioF();
        PrintRun run;
        loadTemplateRun(1, &run);
        for (int page = 2; page <= pages; ++page)
            bare += Bench::timeRuns(1, [&] { renderPreviewPage(run, page, a4Layout(), dpi); });
    }
    Bench::reportAgainst("next page in the preview, 50-page template", pressed, bare, pages - 1);
}

void printing(const QString &queue)
{
    if (QPrinterInfo::printerInfo(queue).isNull()) {
        std::printf("printing: no printer queue \"%s\" (scripts/printer.sh adds one)\n",
                    qPrintable(queue));
        return;
    }
    const int pages = 20;
    const Bench::TemporaryCatalogue catalogue(onePageTemplate(pages));
    listTemplate();
    QueuePrompts prompts(queue);
    Prompts::install(&prompts);
    const QVector<double> printed = Bench::timeRuns(3, [&] {
        frmPreview w(PrintRequest::forTemplate(1));
        w.show();
        QApplication::processEvents();
        w.cmdPrint_Click();
    });
    Prompts::install(nullptr);

    PrintRun run;
    loadTemplateRun(1, &run);
    QTemporaryDir out;
    const QVector<double> bare = Bench::timeRuns(3, [&] {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        for (int page = 1; page <= pages; ++page) {
            printer.setOutputFileName(out.filePath(QStringLiteral("p%1.pdf").arg(page)));
            QPainter painter(&printer);
            PrintResult(painter, run, page, printer.pageLayout(), PrintTarget::Paper);
        }
    });
    Bench::reportAgainst("打印.. of a 20-page template to the queue", printed, bare, pages);
}

} // namespace

int main(int argc, char *argv[])
{
    Bench::preferOffscreen();
    QApplication app(argc, argv);
    const QString queue = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("KELSAR_PDF");
    paging();
    printing(queue);
    Bench::reportPeakMemory("peak memory");
    return 0;
}
