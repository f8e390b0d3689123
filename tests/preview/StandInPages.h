#pragma once

#include "core/Recordset.h"
#include "preview/PageDrawing.h"

#include <QPainter>
#include <QVector>

// Pages that tell which page they are: two rows to a page, the preview image filled with a
// shade of the page number and the paper page carrying "page <n>" in large letters. The run
// handed to the window is `run`; what the window asked for is recorded.
class StandInPages : public PageDrawing
{
public:
    StandInPages() { PageDrawing::install(this); }
    ~StandInPages() override { PageDrawing::install(nullptr); }

    static constexpr int kRowsPerPage = 2;

    PrintRun run;
    bool loadSucceeds = true;
    mutable QString askedFor; // "template <id>" or "list <sql> | <title>"
    mutable QVector<int> previewed;
    mutable QVector<int> printed;
    mutable QStringList exported;
    bool exportSucceeds = true;

    static QColor shade(int page) { return QColor::fromHsv((page * 40) % 360, 200, 230); }

    bool loadRun(const PrintRequest &request, PrintRun *out, QString *error) const override
    {
        askedFor = request.isTemplate()
                       ? QStringLiteral("template %1").arg(request.templateId)
                       : QStringLiteral("list %1 | %2").arg(request.listSql, request.title);
        return answer(out, error);
    }
    int pageCount(const PrintRun &r) const override
    {
        return (r.rows.recordCount() + kRowsPerPage - 1) / kRowsPerPage;
    }
    QImage previewPage(const PrintRun &, int page, const QPageLayout &, qreal dpi) const override
    {
        previewed << page;
        QImage image(qRound(8.27 * dpi), qRound(11.69 * dpi), QImage::Format_RGB32);
        image.fill(shade(page));
        return image;
    }
    void paperPage(QPainter &painter, const PrintRun &, int page,
                   const QPageLayout &) const override
    {
        printed << page;
        // A black band across the sheet whose height and place tell the page.
        const int w = painter.device()->width();
        const int h = painter.device()->height();
        painter.fillRect(QRect(0, h * (page - 1) / 4, w, h / 5), Qt::black);
    }
    bool exportPdf(const PrintRun &, const QString &fileName, QString *error,
                   const Progress &) const override
    {
        exported << fileName;
        if (!exportSucceeds && error)
            *error = QStringLiteral("disk full");
        return exportSucceeds;
    }

private:
    bool answer(PrintRun *out, QString *error) const
    {
        if (!loadSucceeds) {
            if (error)
                *error = QStringLiteral("no such template");
            return false;
        }
        *out = run;
        return true;
    }
};
