// The printed PDF with print copies against the same PDF with thumbnails only: the 401-page
// small-picture template (19,200 items) and a 20-page big-picture one, each exported both ways
// (time, file size, peak memory). Every item has a print copy of a photo-like picture, 1208 x 906
// pixels as the item editor stores it; the files are hard links to a few distinct photos, so that
// the catalogue takes little disk while every item's copy is read and drawn on its own.
//
//   bench_printcopies [items] [--keep DIR]
//   bench_printcopies --print DATA_DIR TEMPLATE PAGE QUEUE   one page to a printer queue, as the
//                                                            preview's print sends it, to look at

#include "core/Command.h"
#include "core/DataFolder.h"
#include "core/Database.h"
#include "core/PictureStore.h"
#include "core/Thumbnail.h"
#include "preview/PrintJob.h"
#include "print/PrintResult.h"
#include "support/BenchReport.h"
#include "support/BenchSetup.h"
#include "support/CatalogueGenerator.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>

namespace
{

const int kPhotos = 8;

// A product photo stand-in with detail everywhere: a gradient, a shape and fine lines of text.
QImage photo(int n)
{
    QImage image(Thumbnail::kDecodeSide, Thumbnail::kDecodeSide * 3 / 4, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, image.width(), image.height());
    sky.setColorAt(0, QColor::fromHsv((n * 45) % 360, 120, 230));
    sky.setColorAt(1, QColor(0xf0, 0xe0, 0xc0));
    p.fillRect(image.rect(), sky);
    p.setBrush(QColor::fromHsv((n * 45 + 180) % 360, 200, 160));
    p.setPen(QPen(Qt::black, 3));
    p.drawEllipse(QPoint(600, 450), 300 - n * 10, 260);
    p.setFont(QFont(QStringLiteral("Arial"), 14));
    for (int y = 40; y < image.height(); y += 60)
        p.drawText(20, y, QStringLiteral("Model KX-%1 stainless steel 304, 1.2 mm, 250 ml").arg(n));
    p.end();
    return image;
}

double peakSinceResetMiB()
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

// Print copies for every item (links to kPhotos files) and framed large thumbnails drawn from
// the same photos for the first `large` items.
bool addPictures(const QString &folder, int items, int large, QString *error)
{
    const Thumbnail::Colours colours{Qt::white, QColor(0xf0, 0xf0, 0xf0), QColor(0xab, 0xab, 0xab)};
    QStringList copies;
    for (int n = 0; n < kPhotos; ++n) {
        const QImage picture = photo(n);
        const QString path = QDir(folder).filePath(QStringLiteral("photo%1.jpg").arg(n));
        QFile file(path);
        const QByteArray bytes = Thumbnail::printCopy(picture, false);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            *error = file.errorString();
            return false;
        }
        copies << path;
        for (int id = n + 1; id <= large; id += kPhotos)
            if (!mDrawThumbnail(picture, false, 304, colours)
                     .save(PictureStore::largePath(id), "BMP")) {
                *error = QStringLiteral("large picture %1").arg(id);
                return false;
            }
    }
    // Hard links: the program writes every picture as a file of its own and lists only such
    // files, so a symbolic link would not count as a print copy.
    for (int id = 1; id <= items; ++id) {
        std::error_code failed;
        std::filesystem::create_hard_link(
            QFile::encodeName(copies.at((id - 1) % kPhotos)).constData(),
            QFile::encodeName(PictureStore::printPath(id)).constData(), failed);
        if (failed) {
            *error = QStringLiteral("print copy %1: %2")
                         .arg(id)
                         .arg(QString::fromLocal8Bit(failed.message().c_str()));
            return false;
        }
    }
    return true;
}

qint32 addTemplate(int style, int items, QString *error)
{
    Transaction t;
    if (!Execute(QStringLiteral("insert into tblClient (clt_companyname) values (?)"),
                 {QStringLiteral("示例贸易公司 %1").arg(style)}, error) ||
        !Execute(QStringLiteral("insert into tblTemplate (tpl_clientid, tpl_templateid, "
                                "tpl_printtitle, tpl_printcontent, tpl_createdate, "
                                "tpl_modifydate) values ((select max(clt_id) from tblClient), "
                                "?, ?, ?, '2026-03-14', '2026-03-14')"),
                 {style, QStringLiteral("春季新品目录 Spring catalogue"),
                  QStringLiteral("Prices valid until the end of June.")},
                 error) ||
        !Execute(QStringLiteral("insert into tblTemplateImage (tpi_tplid, tpi_itemid) select "
                                "(select max(tpl_id) from tblTemplate), item_id from tblItem "
                                "where item_id <= ? order by item_id"),
                 {items}, error))
        return 0;
    const qint32 id =
        OpenQuery(QStringLiteral("select max(tpl_id) from tblTemplate")).value(0, 0).toInt();
    return t.commit(error) ? id : 0;
}

struct Export {
    QVector<double> ms;
    qint64 bytes = 0;
    double peakMiB = 0;
};

Export exportRun(const PrintRun &run, const QString &file)
{
    Export e;
    QString error;
    resetPeak();
    e.ms = Bench::timeRuns(1, [&] {
        if (!exportPdf(run, file, &error))
            std::fprintf(stderr, "%s\n", qPrintable(error));
    });
    e.peakMiB = peakSinceResetMiB();
    e.bytes = QFileInfo(file).size();
    return e;
}

int printPage(const QStringList &args)
{
    QString error;
    PrintRun run;
    if (!DataFolder::use(args.at(2), &error) ||
        !loadTemplateRun(args.at(3).toInt(), &run, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    QPrinter printer(QPrinterInfo::printerInfo(args.at(5)), QPrinter::HighResolution);
    preparePrinter(printer);
    QPainter painter;
    if (!painter.begin(&printer)) {
        std::fprintf(stderr, "the printer %s could not be opened\n", qPrintable(args.at(5)));
        return 1;
    }
    PrintResult(painter, run, args.at(4).toInt(), printer.pageLayout(), PrintTarget::Paper);
    return painter.end() ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    Bench::preferOffscreen();
    if (argc == 6 && QByteArray(argv[1]) == "--print") {
        QApplication app(argc, argv);
        return printPage(app.arguments());
    }
    QGuiApplication app(argc, argv);
    CatalogueOptions options;
    options.categories = 200;
    options.items = 19200;
    QString keep;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--keep" && i + 1 < argc)
            keep = QString::fromLocal8Bit(argv[++i]);
        else
            options.items = QByteArray(argv[i]).toInt();
    }
    QTemporaryDir dir;
    const QString folder = keep.isEmpty() ? dir.path() : keep;
    QString error;
    const int bigItems = qMin(options.items, 118); // 20 pages of big pictures
    if (generateCatalogue(folder, options, &error).items != options.items ||
        !addPictures(folder, options.items, bigItems, &error)) {
        std::fprintf(stderr, "generation failed: %s\n", qPrintable(error));
        return 1;
    }
    const qint32 small = addTemplate(1, options.items, &error);
    const qint32 big = addTemplate(2, bigItems, &error);
    if (small == 0 || big == 0) {
        std::fprintf(stderr, "generation failed: %s\n", qPrintable(error));
        return 1;
    }
    if (!keep.isEmpty())
        std::printf("catalogue kept in %s: template %d (style 1), %d (style 2)\n", qPrintable(keep),
                    small, big);

    for (const qint32 tpl : {big, small}) {
        PrintRun run;
        if (!loadTemplateRun(tpl, &run, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        const QString withFile = QDir(folder).filePath(QStringLiteral("print-copies.pdf"));
        const QString thumbFile = QDir(folder).filePath(QStringLiteral("thumbnails.pdf"));
        PrintRun thumbnails = run;
        thumbnails.printCopies = nullptr;
        const Export before = exportRun(thumbnails, thumbFile);
        const Export after = exportRun(run, withFile);
        const QByteArray what = QStringLiteral("PDF, style %1, %2 pages, with print copies")
                                    .arg(run.style)
                                    .arg(pageCount(run))
                                    .toUtf8();
        Bench::reportAgainst(what.constData(), after.ms, before.ms, run.rows.recordCount());
        std::printf("  size %.1f MiB with print copies, %.1f MiB with thumbnails only (x%.1f); "
                    "peak memory %.0f MiB and %.0f MiB\n",
                    after.bytes / 1048576.0, before.bytes / 1048576.0,
                    double(after.bytes) / double(qMax<qint64>(before.bytes, 1)), after.peakMiB,
                    before.peakMiB);
        if (keep.isEmpty()) {
            QFile::remove(withFile);
            QFile::remove(thumbFile);
        }
    }
    Database::close();
    return 0;
}
