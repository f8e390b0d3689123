/*
 * A modal preview dialog. On its first show it loads the run through PageDrawing, checks that the
 * run's style is printable, takes the sheet layout and draws page 1 into a label that scrolls
 * inside a viewport widget. The page buttons redraw, and resizeEvent lays out every child by hand
 * from twip sizes. Printing passes through the print dialog, turns the copy count into a page
 * sequence and sends one job per page through PrinterSink; PDF goes through exportPdf.
 * mlngPageCount, refreshed on each draw, decides which commands are enabled.
 */
#include "frmPreview.h"

#include "PageDrawing.h"
#include "PrintJob.h"
#include "core/Globals.h"
#include "core/PrintStyle.h"
#include "print/Units.h"
#include "ui/BusyGuard.h"
#include "ui/Modal.h"
#include "ui/Placement.h"
#include "ui/Prompts.h"
#include "ui/WorkProgress.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QWheelEvent>

namespace
{

// Designed sizes are in twips, shown at the windows' resolution.
constexpr int px(int twips)
{
    return Units::twipsToPixels(twips);
}
constexpr qreal kScreenDpi = Units::kWindowDpi;
constexpr int kSheetWidth = 11907; // A4 portrait, twips
constexpr int kSheetHeight = 16840;
constexpr int kMinSize = 5000;
constexpr int kPageBoxWidth = 2310;

// Characters that file names cannot hold, and control characters, become '_'; for example "A/B: C"
// gives "A_B_ C.pdf" in the home folder.
QString suggestedPdfName(const QString &title)
{
    QString base = title.trimmed();
    static const QString unsafe = QStringLiteral("/\\:*?\"<>|");
    for (QChar &c : base)
        if (unsafe.contains(c) || c.unicode() < 32)
            c = QLatin1Char('_');
    // An empty or all-blank title falls back to the product name.
    if (base.isEmpty())
        base = QStringLiteral("KELSAR");
    return QDir::home().filePath(base + QStringLiteral(".pdf"));
}

} // namespace

frmPreview::frmPreview(const PrintRequest &request, QWidget *parent)
    : QDialog(parent), m_request(request)
{
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(tr("打印预览"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    const auto button = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // Enter must not print: no button takes the Return key.
        b->setAutoDefault(false);
        return b;
    };
    cmdPrintCurrent = button("cmdPrintCurrent", tr("打印当前.."));
    cmdPrint = button("cmdPrint", tr("打印.."));
    cmdClose = button("cmdClose", tr("关闭"));
    cmdPdf = button("cmdPdf", QStringLiteral("PDF.."));

    picForm = new QWidget(this);
    picForm->setObjectName(QStringLiteral("picForm"));
    picForm->setAutoFillBackground(true);
    QPalette viewport = picForm->palette();
    viewport.setColor(QPalette::Window, palette().color(QPalette::Inactive, QPalette::Dark));
    picForm->setPalette(viewport);
    // The filter turns wheel turns over the viewport into vertical scrolling.
    picForm->installEventFilter(this);

    imgView = new QLabel(picForm);
    imgView->setObjectName(QStringLiteral("imgView"));
    imgView->setGeometry(px(90), px(90), px(kSheetWidth), px(kSheetHeight));

    const auto scrollBar = [this](const char *name, Qt::Orientation orientation) {
        auto *bar = new QScrollBar(orientation, this);
        bar->setObjectName(QLatin1String(name));
        bar->setSingleStep(px(300));
        bar->setPageStep(px(1000));
        // The range stays empty until SizeScrollBars measures the page against the viewport.
        bar->setRange(0, 0);
        return bar;
    };
    VScrollForm = scrollBar("VScrollForm", Qt::Vertical);
    HScrollForm = scrollBar("HScrollForm", Qt::Horizontal);
    // The bar's value is how far the page is moved up or left, hence the negative position.
    connect(VScrollForm, &QScrollBar::valueChanged, this,
            [this](int v) { imgView->move(imgView->x(), -v); });
    connect(HScrollForm, &QScrollBar::valueChanged, this,
            [this](int v) { imgView->move(-v, imgView->y()); });

    picPage = new QWidget(this);
    picPage->setObjectName(QStringLiteral("picPage"));
    Label1 = new QLabel(tr("页"), picPage);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(px(90), 0, px(465), px(285));
    txtPageCount = new QLineEdit(QStringLiteral("1"), picPage);
    txtPageCount->setObjectName(QStringLiteral("txtPageCount"));
    // It shows the page; typing a number does not go to it.
    txtPageCount->setReadOnly(true);
    txtPageCount->setGeometry(px(585), 0, px(960), px(285));
    udPage = new QWidget(picPage);
    udPage->setObjectName(QStringLiteral("udPage"));
    udPage->setGeometry(px(1575), 0, px(600), px(285));
    udPageDown = new QToolButton(udPage);
    udPageDown->setObjectName(QStringLiteral("udPageDown"));
    udPageDown->setArrowType(Qt::LeftArrow);
    udPageDown->setToolTip(tr("Previous page"));
    udPageDown->setGeometry(0, 0, px(300), px(285));
    udPageUp = new QToolButton(udPage);
    udPageUp->setObjectName(QStringLiteral("udPageUp"));
    udPageUp->setArrowType(Qt::RightArrow);
    udPageUp->setToolTip(tr("Next page"));
    udPageUp->setGeometry(px(300), 0, px(300), px(285));

    sbStatus = new QStatusBar(this);
    sbStatus->setObjectName(QStringLiteral("sbStatus"));
    sbStatus->setSizeGripEnabled(false); // the window has its own
    lblStatus = new QLabel(sbStatus);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    sbStatus->addWidget(lblStatus, 1);

    connect(udPageDown, &QToolButton::clicked, this, &frmPreview::udPage_DownClick);
    connect(udPageUp, &QToolButton::clicked, this, &frmPreview::udPage_UpClick);
    connect(cmdPrintCurrent, &QPushButton::clicked, this, &frmPreview::cmdPrintCurrent_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmPreview::cmdPrint_Click);
    connect(cmdPdf, &QPushButton::clicked, this, &frmPreview::cmdPdf_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    setMinimumSize(px(kMinSize), px(kMinSize));
    resize(px(10770), px(7725));
    // This runs before any run is loaded, so the commands start from the initial page count.
    enableCommands();
}

frmPreview::~frmPreview() = default;

void frmPreview::showPreview(QWidget *owner, const PrintRequest &request)
{
    // The dialog lives on the stack and is destroyed when Modal::exec returns.
    frmPreview preview(request, owner);
    centreOnOwner(&preview, owner);
    Modal::exec(&preview);
}

void frmPreview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // showEvent comes each time the window is shown; the run is loaded only the first time.
    if (!m_activated)
        Activate();
}

bool frmPreview::loadRun(QString *error)
{
    // A template run is identified by its template id; a list run by its SQL.
    mstrPrintSource = m_request.isTemplate() ? QStringLiteral("ItemJoinTemplateImage ") +
                                                   QString::number(m_request.templateId)
                                             : m_request.listSql;
    if (!PageDrawing::instance().loadRun(m_request, &m_run, error))
        return false;
    // The hand-over the design keeps: the style this preview draws.
    mMain::gintPrintStyle = m_run.style;
    return true;
}

void frmPreview::Activate()
{
    m_activated = true;
    QString error;
    // When the run cannot be read, nothing is drawn and the page count stays as it was, so the
    // commands stay disabled.
    if (!loadRun(&error)) {
        Prompts::error(this, tr("The items to print could not be read: ") + error);
        return;
    }
    QString why;
    // An unknown style is reported in the status bar, but its page is still drawn so the user can
    // see it.
    if (!printable(&why)) {
        lblStatus->setText(why);
        lblStatus->setToolTip(why); // readable whole where a narrow window cuts the line
    }
    // With no records nothing is drawn and page 1 is never set.
    if (m_run.rows.recordCount() <= 0)
        return;
    // The layout must be set before drawPage, which renders with it.
    m_layout = previewSheetLayout();
    mlngCurrentPage = 1;
    drawPage();
    SizeScrollBars();
    txtPageCount->setText(QString::number(mlngCurrentPage));
}

void frmPreview::drawPage()
{
    const PageDrawing &drawing = PageDrawing::instance();
    // The count is read again on every draw, and enableCommands and the page buttons follow it.
    mlngPageCount = drawing.pageCount(m_run);
    const qreal ratio = devicePixelRatioF();
    // Rendering at the screen DPI times the device pixel ratio and tagging the image with that
    // ratio keeps it sharp at its logical size; at ratio 2 the page is rendered at twice
    // kScreenDpi.
    QImage image = drawing.previewPage(m_run, mlngCurrentPage, m_layout, kScreenDpi * ratio);
    image.setDevicePixelRatio(ratio);
    imgView->setPixmap(QPixmap::fromImage(image));
    enableCommands();
}

bool frmPreview::printable(QString *why) const
{
    // A style the page code does not know draws no items: its one page would go out blank.
    if (PrintStyles::isKnown(m_run.style))
        return true;
    if (why)
        *why = tr("This template's print style (%1) is not known: it cannot be "
                  "printed. Choose a print style for it in the template editor.")
                   .arg(m_run.style);
    return false;
}

void frmPreview::enableCommands()
{
    // Without a page there is nothing to turn to, print or write.
    const bool pages = mlngPageCount > 0;
    for (QWidget *w : {udPageDown, udPageUp})
        w->setEnabled(pages);
    const bool output = pages && printable();
    for (QPushButton *b : {cmdPrintCurrent, cmdPrint, cmdPdf})
        b->setEnabled(output);
}

void frmPreview::udPage_DownClick()
{
    if (mlngPageCount <= 0)
        return;
    // Clamped at 1: on page 1 the same page is drawn again.
    mlngCurrentPage = qMax(1, mlngCurrentPage - 1);
    drawPage();
    txtPageCount->setText(QString::number(mlngCurrentPage));
}

void frmPreview::udPage_UpClick()
{
    if (mlngPageCount <= 0)
        return;
    // Clamped at the count read by the last draw.
    mlngCurrentPage = qMin(mlngPageCount, mlngCurrentPage + 1);
    drawPage();
    txtPageCount->setText(QString::number(mlngCurrentPage));
}

void frmPreview::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    const int w = width();
    const int h = height();
    // The bar thickness is the designed 285 twips, or the style's extent when that is larger.
    const int bar = qMax(px(285), style()->pixelMetric(QStyle::PM_ScrollBarExtent));

    // The button row: as designed, grown where the style's buttons need more room.
    int x = px(90);
    int buttonHeight = px(285);
    for (QPushButton *b : {cmdPrintCurrent, cmdPrint, cmdClose, cmdPdf})
        buttonHeight = qMax(buttonHeight, b->sizeHint().height());
    // The designed widths in twips, in the same order as the buttons in the loop below.
    const int designed[] = {1770, 1185, 1275, 1185};
    int i = 0;
    for (QPushButton *b : {cmdPrintCurrent, cmdPrint, cmdClose, cmdPdf}) {
        const int bw = qMax(px(designed[i++]), b->sizeHint().width());
        b->setGeometry(x, px(45), bw, buttonHeight);
        x += bw + px(120);
    }
    // The viewport starts below the tallest button, with a 60-twip gap.
    const int top = px(45) + buttonHeight + px(60);
    const int foot = sbStatus->sizeHint().height();
    sbStatus->setGeometry(0, h - foot, w, foot);

    // qMax keeps sizes from going negative when the window is smaller than its fixed parts.
    picForm->setGeometry(0, top, qMax(0, w - bar), qMax(0, h - top - bar - foot));
    VScrollForm->setGeometry(w - bar, top, bar, picForm->height());
    // The page box sits under the viewport on the left, and the horizontal bar fills the rest of
    // that row up to the vertical bar.
    picPage->setGeometry(0, top + picForm->height(), px(kPageBoxWidth), bar);
    HScrollForm->setGeometry(px(kPageBoxWidth), top + picForm->height(),
                             qMax(0, w - px(kPageBoxWidth) - bar), bar);
    // The viewport's size has just changed, so the bars' ranges must be measured again.
    SizeScrollBars();
}

void frmPreview::SizeScrollBars()
{
    // For example, an image 800 px high in a 600 px viewport gives a range of 0 to 200 and a
    // visible bar.
    const int vOverflow = imgView->height() - picForm->height();
    VScrollForm->setRange(0, qMax(0, vOverflow));
    VScrollForm->setVisible(vOverflow > 0);
    // The value is applied again because setRange may have clamped it.
    imgView->move(imgView->x(), -VScrollForm->value());

    const int hOverflow = imgView->width() - picForm->width();
    HScrollForm->setRange(0, qMax(0, hOverflow));
    HScrollForm->setVisible(hOverflow > 0);
    // A page narrower than the viewport stands in its middle.
    const int left =
        hOverflow > 0 ? -HScrollForm->value() : (picForm->width() - imgView->width()) / 2;
    imgView->move(left, imgView->y());
}

bool frmPreview::eventFilter(QObject *watched, QEvent *event)
{
    // The wheel over the page scrolls it, as over the bar.
    if (watched == picForm && event->type() == QEvent::Wheel) {
        // The bar is hidden when the page fits, and the wheel then gets the default handling.
        QScrollBar *bar = VScrollForm->isVisibleTo(this) ? VScrollForm : nullptr;
        if (bar) {
            // Qt reports 120 units per wheel notch, and each notch moves three single steps;
            // turning the wheel away from the user scrolls up, and a delta under one notch moves
            // nothing.
            const int steps = static_cast<QWheelEvent *>(event)->angleDelta().y() / 120;
            bar->setValue(bar->value() - steps * 3 * bar->singleStep());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmPreview::cmdPrintCurrent_Click()
{
    sendToPrinter({mlngCurrentPage});
}

void frmPreview::cmdPrint_Click()
{
    QVector<int> all;
    for (int page = 1; page <= mlngPageCount; ++page)
        all << page;
    sendToPrinter(all);
}

void frmPreview::sendToPrinter(const QVector<int> &set)
{
    // Nothing is sent without pages, without a set, or for a style that draws no items.
    if (mlngPageCount <= 0 || set.isEmpty() || !printable())
        return;
    // Without a printer, the user gets the same stop message as a failed print, showing 0 of the
    // set's pages sent.
    if (!printerInstalled()) {
        PrintOutcome none;
        none.total = set.size();
        none.error = tr("no printer is installed");
        Prompts::error(this, printStoppedMessage(none));
        return;
    }

    // HighResolution makes the printer draw at the device's own resolution.
    QPrinter printer(currentPrinter(), QPrinter::HighResolution);
    preparePrinter(printer);
    // preparePrintDialog is handed in to hide the controls a print cannot honour; a cancelled
    // dialog prints nothing.
    if (!Prompts::instance().printDialog(this, &printer, preparePrintDialog))
        return;
    // The copy count moves out of the printer into the sequence; for example, page 2 in 3 copies
    // sends 2, 2, 2.
    const int copies = takeDialogChoice(printer);

    const QVector<int> sequence = printSequence(set, copies);
    PrintOutcome outcome;
    {
        // Inside this block the busy state and the progress window end before any error box
        // appears.
        BusyGuard busy(this);
        WorkProgress progress(this, tr("Printing..."), true);
        PrinterSink sink(printer, m_run);
        outcome = printPages(sequence, sink, progress.callback());
    }
    if (!outcome.ok()) {
        Prompts::error(this, printStoppedMessage(outcome));
        return;
    }
    // A print that was fully sent closes the preview.
    accept();
}

void frmPreview::cmdPdf_Click()
{
    if (mlngPageCount <= 0 || !printable())
        return;
    QString fileName = Prompts::instance().saveFileName(
        this, QStringLiteral("PDF"), suggestedPdfName(m_run.title), tr("PDF (*.pdf)"));
    if (fileName.isEmpty())
        return;
    // A name without a suffix gets ".pdf" ("report" becomes "report.pdf"); "report.txt" is kept as
    // given.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".pdf");
    QString error;
    bool written = false;
    bool cancelled = false;
    {
        BusyGuard busy(this);
        WorkProgress progress(this, tr("Writing the PDF file..."), true);
        written = PageDrawing::instance().exportPdf(m_run, fileName, &error, progress.callback());
        // The cancelled flag is read while the progress window still exists.
        cancelled = progress.cancelled();
    }
    // Cancelled, no file was left and nothing needs saying.
    if (!written && !cancelled)
        Prompts::error(this, tr("The PDF file could not be written: ") + error);
}

void frmPreview::done(int result)
{
    // accept, reject and the close button all end here, so the flag is reset however the preview
    // closes.
    mMain::gblnPreviewSavedTemplate = false;
    QDialog::done(result);
}
