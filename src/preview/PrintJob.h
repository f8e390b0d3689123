#pragma once

#include <QString>
#include <QVector>

class QPrinter;
struct PrintRun;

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

// Sends the sequence page by page and stops at the first page that fails: what follows a
// refused job would be refused too, and the user is told how far it got.
PrintOutcome printPages(const QVector<int> &sequence, PageSink &sink);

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
