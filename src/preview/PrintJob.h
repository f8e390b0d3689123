#pragma once

#include "core/Progress.h"

#include <QAbstractPrintDialog>
#include <QPageLayout>
#include <QPrinterInfo>
#include <QString>
#include <QVector>

class QPrintDialog;
class QPrinter;
struct PrintRun;

// The printer a print starts from: the one last chosen in a print dialog of this run, else the
// system's default, else the first it knows; a null info when there is none.
QPrinterInfo currentPrinter();

// The sheet the preview shows: A4 as the current printer will print it, so that the preview's
// marks frame what the paper gets; without a printer, A4 with no unprintable border.
QPageLayout previewSheetLayout();

// Before the print dialog: A4 portrait on the printer.
void preparePrinter(QPrinter &printer);

// What the print dialog offers. Selection and printing to a file mean nothing here: every page of
// the run, or the page on screen, is what is printed.
QAbstractPrintDialog::PrintDialogOptions printDialogOptions();

// The print dialog set up to offer only what a print honours: printDialogOptions(), and neither
// the print range (a range of pages, "Pages", the page set) nor "Reverse", since a print is
// always every page of the set in order. They are hidden: a control that is offered and then
// ignored misleads.
void preparePrintDialog(QPrintDialog *dialog);

// After the print dialog was accepted: the chosen printer becomes the current one, the sheet is
// A4 again, and the choices that one job per page cannot honour are undone: the queue copies no
// job (copies are complete sets sent page by page: their number is returned, at least 1), and a
// page range, page set or reversed order, which the queue would apply to every one-page job and
// so drop pages, is taken back: the print is every page of the set, in order.
int takeDialogChoice(QPrinter &printer);

// The pages a print sends, in order: `copies` complete sets of `pages` (3 pages in 2 copies:
// 1, 2, 3, 1, 2, 3). Fewer than one copy sends nothing.
QVector<int> printSequence(const QVector<int> &pages, int copies);

// Where printed pages go, one print job per page.
class PageSink
{
public:
    virtual ~PageSink() = default;
    // False with a sentence in *error when the page did not reach the printer.
    virtual bool printPage(int page, QString *error) = 0;
};

struct PrintOutcome {
    int sent = 0;  // jobs handed over before the failure (or all of them)
    int total = 0; // jobs the print was to send
    QString error; // empty when every job was handed over
    bool ok() const { return error.isEmpty(); }
};

// What the user is told when a print stopped: the reason as one sentence (a reason that already
// ends in a full stop, as the queue's own answers do, gets no second one) and how far it got.
QString printStoppedMessage(const PrintOutcome &outcome);

// Sends the sequence page by page and stops at the first page that fails: what follows a
// refused job would be refused too, and the user is told how far it got.
// `progress` hears of each page before it is sent and may stop the print there.
PrintOutcome printPages(const QVector<int> &sequence, PageSink &sink,
                        const Progress &progress = {});

// Paper through a QPrinter: each page is a document of its own, so the queue gets one job per
// page, drawn by the same page code as the preview.
class PrinterSink : public PageSink
{
public:
    PrinterSink(QPrinter &printer, const PrintRun &run);
    bool printPage(int page, QString *error) override;

private:
    QPrinter &m_printer;
    const PrintRun &m_run;
};

// True when the system knows at least one printer queue.
bool printerInstalled();
// Tests answer for the system: 1 a printer is installed, 0 none, -1 ask the system again.
void setPrinterInstalledAnswer(int answer);
