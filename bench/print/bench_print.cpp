// Times the printed pages on a generated catalogue with real 304-pixel large pictures: drawing
// one preview page of each style into the preview image, and writing a template of 19,200 items
// in the small-picture style as a PDF (time, peak memory, file size). Each figure is set against
// a bare run of the same job in the same process: the same image or PDF with the same picture
// files read and painted and the same names drawn, without the page layout.

#include "CatalogueGenerator.h"
#include "core/Command.h"
#include "core/Database.h"
#include "core/PictureStore.h"
#include "core/PrintResult.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace
{

const int kLargePictures = 400;

struct Timing {
    double cold = 0;
    double median = 0;
};

Timing timeRuns(int runs, const std::function<void()> &job)
{
    QVector<double> ms;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer timer;
        timer.start();
        job();
        ms.append(timer.nsecsElapsed() / 1e6);
    }
    Timing t;
    t.cold = ms.first();
    std::sort(ms.begin(), ms.end());
    t.median = ms.at(ms.size() / 2);
    return t;
}

void report(const char *name, const Timing &t, const Timing &bare)
{
    std::printf("%-34s cold %8.1f ms  median %8.1f ms   bare median %8.1f ms   ratio %5.2f\n", name,
                t.cold, t.median, bare.median, t.median / bare.median);
}

// Peak resident memory since the last reset, in MiB (Linux).
double peakMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

QImage readPicture(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

// The irreducible part of a page: the pictures read and painted, the names drawn once each.
void bareRows(QPainter &p, const PrintRun &run, int first, int count, bool large)
{
    const int idColumn = run.rows.fieldIndex(QStringLiteral("item_id"));
    const int nameColumn = run.rows.fieldIndex(QStringLiteral("item_name"));
    for (int i = 0; i < count && first + i < run.rows.recordCount(); ++i) {
        const qint32 id = run.rows.value(first + i, idColumn).toInt();
        const QImage picture =
            readPicture(large ? PictureStore::largePath(id) : PictureStore::smallPath(id));
        const QPointF at(20 + (i % 6) * 110, 150 + (i / 6) * 110);
        p.drawImage(at, picture);
        p.drawText(at + QPointF(0, 100), run.rows.value(first + i, nameColumn).toString());
    }
}

qint32 addTemplate(qint32 client, int style, int firstItem, int items, QString *error)
{
    Transaction t;
    if (!Execute(QStringLiteral("insert into tblTemplate (tpl_clientid, tpl_templateid, "
                                "tpl_printtitle, tpl_printcontent, tpl_linkman, tpl_linkphone, "
                                "tpl_createdate, tpl_modifydate) values (?, ?, ?, ?, ?, ?, "
                                "'2026-03-14', '2026-03-14')"),
                 {client, style, QStringLiteral("春季新品目录 Spring catalogue %1").arg(style),
                  QStringLiteral("Prices valid until the end of June, packed in cartons of "
                                 "twelve. 价格含税，运费另计，欢迎来电询价。"),
                  QStringLiteral("王小明 Mr Wang"), QStringLiteral("+86 20 5555 0100")},
                 error))
        return 0;
    const qint32 id =
        OpenQuery(QStringLiteral("select max(tpl_id) from tblTemplate")).value(0, 0).toInt();
    for (int i = 0; i < items; ++i)
        if (!Execute(QStringLiteral("insert into tblTemplateImage (tpi_tplid, tpi_itemid) "
                                    "values (?, ?)"),
                     {id, firstItem + i}, error))
            return 0;
    return t.commit(error) ? id : 0;
}

// Names, texts and categories as a real catalogue has them: Chinese and English, short and long.
bool varyItems(int items, QString *error)
{
    Transaction t;
    for (int i = 1; i <= qMin(items, kLargePictures); ++i) {
        const QString name =
            i % 3 == 0   ? QStringLiteral("红色陶瓷茶杯 %1号").arg(i)
            : i % 3 == 1 ? QStringLiteral("Stainless steel garden trowel with ash handle %1").arg(i)
                         : QStringLiteral("Cup %1").arg(i);
        if (!Execute(QStringLiteral("update tblItem set item_name=?, item_UnitAmount='12 pcs', "
                                    "item_weight=?, item_outlook='matt glaze, hand painted rim', "
                                    "item_stuff='porcelain 瓷', item_annotate=?, item_catid=? "
                                    "where item_id=?"),
                     {name, QStringLiteral("%1 g").arg(100 + i),
                      QStringLiteral("Note %1: packed singly in a printed box, twelve boxes to "
                                     "a carton; samples on request. 可按客户要求定制颜色和包装。")
                          .arg(i),
                      2 + i % 8, i},
                     error))
            return false;
    }
    return t.commit(error);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    int items = 19200;
    QString keep;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--keep" && i + 1 < argc)
            keep = QString::fromLocal8Bit(argv[++i]);
        else
            items = QByteArray(argv[i]).toInt();
    }

    QTemporaryDir dir;
    const QString folder = keep.isEmpty() ? dir.path() : keep;
    QString error;
    QElapsedTimer gen;
    gen.start();
    generateCatalogue(folder, 200, items, &error, kLargePictures);
    if (error.isEmpty())
        Execute(QStringLiteral("insert into tblClient (clt_companyname) values (?)"),
                {QStringLiteral("示例贸易公司")}, &error);
    const qint32 client = 1; // the first client of a new catalogue
    if (!error.isEmpty() || !varyItems(items, &error)) {
        std::fprintf(stderr, "generation failed: %s\n", qPrintable(error));
        return 1;
    }
    const int sample = qMin(items, kLargePictures);
    const qint32 templates[4] = {
        addTemplate(client, 1, 1, qMin(sample, 100), &error),
        addTemplate(client, 2, 1, qMin(sample, 20), &error),
        addTemplate(client, 3, 1, qMin(sample, 30), &error),
        addTemplate(client, 4, 1, qMin(sample, 10), &error),
    };
    const qint32 whole = addTemplate(client, 1, 1, items, &error);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "templates failed: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("generated %d items (%d with large pictures) in %.0f ms\n", items, sample,
                gen.nsecsElapsed() / 1e6);
    if (!keep.isEmpty())
        std::printf("catalogue kept in %s; templates %d %d %d %d (styles 1 to 4), %d (all items)\n",
                    qPrintable(keep), templates[0], templates[1], templates[2], templates[3],
                    whole);

    const int runs = 9;
    const qreal dpi = 96;
    const QPageLayout layout = a4Layout();
    for (int style = 1; style <= 4; ++style) {
        PrintRun run;
        if (!loadTemplateRun(templates[style - 1], &run, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        static const int perPage[] = {48, 6, 8, 2};
        for (const int page : {1, 2}) {
            const Timing t = timeRuns(runs, [&] { renderPreviewPage(run, page, layout, dpi); });
            const Timing bare = timeRuns(runs, [&] {
                QImage image(qRound(8.27 * dpi), qRound(11.69 * dpi), QImage::Format_RGB32);
                image.fill(Qt::white);
                QPainter p(&image);
                const int first = page == 1 ? 0 : perPage[style - 1];
                bareRows(p, run, first, perPage[style - 1], style == 2 || style == 4);
            });
            const QByteArray name =
                QStringLiteral("style %1 preview page %2").arg(style).arg(page).toUtf8();
            report(name.constData(), t, bare);
        }
    }

    PrintRun big;
    if (!loadTemplateRun(whole, &big, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const QString pdf = QDir(folder).filePath(QStringLiteral("bench.pdf"));
    const double before = peakMiB();
    resetPeak();
    const Timing t = timeRuns(1, [&] {
        if (!exportPdf(big, pdf, &error))
            std::fprintf(stderr, "%s\n", qPrintable(error));
    });
    const double peak = peakMiB();
    const qint64 size = QFileInfo(pdf).size();
    const int pages = pageCount(big);
    const QString barePdf = QDir(folder).filePath(QStringLiteral("bare.pdf"));
    const Timing bare = timeRuns(1, [&] {
        QPdfWriter writer(barePdf);
        writer.setPageLayout(layout);
        QPainter p(&writer);
        p.scale(writer.resolution() / 96.0, writer.resolution() / 96.0);
        for (int page = 0; page < pages; ++page) {
            if (page > 0)
                writer.newPage();
            bareRows(p, big, page * 48, 48, false);
        }
    });
    report("PDF of the whole template", t, bare);
    std::printf("  %d items, %d pages, %.1f MiB file (bare %.1f MiB), peak memory %.0f MiB "
                "during the export (%.0f MiB before it)\n",
                big.rows.recordCount(), pages, size / 1048576.0,
                QFileInfo(barePdf).size() / 1048576.0, peak, before);
    QFile::remove(barePdf);
    if (keep.isEmpty())
        QFile::remove(pdf);
    Database::close();
    return 0;
}
