#include "PrintResult.h"

#include <QPainter>

// Placeholder bodies until the page layouts are drawn; the signatures are the contract the
// preview window and the PDF export build on.
bool loadTemplateRun(qint32, PrintRun *, QString *error)
{
    if (error)
        *error = QStringLiteral("Printing is not available yet.");
    return false;
}

bool loadListRun(const QString &, const QString &, PrintRun *, QString *error)
{
    if (error)
        *error = QStringLiteral("Printing is not available yet.");
    return false;
}

int pageCount(const PrintRun &)
{
    return 0;
}

QPageLayout a4Layout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
}

void PrintResult(QPainter &, const PrintRun &, int, const QPageLayout &, PrintTarget) {}

QImage renderPreviewPage(const PrintRun &, int, const QPageLayout &, qreal)
{
    return QImage();
}

bool exportPdf(const PrintRun &, const QString &, QString *error)
{
    if (error)
        *error = QStringLiteral("Printing is not available yet.");
    return false;
}
