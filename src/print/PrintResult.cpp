#include "PrintResult.h"

#include "PageFrame.h"
#include "Units.h"
#include "core/DbMessage.h"
#include "core/Fail.h"
#include "core/PrintStyle.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace
{

// Dots per inch of the device the painter draws on; an image keeps its exact resolution.
QPointF deviceDpi(const QPaintDevice *device)
{
    if (device->devType() == QInternal::Image) {
        const auto *image = static_cast<const QImage *>(device);
        return {Units::dotsPerMetreToDpi(image->dotsPerMeterX()),
                Units::dotsPerMetreToDpi(image->dotsPerMeterY())};
    }
    return {qreal(device->logicalDpiX()), qreal(device->logicalDpiY())};
}

} // namespace

QPageLayout a4Layout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
}

namespace
{

void drawSheet(QPainter &painter, const PrintRun &run, int page, const QPageLayout &layout,
               PrintTarget target, QPointF dpi)
{
    painter.save();
    painter.scale(Units::twipsToDevice(1, dpi.x()), Units::twipsToDevice(1, dpi.y()));
    // Lines stay crisp; text and scaled pictures are smoothed.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (target == PrintTarget::Preview) {
        const QRectF sheet = layout.fullRect(QPageLayout::Millimeter);
        painter.fillRect(QRectF(0, 0, Units::millimetresToTwips(sheet.width()),
                                Units::millimetresToTwips(sheet.height())),
                         Qt::white);
    }
    PainterCanvas canvas(painter, Units::deviceUnitTwips(qMin(dpi.x(), dpi.y())));
    drawPage(canvas, run, page, pageGeometry(layout, target), target);
    painter.restore();
}

} // namespace

void PrintResult(QPainter &painter, const PrintRun &run, int page, const QPageLayout &layout,
                 PrintTarget target)
{
    drawSheet(painter, run, page, layout, target, deviceDpi(painter.device()));
}

QImage renderPreviewPage(const PrintRun &run, int page, const QPageLayout &layout, qreal dpi)
{
    // Millimetres: the sheet's size in inches or points is rounded.
    const QRectF sheet = layout.fullRect(QPageLayout::Millimeter);
    QImage image(qMax(1, qRound(Units::millimetresToDevice(sheet.width(), dpi))),
                 qMax(1, qRound(Units::millimetresToDevice(sheet.height(), dpi))),
                 QImage::Format_RGB32);
    const int dotsPerMeter = qRound(Units::dpiToDotsPerMetre(dpi));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    // At the resolution asked for: the image's dots per metre are a whole number and would give
    // it back a little off (96 dpi is 3780 dots per metre, 96.012 dpi), so that every picture
    // would be resampled, softer and slower, instead of copied pixel for pixel.
    drawSheet(painter, run, page, layout, PrintTarget::Preview, {dpi, dpi});
    painter.end();
    return image;
}

bool exportPdf(const PrintRun &run, const QString &fileName, QString *error,
               const Progress &progress)
{
    const QString shown = QDir::toNativeSeparators(fileName);
    // Written under a temporary name and renamed when complete: a failed export leaves no file.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, QCoreApplication::translate("PrintResult",
                                                       "The file %1 could not be written: %2")
                               .arg(shown, file.errorString()));
    bool painted = false;
    bool stopped = false;
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(a4Layout());
        writer.setCreator(QStringLiteral("KELSAR"));
        writer.setTitle(run.title);
        QPainter painter;
        if (painter.begin(&writer)) {
            const int pages = pageCount(run);
            for (int page = 1; page <= pages && !stopped; ++page) {
                stopped = !goOn(progress, page - 1, pages);
                if (stopped)
                    break;
                if (page > 1)
                    writer.newPage();
                PrintResult(painter, run, page, a4Layout(), PrintTarget::Paper);
            }
            painted = painter.end() && !stopped;
        }
    }
    // Rows are read as the pages reach them: one that could not be read printed empty, and the
    // file is not kept as if whole.
    const bool rowsRead = run.rows.isValid();
    if (!painted || !rowsRead) {
        file.cancelWriting();
        file.commit();
        if (!rowsRead && !stopped)
            return fail(error, QCoreApplication::translate(
                                   "PrintResult", "The file %1 was not written: the items to "
                                                  "print could not be read: %2")
                                   .arg(shown, DbMessage::forRead(run.rows.lastError())));
        if (stopped)
            return fail(error, QCoreApplication::translate(
                                   "PrintResult", "The file %1 was not written: the export was "
                                                  "cancelled.")
                                   .arg(shown));
        return fail(error, QCoreApplication::translate(
                               "PrintResult", "The file %1 could not be written: the pages could "
                                              "not be drawn.")
                               .arg(shown));
    }
    // The last of the file still lies in Qt's buffer: a disk that refuses it must fail the export
    // here, because the commit would rename a cut-off file into place.
    if (!file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        file.commit();
        return fail(error, QCoreApplication::translate("PrintResult",
                                                       "The file %1 could not be written: %2")
                               .arg(shown, reason));
    }
    if (!file.commit())
        return fail(error, QCoreApplication::translate("PrintResult",
                                                       "The file %1 could not be written: %2")
                               .arg(shown, file.errorString()));
    return true;
}

bool exportTemplatePdf(qint32 templateId, const QString &fileName, QString *error)
{
    PrintRun run;
    if (!loadTemplateRun(templateId, &run, error))
        return false;
    if (run.rows.recordCount() == 0)
        return fail(error,
                    QCoreApplication::translate("PrintResult", "Template %1 has no items to print.")
                        .arg(templateId));
    if (!PrintStyles::isKnown(run.style))
        return fail(error, QCoreApplication::translate(
                               "PrintResult", "Template %1 has no known print style (its style is "
                                              "%2).")
                               .arg(templateId)
                               .arg(run.style));
    return exportPdf(run, fileName, error);
}
