#include "core/Globals.h"
#include "preview/PageDrawing.h"
#include "preview/frmPreview.h"
#include "print/Units.h"
#include "support/CatalogueFixture.h"
#include "support/ScriptedPrompts.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// Printing through the system's real print path to a printer queue that writes each job as a PDF
// file (scripts/printer.sh adds one). Skipped, saying why, where there is no such queue.
class tst_PrintQueue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void copiesArriveAsSeparateJobsInOrder_data();
    void copiesArriveAsSeparateJobsInOrder();
    void refusedJobIsReported();

private:
    QString m_queue;
    QDir m_out;
};

namespace
{

QString env(const char *name, const QString &fallback)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}

// The job files in the queue's folder whose name holds `token`, by job number.
QMap<int, QString> jobFiles(const QDir &out, const QString &token)
{
    static const QRegularExpression number(QStringLiteral("job_(\\d+)"));
    QMap<int, QString> jobs;
    for (const QString &name :
         out.entryList({QStringLiteral("*") + token + QStringLiteral("*.pdf")}, QDir::Files)) {
        const auto m = number.match(name);
        if (m.hasMatch())
            jobs.insert(m.captured(1).toInt(), out.filePath(name));
    }
    return jobs;
}

QString run(const QString &program, const QStringList &args, int *exitCode = nullptr)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

constexpr int kDpi = 60;

// The page as the page code draws it for paper: the whole sheet, the drawing placed at the
// printable area as the printer places it.
QImage paperImage(const PrintRun &run, int page, const QPageLayout &layout)
{
    QImage image(layout.fullRectPixels(kDpi).size(), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(Units::dpiToDotsPerMetre(kDpi)));
    image.setDotsPerMeterY(qRound(Units::dpiToDotsPerMetre(kDpi)));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(layout.paintRectPixels(kDpi).topLeft());
    PageDrawing::instance().paperPage(painter, run, page, layout);
    return image;
}

QImage thumbnail(const QImage &image)
{
    return image.convertToFormat(QImage::Format_Grayscale8)
        .scaled(120, 170, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

qint64 distance(const QImage &a, const QImage &b)
{
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            sum += qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
    return sum;
}

// A template of three detail pages (two items to a page), listed in the main window, each item
// with a picture of its own colour so that the pages look unlike each other.
struct ThreePages {
    CatalogueFixture fixture;
    ScriptedPrompts prompts;
    PrintRun run;
    QString token;
    qint32 tpl = 0;
    ThreePages()
    {
        const qint32 cat = fixture.addCategory(1, QStringLiteral("Pens"));
        // The jobs are named after the title: a title of its own tells this print's jobs from
        // any others in the queue's folder.
        token = QStringLiteral("Q%1").arg(QRandomGenerator::global()->generate(), 8, 16,
                                          QLatin1Char('0'));
        tpl = fixture.addTemplate(0, 4, token);
        for (int i = 1; i <= 6; ++i)
            fixture.placeItem(tpl, fixture.addItem(cat, QStringLiteral("pen %1").arg(i), true,
                                                   QColor::fromHsv(i * 60 - 60, 255, 200)));
        mMain::gstrListOwner = mMain::kOwnerTemplate;
        mMain::glngTemplateId = tpl;
        QVERIFY(loadTemplateRun(tpl, &run));
    }
    // The dialog answered with `queue` and `copies`; `narrowed` also picks page 2 alone, even
    // pages only and the reverse order, which a print of one-page jobs must not apply.
    void chooseQueue(const QString &queue, int copies, bool narrowed = false)
    {
        prompts.printAnswers << true;
        prompts.printChoice = [queue, copies, narrowed](QPrinter *printer) {
            printer->setPrinterName(queue);
            printer->setCopyCount(copies);
            if (narrowed) {
                printer->setPrintRange(QPrinter::PageRange);
                printer->setFromTo(2, 2);
                printer->printEngine()->setProperty(
                    QPrintEngine::PrintEnginePropertyKey(0xfe00), // the queue's job options
                    QStringList{"page-set", "even", "page-ranges", "2", "outputorder", "reverse"});
            }
        };
    }
};

} // namespace

// CI sets KELSAR_REQUIRE_PRINT_QUEUE: there a missing queue is a failure, not a reason to skip.
#define SKIP_OR_FAIL(reason)                                                                       \
    do {                                                                                           \
        if (qEnvironmentVariableIsSet("KELSAR_REQUIRE_PRINT_QUEUE"))                               \
            QFAIL(reason);                                                                         \
        QSKIP(reason);                                                                             \
    } while (false)

void tst_PrintQueue::initTestCase()
{
    m_queue = env("KELSAR_PDF_QUEUE", QStringLiteral("KELSAR_PDF"));
    m_out.setPath(env("KELSAR_PDF_OUT", QStringLiteral("/var/spool/kelsar-pdf")));
    if (QPrinterInfo::printerInfo(m_queue).isNull())
        SKIP_OR_FAIL(qPrintable(QStringLiteral("no printer queue \"%1\" on this machine; "
                                               "scripts/printer.sh adds one")
                                    .arg(m_queue)));
    if (!m_out.exists())
        SKIP_OR_FAIL(qPrintable(QStringLiteral("the queue's output folder %1 does not exist; "
                                               "scripts/printer.sh makes it")
                                    .arg(m_out.path())));
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        SKIP_OR_FAIL("pdfinfo and pdftoppm (poppler-utils) are needed to read the printed jobs");
}

void tst_PrintQueue::cleanup()
{
    run(QStringLiteral("cupsaccept"), {m_queue});
}

void tst_PrintQueue::copiesArriveAsSeparateJobsInOrder_data()
{
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("narrowed");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("two copies") << 2 << false << QStringList{"1", "2", "3", "1", "2", "3"};
    QTest::newRow("range and page set in the dialog") << 1 << true << QStringList{"1", "2", "3"};
}

void tst_PrintQueue::copiesArriveAsSeparateJobsInOrder()
{
    QFETCH(int, copies);
    QFETCH(bool, narrowed);
    QFETCH(QStringList, expected);
    ThreePages t;
    t.chooseQueue(m_queue, copies, narrowed);

    frmPreview w(PrintRequest::forTemplate(t.tpl));
    w.show();
    QCOMPARE(w.mlngPageCount, 3);
    QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
    QCOMPARE(t.prompts.texts(), QStringList{QString()}); // the dialog, and no message after it
    QVERIFY(!w.isVisible());

    // The queue writes the files after it has taken the jobs.
    QMap<int, QString> jobs;
    const auto allWritten = [&] {
        jobs = jobFiles(m_out, t.token);
        if (jobs.size() < expected.size())
            return false;
        int ok = 0;
        for (const QString &file : jobs) {
            run(QStringLiteral("pdfinfo"), {file}, &ok);
            if (ok != 0)
                return false;
        }
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(allWritten(), 90000);
    QCOMPARE(jobs.size(), expected.size());

    // Each job is one A4 page; which page it is, is told by its picture: it must be nearest to
    // the page the page code draws for paper, among the three.
    QPrinter printer(QPrinterInfo::printerInfo(m_queue));
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QPageLayout layout = printer.pageLayout();
    QVector<QImage> pages;
    for (int page = 1; page <= 3; ++page)
        pages << thumbnail(paperImage(t.run, page, layout));

    QStringList order;
    for (const QString &file : jobs) {
        const QString info = run(QStringLiteral("pdfinfo"), {file});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))),
                 qPrintable(info));
        QTemporaryDir pictures;
        run(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(kDpi), file,
             pictures.filePath(QStringLiteral("p"))});
        const QStringList pngs = QDir(pictures.path()).entryList({QStringLiteral("*.png")});
        QCOMPARE(pngs.size(), 1);
        const QImage printed(pictures.filePath(pngs.first()));
        QVERIFY(qAbs(printed.height() * 210 - printed.width() * 297) < printed.width() * 5);
        const QImage small = thumbnail(printed);
        int best = 0;
        QVector<qint64> distances;
        for (const QImage &e : pages)
            distances << distance(small, e);
        for (int i = 1; i < 3; ++i)
            if (distances[i] < distances[best])
                best = i;
        order << QString::number(best + 1);
        // Well apart from the other pages, not a near tie.
        for (int i = 0; i < 3; ++i)
            if (i != best)
                QVERIFY2(distances[best] * 2 < distances[i],
                         qPrintable(file + QStringLiteral(" is unlike every page")));
    }
    QCOMPARE(order, expected);
}

void tst_PrintQueue::refusedJobIsReported()
{
    int rejected = -1;
    run(QStringLiteral("cupsreject"), {m_queue}, &rejected);
    if (rejected != 0)
        QSKIP("the queue cannot be told to refuse jobs here (cupsreject needs the rights of a "
              "printer administrator)");
    ThreePages t;
    t.chooseQueue(m_queue, 2);
    frmPreview w(PrintRequest::forTemplate(t.tpl));
    w.show();
    w.cmdPrint_Click();
    QCOMPARE(t.prompts.asked.size(), 2);
    const QString said = t.prompts.asked.last().text;
    QVERIFY2(
        said.startsWith(
            QStringLiteral("Printing stopped: the printer \"%1\" refused page 1: ").arg(m_queue)),
        qPrintable(said));
    QVERIFY2(said.endsWith(QStringLiteral("\n0 of 6 pages were sent.")), qPrintable(said));
    // The queue's answer is a sentence of its own: it ends the message with one full stop.
    QVERIFY2(!said.contains(QStringLiteral("..")), qPrintable(said));
    QVERIFY(w.isVisible());
}

QTEST_MAIN(tst_PrintQueue)
#include "tst_printqueue.moc"
