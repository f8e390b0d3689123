#include "PrintJob.h"

#include "PageDrawing.h"
#include "QueueAnswer.h"

#include "print/PrintResult.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>

namespace
{

// The printer last chosen in a print dialog of this run; the next dialog and the preview's sheet
// start from it.
QString g_chosenPrinter;

void setA4(QPrinter &printer)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
}

// The print engine keeps the queue's job options (key, value, key, value...) under this key.
const auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

void keepEveryPage(QPrinter &printer)
{
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(0, 0);
    QPrintEngine *engine = printer.printEngine();
    const QStringList options = engine->property(kCupsOptions).toStringList();
    QStringList kept;
    for (int i = 0; i + 1 < options.size(); i += 2) {
        const QString &key = options.at(i);
        if (key != QLatin1String("page-set") && key != QLatin1String("page-ranges") &&
            key != QLatin1String("outputorder"))
            kept << key << options.at(i + 1);
    }
    engine->setProperty(kCupsOptions, kept);
}

// The controls of Qt's own print dialog that a print cannot honour, by object name: the whole
// "Print range" group and the "Reverse" box. Dialogs without them (the platforms' native ones)
// are left as they are.
const char *const kUnhonouredControls[] = {"gbPrintRange", "reverse"};

void hideUnhonoured(QWidget *dialog)
{
    for (const char *name : kUnhonouredControls)
        if (QWidget *control = dialog->findChild<QWidget *>(QLatin1String(name)))
            control->hide();
}

// Qt shows its print range group again every time the dialog is shown; this hides it again once
// the dialog has arranged itself, before it appears.
class KeepUnhonouredHidden : public QObject
{
public:
    explicit KeepUnhonouredHidden(QWidget *dialog) : QObject(dialog)
    {
        dialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched == parent())
            hideUnhonoured(static_cast<QWidget *>(watched));
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QPrinterInfo currentPrinter()
{
    if (!g_chosenPrinter.isEmpty()) {
        const QPrinterInfo chosen = QPrinterInfo::printerInfo(g_chosenPrinter);
        if (!chosen.isNull())
            return chosen;
    }
    const QPrinterInfo standard = QPrinterInfo::defaultPrinter();
    if (!standard.isNull())
        return standard;
    const QList<QPrinterInfo> all = QPrinterInfo::availablePrinters();
    return all.isEmpty() ? QPrinterInfo() : all.first();
}

QPageLayout previewSheetLayout()
{
    const QPrinterInfo info = currentPrinter();
    if (info.isNull())
        return a4Layout();
    QPrinter printer(info);
    setA4(printer);
    return printer.pageLayout();
}

void preparePrinter(QPrinter &printer)
{
    setA4(printer);
}

QAbstractPrintDialog::PrintDialogOptions printDialogOptions()
{
    return QAbstractPrintDialog::PrintDialogOptions();
}

void preparePrintDialog(QPrintDialog *dialog)
{
    dialog->setOptions(printDialogOptions());
    hideUnhonoured(dialog);
    new KeepUnhonouredHidden(dialog);
}

int takeDialogChoice(QPrinter &printer)
{
    g_chosenPrinter = printer.printerName();
    const int copies = qMax(1, printer.copyCount());
    printer.setCopyCount(1);
    setA4(printer);
    keepEveryPage(printer);
    return copies;
}

QVector<int> printSequence(const QVector<int> &pages, int copies)
{
    QVector<int> sequence;
    for (int copy = 1; copy <= copies; ++copy)
        sequence += pages;
    return sequence;
}

PrintOutcome printPages(const QVector<int> &sequence, PageSink &sink, const Progress &progress)
{
    PrintOutcome outcome;
    outcome.total = sequence.size();
    for (int page : sequence) {
        if (!goOn(progress, outcome.sent, outcome.total)) {
            outcome.error = QCoreApplication::translate("PrintJob", "it was cancelled");
            return outcome;
        }
        QString error;
        if (!sink.printPage(page, &error)) {
            outcome.error = error.isEmpty()
                                ? QCoreApplication::translate("PrintJob", "the printer failed")
                                : error;
            return outcome;
        }
        ++outcome.sent;
    }
    return outcome;
}

QString printStoppedMessage(const PrintOutcome &outcome)
{
    QString reason = outcome.error.trimmed();
    while (reason.endsWith(QLatin1Char('.')) || reason.endsWith(QChar(0x3002))) // 。
        reason.chop(1);
    return QCoreApplication::translate("PrintJob",
                                       "Printing stopped: %1.\n%2 of %3 pages were sent.")
        .arg(reason)
        .arg(outcome.sent)
        .arg(outcome.total);
}

PrinterSink::PrinterSink(QPrinter &printer, const PrintRun &run) : m_printer(printer), m_run(run) {}

bool PrinterSink::printPage(int page, QString *error)
{
    const QString printer = m_printer.printerName().isEmpty()
                                ? QCoreApplication::translate("PrintJob", "the printer")
                                : QCoreApplication::translate("PrintJob", "the printer \"%1\"")
                                      .arg(m_printer.printerName());
    // The queue lists each job under the sheet's title and its page.
    const QString title = m_run.title.trimmed().isEmpty() ? QStringLiteral("KELSAR") : m_run.title;
    m_printer.setDocName(QStringLiteral("%1 - page %2").arg(title).arg(page));
    QPainter painter;
    if (!painter.begin(&m_printer)) {
        *error = QCoreApplication::translate("PrintJob", "%1 could not be opened for page %2")
                     .arg(printer)
                     .arg(page);
        return false;
    }
    PageDrawing::instance().paperPage(painter, m_run, page, m_printer.pageLayout());
    if (!painter.end() || m_printer.printerState() == QPrinter::Error ||
        m_printer.printerState() == QPrinter::Aborted) {
        *error = QCoreApplication::translate("PrintJob", "page %1 could not be sent to %2")
                     .arg(page)
                     .arg(printer);
        return false;
    }
    // The print engine hands the finished page to the queue and does not look at the answer;
    // the queue's answer to that last request says whether the job was taken.
    QString answer;
    if (m_printer.outputFileName().isEmpty() && QueueAnswer::refused(&answer)) {
        *error = QCoreApplication::translate("PrintJob", "%1 refused page %2: %3")
                     .arg(printer)
                     .arg(page)
                     .arg(answer);
        return false;
    }
    return true;
}

namespace
{
int g_printerInstalledAnswer = -1;
}

bool printerInstalled()
{
    if (g_printerInstalledAnswer >= 0)
        return g_printerInstalledAnswer == 1;
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void setPrinterInstalledAnswer(int answer)
{
    g_printerInstalledAnswer = answer;
}
