#include "StandInPages.h"
#include "core/Globals.h"
#include "preview/PrintJob.h"
#include "preview/frmPreview.h"
#include "print/Units.h"
#include "support/CatalogueFixture.h"
#include "support/ScriptedPrompts.h"
#include "ui/WorkProgress.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

class tst_Preview : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void activation_data();
    void activation();
    void nothingToShow_data();
    void nothingToShow();
    void pagingStopsAtBothEnds();
    void viewportScrollsAndCentres();
    void smallestWindow();
    void printing_data();
    void printing();
    void cancelledPrintKeepsWindow();
    void printerPreparedWithoutWindow();
    void longPrintKeepsTheWindowsAliveAndCanBeCancelled();
    void printDialogOffersOnlyWhatIsHonoured();
    void unknownStyleIsNotPrinted();
    void failedPrintSaysHowFar_data();
    void failedPrintSaysHowFar();
    void stoppedPrintIsOneSentence_data();
    void stoppedPrintIsOneSentence();
    void printStopsAtFirstRefusedPage();
    void closingClearsHandOver_data();
    void closingClearsHandOver();
    void pdf_data();
    void pdf();
};

namespace
{

// A catalogue with `items` items, the stand-in run holding them all.
struct Setup {
    CatalogueFixture fixture;
    ScriptedPrompts prompts;
    StandInPages pages;
    explicit Setup(int items)
    {
        const qint32 cat = fixture.addCategory(1, QStringLiteral("Pens"));
        for (int i = 1; i <= items; ++i)
            fixture.addItem(cat, QStringLiteral("pen %1").arg(i));
        pages.run.rows = OpenQuery(QStringLiteral("select * from tblItem order by item_id"));
        pages.run.style = 3;
        pages.run.title = QStringLiteral("Pens for Ada");
        mMain::gstrListOwner = mMain::kOwnerTemplate;
        mMain::glngTemplateId = 7;
    }
    // What the main window asks for a template list.
    static PrintRequest templateRequest() { return PrintRequest::forTemplate(7); }
};

QPixmap shown(const frmPreview &w)
{
    return w.imgView->pixmap();
}

// The controls of Qt's print dialog that a print does not honour: the print range group (a range
// of pages, "Pages", the page set) and "Reverse".
const char *const kUnhonoured[] = {"gbPrintRange", "reverse"};

// The print dialog answered with `copies` and output into a PDF file, so no queue is needed.
void choosePrinting(ScriptedPrompts &prompts, int copies, const QString &file)
{
    prompts.printAnswers << true;
    prompts.printChoice = [copies, file](QPrinter *printer) {
        printer->setCopyCount(copies);
        printer->setOutputFileName(file);
    };
}

} // namespace

void tst_Preview::cleanup()
{
    setPrinterInstalledAnswer(-1);
}

void tst_Preview::activation_data()
{
    QTest::addColumn<bool>("list");
    QTest::addColumn<QString>("askedFor");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("style");

    const QString sql = QStringLiteral("select * from tblItem where item_catid=2");
    QTest::newRow("template") << false << QStringLiteral("template 7")
                              << QStringLiteral("ItemJoinTemplateImage 7") << 3;
    QTest::newRow("category list")
        << true << QStringLiteral("list %1 | Spring offer").arg(sql) << sql << 1;
}

void tst_Preview::activation()
{
    QFETCH(bool, list);
    QFETCH(QString, askedFor);
    QFETCH(QString, source);
    QFETCH(int, style);

    Setup s(5);
    const QString sql = QStringLiteral("select * from tblItem where item_catid=2");
    // A list run is drawn in the small-picture style whatever the stand-in says.
    if (list)
        s.pages.run.style = 1;

    frmPreview w(list ? PrintRequest::forList(sql, QStringLiteral("Spring offer"))
                      : Setup::templateRequest());
    QCOMPARE(w.windowTitle(), QStringLiteral("打印预览"));
    w.show();
    QCOMPARE(s.pages.askedFor, askedFor);
    QCOMPARE(w.mstrPrintSource, source);
    QCOMPARE(int(w.run().style), style);
    QCOMPARE(w.mlngCurrentPage, 1);
    QCOMPARE(w.mlngPageCount, 3);
    QCOMPARE(s.pages.previewed, QVector<int>{1});
    QCOMPARE(w.txtPageCount->text(), QStringLiteral("1"));
    QCOMPARE(shown(w).toImage().pixelColor(10, 10).rgb(), StandInPages::shade(1).rgb());
    QVERIFY(s.prompts.asked.isEmpty());
}

void tst_Preview::nothingToShow_data()
{
    QTest::addColumn<bool>("loads");
    QTest::addColumn<QStringList>("said");
    QTest::newRow("no items") << true << QStringList();
    QTest::newRow("template unreadable")
        << false
        << QStringList{QStringLiteral("The items to print could not be read: no such template")};
}

void tst_Preview::nothingToShow()
{
    QFETCH(bool, loads);
    QFETCH(QStringList, said);
    Setup s(0);
    s.pages.loadSucceeds = loads;
    mMain::gintPrintStyle = 2;
    frmPreview w(Setup::templateRequest());
    w.show();
    QCOMPARE(s.prompts.texts(), said);
    QVERIFY(s.pages.previewed.isEmpty());
    QVERIFY(shown(w).isNull());
    QCOMPARE(w.txtPageCount->text(), QStringLiteral("1"));
    if (!loads)
        QCOMPARE(int(mMain::gintPrintStyle), 2);
    // Nothing to turn to or print: the commands are off, and called anyway they do nothing.
    for (QWidget *c :
         {static_cast<QWidget *>(w.cmdPrint), static_cast<QWidget *>(w.cmdPrintCurrent),
          static_cast<QWidget *>(w.cmdPdf), static_cast<QWidget *>(w.udPageUp)})
        QVERIFY2(!c->isEnabled(), qPrintable(c->objectName()));
    QVERIFY(w.cmdClose->isEnabled());
    w.udPage_UpClick();
    w.cmdPrint_Click();
    w.cmdPdf_Click();
    QVERIFY(s.pages.previewed.isEmpty());
    QCOMPARE(s.prompts.asked.size(), said.size());
    QVERIFY(w.isVisible());
}

void tst_Preview::pagingStopsAtBothEnds()
{
    Setup s(5); // three pages
    frmPreview w(Setup::templateRequest());
    w.show();
    QTest::mouseClick(w.udPageDown, Qt::LeftButton);
    QCOMPARE(w.mlngCurrentPage, 1);
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(w.udPageUp, Qt::LeftButton);
    QCOMPARE(w.mlngCurrentPage, 3);
    QCOMPARE(w.txtPageCount->text(), QStringLiteral("3"));
    QTest::mouseClick(w.udPageDown, Qt::LeftButton);
    QCOMPARE(w.txtPageCount->text(), QStringLiteral("2"));
    // Every press redraws, also where the page stays the same.
    QCOMPARE(s.pages.previewed, (QVector<int>{1, 1, 2, 3, 3, 2}));
    QCOMPARE(shown(w).toImage().pixelColor(10, 10).rgb(), StandInPages::shade(2).rgb());
    // The page box shows the page; typing there does not turn to another.
    QVERIFY(w.txtPageCount->isReadOnly());
}

void tst_Preview::viewportScrollsAndCentres()
{
    Setup s(1);
    frmPreview w(Setup::templateRequest());
    w.show();
    const QSize sheet = w.imgView->size();
    QCOMPARE(sheet, Units::twipsToPixels(QSize(11907, 16840)));

    // Lower than the page: the vertical bar reaches to the page's foot and moves the page.
    w.resize(1200, 600);
    QVERIFY(w.VScrollForm->isVisibleTo(&w));
    QCOMPARE(w.VScrollForm->maximum(), sheet.height() - w.picForm->height());
    QCOMPARE(w.VScrollForm->singleStep(), Units::twipsToPixels(300));
    QCOMPARE(w.VScrollForm->pageStep(), Units::twipsToPixels(1000));
    w.VScrollForm->setValue(w.VScrollForm->maximum());
    QCOMPARE(w.imgView->geometry().bottom(), w.picForm->height() - 1);
    // Wider than the page: no horizontal bar and the page in the middle.
    QVERIFY(!w.HScrollForm->isVisibleTo(&w));
    QCOMPARE(w.imgView->x(), (w.picForm->width() - sheet.width()) / 2);

    // Narrower than the page: the horizontal bar scrolls it from its left edge.
    w.resize(500, 1200);
    QVERIFY(w.HScrollForm->isVisibleTo(&w));
    QCOMPARE(w.HScrollForm->maximum(), sheet.width() - w.picForm->width());
    QCOMPARE(w.imgView->x(), 0);
    w.HScrollForm->setValue(50);
    QCOMPARE(w.imgView->x(), -50);
    // Taller than the page: no vertical bar, the page at the top.
    QVERIFY(!w.VScrollForm->isVisibleTo(&w));
    QCOMPARE(w.imgView->y(), 0);

    // The wheel over the page scrolls it.
    w.resize(1200, 600);
    w.VScrollForm->setValue(0);
    QWheelEvent wheel(QPointF(50, 50), w.picForm->mapToGlobal(QPointF(50, 50)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w.picForm, &wheel);
    QCOMPARE(w.VScrollForm->value(), 3 * w.VScrollForm->singleStep());
    QCOMPARE(w.imgView->y(), -w.VScrollForm->value());
}

void tst_Preview::smallestWindow()
{
    Setup s(1);
    frmPreview w(Setup::templateRequest());
    w.show();
    w.resize(100, 120);
    QCOMPARE(w.size(), Units::twipsToPixels(QSize(5000, 5000)));
    // The bars and the page box still sit below and beside the viewport.
    QCOMPARE(w.picPage->y(), w.picForm->geometry().bottom() + 1);
    QCOMPARE(w.VScrollForm->x(), w.picForm->geometry().right() + 1);
}

void tst_Preview::printing_data()
{
    QTest::addColumn<bool>("all");
    QTest::addColumn<int>("copies");
    QTest::addColumn<QVector<int>>("jobs");
    QTest::newRow("all pages, two copies") << true << 2 << QVector<int>{1, 2, 3, 1, 2, 3};
    QTest::newRow("all pages, one copy") << true << 1 << QVector<int>{1, 2, 3};
    QTest::newRow("current page, three copies") << false << 3 << QVector<int>{2, 2, 2};
}

void tst_Preview::printing()
{
    QFETCH(bool, all);
    QFETCH(int, copies);
    QFETCH(QVector<int>, jobs);

    Setup s(5);
    setPrinterInstalledAnswer(1);
    QTemporaryDir out;
    choosePrinting(s.prompts, copies, out.filePath(QStringLiteral("job.pdf")));
    frmPreview w(Setup::templateRequest());
    w.show();
    w.udPage_UpClick();
    QTest::mouseClick(all ? w.cmdPrint : w.cmdPrintCurrent, Qt::LeftButton);

    QCOMPARE(s.pages.printed, jobs);
    // The dialog is set up to offer neither a selection nor printing to a file, nor the controls
    // a print does not honour.
    QCOMPARE(s.prompts.asked.size(), 1);
    QPrinter printer;
    QPrintDialog dialog(&printer);
    QVERIFY(s.prompts.asked.first().printSetup);
    s.prompts.asked.first().printSetup(&dialog);
    QVERIFY(!dialog.testOption(QAbstractPrintDialog::PrintSelection));
    QVERIFY(!dialog.testOption(QAbstractPrintDialog::PrintToFile));
    for (const char *name : kUnhonoured)
        QVERIFY2(dialog.findChild<QWidget *>(QLatin1String(name))->isHidden(), name);
    // The page on screen stays; a completed print closes the window.
    QCOMPARE(w.mlngCurrentPage, 2);
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Accepted));
}

void tst_Preview::cancelledPrintKeepsWindow()
{
    Setup s(5);
    setPrinterInstalledAnswer(1);
    s.prompts.printAnswers << false;
    frmPreview w(Setup::templateRequest());
    w.show();
    w.cmdPrint_Click();
    QCOMPARE(s.prompts.asked.size(), 1);
    QVERIFY(s.pages.printed.isEmpty());
    QVERIFY(w.isVisible());
}

// Printing many pages shows its progress, lets the event loop run between pages and stops where
// the user cancels, saying how many pages went out.
void tst_Preview::longPrintKeepsTheWindowsAliveAndCanBeCancelled()
{
    Setup s(20); // ten pages of the stand-in
    setPrinterInstalledAnswer(1);
    QTemporaryDir out;
    choosePrinting(s.prompts, 1, out.filePath(QStringLiteral("job.pdf")));
    frmPreview w(Setup::templateRequest());
    w.show();
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(0);
    bool dialogShown = false;
    WorkProgress::setShowAfter(0);
    WorkProgress::setAnswer([&](int done, int) {
        QThread::msleep(40); // a page that takes its time
        for (QWidget *top : QApplication::topLevelWidgets())
            dialogShown |= top->objectName() == QLatin1String("workProgress") && top->isVisible();
        return done < 4;
    });
    w.cmdPrint_Click();
    WorkProgress::setAnswer({});
    WorkProgress::setShowAfter(500);
    QCOMPARE(s.pages.printed, (QVector<int>{1, 2, 3, 4}));
    QVERIFY(dialogShown);
    QVERIFY2(ticks > 0, "the event loop did not run while the pages went out");
    QCOMPARE(s.prompts.asked.size(), 2); // the print dialog, then the message
    QCOMPARE(s.prompts.asked.last().text,
             QStringLiteral("Printing stopped: it was cancelled.\n4 of 10 pages were sent."));
    QVERIFY(w.isVisible());
}

void tst_Preview::printerPreparedWithoutWindow()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(QPageLayout::Landscape);
    preparePrinter(printer);
    QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);

    // What the dialog may have chosen: copies, a range, another sheet.
    printer.setCopyCount(3);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    printer.setPageOrientation(QPageLayout::Landscape);
    QCOMPARE(takeDialogChoice(printer), 3); // complete sets, sent by the program
    QCOMPARE(printer.copyCount(), 1);       // the queue copies no job
    QCOMPARE(printer.printRange(), QPrinter::AllPages);
    QCOMPARE(printer.fromPage(), 0);
    QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);
    printer.setCopyCount(0);
    QCOMPARE(takeDialogChoice(printer), 1);
}

void tst_Preview::printDialogOffersOnlyWhatIsHonoured()
{
    // Qt's own dialog, shown without waiting for an answer, its options pane opened.
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    QPrintDialog dialog(&printer);
    preparePrintDialog(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (QPushButton *b : dialog.findChildren<QPushButton *>())
        if (b->text().contains(QStringLiteral("Options")))
            b->click();

    QWidget *copies = dialog.findChild<QWidget *>(QStringLiteral("copies"));
    QVERIFY(copies);
    QVERIFY(copies->isVisible()); // the number of copies is honoured: complete sets
    for (const char *name : kUnhonoured) {
        QWidget *control = dialog.findChild<QWidget *>(QLatin1String(name));
        QVERIFY2(control, name);
        QVERIFY2(!control->isVisible(), name);
    }
    // Shown again, and after another printer is chosen, they stay hidden.
    dialog.hide();
    dialog.show();
    if (auto *printers = dialog.findChild<QComboBox *>(QStringLiteral("printers")))
        if (printers->count() > 1)
            printers->setCurrentIndex(printers->count() - 1);
    for (const char *name : kUnhonoured)
        QVERIFY2(!dialog.findChild<QWidget *>(QLatin1String(name))->isVisible(), name);
    QVERIFY(copies->isVisible());
    QVERIFY(!dialog.testOption(QAbstractPrintDialog::PrintToFile));
    dialog.reject();
}

void tst_Preview::unknownStyleIsNotPrinted()
{
    Setup s(5);
    s.pages.run.style = 7;
    setPrinterInstalledAnswer(1);
    frmPreview w(Setup::templateRequest());
    w.show();
    // The page can be looked at, but it would go out without items: nothing sends it.
    QCOMPARE(s.pages.previewed, QVector<int>{1});
    QVERIFY(w.udPageUp->isEnabled());
    for (QPushButton *b : {w.cmdPrint, w.cmdPrintCurrent, w.cmdPdf})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    QVERIFY(w.sbStatus->isVisible());
    QVERIFY(w.lblStatus->isVisible());
    QCOMPARE(w.lblStatus->text(),
             QStringLiteral("This template's print style (7) is not known: it cannot be printed. "
                            "Choose a print style for it in the template editor."));
    s.prompts.printAnswers << true;
    s.prompts.fileAnswers << QStringLiteral("/tmp/offer.pdf");
    w.cmdPrint_Click();
    w.cmdPrintCurrent_Click();
    w.cmdPdf_Click();
    QVERIFY(s.prompts.asked.isEmpty());
    QVERIFY(s.pages.printed.isEmpty());
    QVERIFY(s.pages.exported.isEmpty());
    QVERIFY(w.isVisible());

    // A known style prints, and the foot line has nothing to say.
    Setup known(5);
    frmPreview k(Setup::templateRequest());
    k.show();
    QVERIFY(k.cmdPrint->isEnabled());
    QCOMPARE(k.lblStatus->text(), QString());
}

void tst_Preview::failedPrintSaysHowFar_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("said");
    QTest::newRow("no printer installed")
        << false
        << QStringLiteral("Printing stopped: no printer is installed.\n0 of 3 pages were sent.");
    QTest::newRow("printer cannot be opened")
        << true
        << QStringLiteral("Printing stopped: the printer could not be opened for page 1.\n"
                          "0 of 6 pages were sent.");
}

void tst_Preview::failedPrintSaysHowFar()
{
    QFETCH(bool, installed);
    QFETCH(QString, said);
    Setup s(5);
    setPrinterInstalledAnswer(installed ? 1 : 0);
    // A file nobody can write stands for a printer that does not take the job.
    choosePrinting(s.prompts, 2, QStringLiteral("/nonexistent/folder/job.pdf"));
    frmPreview w(Setup::templateRequest());
    w.show();
    QVERIFY(shown(w).toImage().width() > 0); // the preview works without a printer
    w.cmdPrint_Click();
    QCOMPARE(s.prompts.asked.last().text, said);
    QCOMPARE(s.prompts.asked.last().title, QStringLiteral("KELSAR"));
    QVERIFY(w.isVisible());
}

void tst_Preview::printStopsAtFirstRefusedPage()
{
    struct RefusingSink : PageSink {
        QVector<int> got;
        bool printPage(int page, QString *error) override
        {
            if (got.size() == 4) {
                *error = QStringLiteral("the queue refused it");
                return false;
            }
            got << page;
            return true;
        }
    } sink;
    const PrintOutcome outcome = printPages(printSequence({1, 2, 3}, 2), sink);
    QCOMPARE(sink.got, (QVector<int>{1, 2, 3, 1}));
    QCOMPARE(outcome.sent, 4);
    QCOMPARE(outcome.total, 6);
    QCOMPARE(outcome.error, QStringLiteral("the queue refused it"));
    QVERIFY(printSequence({1, 2}, 0).isEmpty());
}

void tst_Preview::stoppedPrintIsOneSentence_data()
{
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("said");
    QTest::newRow("reason without a full stop")
        << QStringLiteral("the queue refused it")
        << QStringLiteral("Printing stopped: the queue refused it.\n4 of 6 pages were sent.");
    // The queue's own answers are sentences with their full stop.
    QTest::newRow("the queue's answer ends in one")
        << QStringLiteral("the printer \"KELSAR_PDF\" refused page 5: Destination \"KELSAR_PDF\" "
                          "is not accepting jobs.")
        << QStringLiteral("Printing stopped: the printer \"KELSAR_PDF\" refused page 5: "
                          "Destination \"KELSAR_PDF\" is not accepting jobs.\n4 of 6 pages were "
                          "sent.");
    QTest::newRow("and a blank after it")
        << QStringLiteral("Forbidden. ")
        << QStringLiteral("Printing stopped: Forbidden.\n4 of 6 pages were sent.");
}

void tst_Preview::stoppedPrintIsOneSentence()
{
    QFETCH(QString, error);
    QFETCH(QString, said);
    PrintOutcome outcome;
    outcome.sent = 4;
    outcome.total = 6;
    outcome.error = error;
    QCOMPARE(printStoppedMessage(outcome), said);
}

void tst_Preview::closingClearsHandOver_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("关闭") << false;
    QTest::newRow("Esc") << true;
}

void tst_Preview::closingClearsHandOver()
{
    QFETCH(bool, byEscape);
    Setup s(3);
    mMain::gblnPreviewSavedTemplate = true;
    frmPreview w(Setup::templateRequest());
    w.show();
    if (byEscape)
        QTest::keyClick(&w, Qt::Key_Escape);
    else
        QTest::mouseClick(w.cmdClose, Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QVERIFY(!mMain::gblnPreviewSavedTemplate);
}

void tst_Preview::pdf_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QString>("said");
    QTest::newRow("written") << QStringLiteral("/tmp/offer.pdf") << true
                             << QStringList{QStringLiteral("/tmp/offer.pdf")} << QString();
    QTest::newRow("suffix added") << QStringLiteral("/tmp/offer") << true
                                  << QStringList{QStringLiteral("/tmp/offer.pdf")} << QString();
    QTest::newRow("cancelled") << QString() << true << QStringList() << QString();
    QTest::newRow("failed") << QStringLiteral("/tmp/offer.pdf") << false
                            << QStringList{QStringLiteral("/tmp/offer.pdf")}
                            << QStringLiteral("The PDF file could not be written: disk full");
}

void tst_Preview::pdf()
{
    QFETCH(QString, answer);
    QFETCH(bool, succeeds);
    QFETCH(QStringList, written);
    QFETCH(QString, said);
    Setup s(3);
    s.pages.exportSucceeds = succeeds;
    s.prompts.fileAnswers << answer;
    frmPreview w(Setup::templateRequest());
    w.show();
    QCOMPARE(w.cmdPdf->text(), QStringLiteral("PDF.."));
    QTest::mouseClick(w.cmdPdf, Qt::LeftButton);
    QCOMPARE(s.prompts.asked.first().kind, QStringLiteral("save"));
    QVERIFY(s.prompts.asked.first().text.endsWith(QStringLiteral("/Pens for Ada.pdf")));
    QCOMPARE(s.pages.exported, written);
    QCOMPARE(s.prompts.asked.size() > 1 ? s.prompts.asked.last().text : QString(), said);
    QVERIFY(w.isVisible()); // writing a file is not printing: the preview stays
}

QTEST_MAIN(tst_Preview)
#include "tst_preview.moc"
