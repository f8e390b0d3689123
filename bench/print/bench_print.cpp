// Times the printed pages on a generated catalogue with real 304-pixel large pictures: drawing
// one preview page of each style into the preview image, and writing a template of 19,200 items
// in the small-picture style as a PDF (time, peak memory, file size). Each time is set against a
// bare run of the same job in the same process: the same image or PDF with the same picture files
// read and painted and the same texts drawn in the same font, without the page layout (the
// picture styles' names; the captioned styles' captions and values, long texts wrapped by
// QPainter). The PDF and its bare run take turns, five times each (twice beyond 50,000 items),
// timed by the wall clock and by the processor time this process used.

#include "core/Command.h"
#include "core/Database.h"
#include "core/PictureStore.h"
#include "core/PrintStyle.h"
#include "core/Thumbnail.h"
#include "print/PrintResult.h"
#include "support/BenchReport.h"
#include "support/BenchSetup.h"
#include "support/CatalogueGenerator.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

namespace
{

const int kLargePictures = 400; // items with a large picture: enough for the style 2 and 4 pages

// Peak resident memory since the last reset, in MiB (Linux), so that the export's own peak shows
// apart from the generation's.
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

// Processor time of this process (user and system) in milliseconds: on a machine that others
// load at the same time it moves much less than the wall clock.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Runs `job` once, appending its wall time to *wall and its processor time to *cpu.
void timeBoth(const std::function<void()> &job, QVector<double> *wall, QVector<double> *cpu)
{
    const double start = cpuMs();
    *wall << Bench::timeRuns(1, job);
    *cpu << cpuMs() - start;
}

void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// A framed 304-pixel picture as the item editor stores it: a photograph reduced into the top-left
// 302 pixels.
QByteArray framedLargeBitmap()
{
    QImage photo(480, 360, QImage::Format_RGB32);
    QPainter p(&photo);
    QLinearGradient sky(0, 0, 0, 360);
    sky.setColorAt(0, QColor(0x7a, 0xb8, 0xe8));
    sky.setColorAt(1, QColor(0xf0, 0xe0, 0xc0));
    p.fillRect(photo.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xc0, 0x40, 0x30));
    p.drawEllipse(140, 90, 200, 200);
    p.setBrush(QColor(0x30, 0x80, 0x40));
    p.drawRect(0, 280, 480, 80);
    p.end();
    const Thumbnail::Colours colours{Qt::white, QColor(0xf0, 0xf0, 0xf0), QColor(0xab, 0xab, 0xab)};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    mDrawThumbnail(photo, false, 304, colours).save(&buffer, "BMP");
    return bytes;
}

// Names, texts, categories and large pictures as a real catalogue has them, for the first items.
bool varyItems(int items, QString *error)
{
    const QByteArray large = framedLargeBitmap();
    Transaction t;
    for (int i = 1; i <= qMin(items, kLargePictures); ++i) {
        const QString name =
            i % 3 == 0   ? QStringLiteral("红色陶瓷茶杯 %1号").arg(i)
            : i % 3 == 1 ? QStringLiteral("Stainless steel garden trowel with ash handle %1").arg(i)
                         : QStringLiteral("Cup %1").arg(i);
        if (!Execute(QStringLiteral("update tblItem set item_name=?, item_outlook='matt glaze, "
                                    "hand painted rim', item_stuff='porcelain 瓷', "
                                    "item_annotate=? where item_id=?"),
                     {name,
                      QStringLiteral("Note %1: packed singly in a printed box, twelve boxes to "
                                     "a carton; samples on request. 可按客户要求定制颜色和包装。")
                          .arg(i),
                      i},
                     error))
            return false;
        QFile file(PictureStore::largePath(i));
        if (!file.open(QIODevice::WriteOnly) || file.write(large) != large.size()) {
            *error = file.errorString();
            return false;
        }
    }
    return t.commit(error);
}

qint32 addTemplate(int style, int items, QString *error)
{
    Transaction t;
    if (!Execute(QStringLiteral("insert into tblClient (clt_companyname) values (?)"),
                 {QStringLiteral("示例贸易公司 %1").arg(style)}, error) ||
        !Execute(QStringLiteral("insert into tblTemplate (tpl_clientid, tpl_templateid, "
                                "tpl_printtitle, tpl_printcontent, tpl_linkman, tpl_linkphone, "
                                "tpl_createdate, tpl_modifydate) values ((select max(clt_id) "
                                "from tblClient), ?, ?, ?, ?, ?, '2026-03-14', '2026-03-14')"),
                 {style, QStringLiteral("春季新品目录 Spring catalogue %1").arg(style),
                  QStringLiteral("Prices valid until the end of June, packed in cartons of "
                                 "twelve. 价格含税，运费另计，欢迎来电询价。"),
                  QStringLiteral("王小明 Mr Wang"), QStringLiteral("+86 20 5555 0100")},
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

// A picture file of the store read straight as the BMP it is, without the store's code.
QImage bareRead(qint32 id, bool large)
{
    QImageReader reader(large ? PictureStore::largePath(id) : PictureStore::smallPath(id), "BMP");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The irreducible part of a page: its picture files read and painted at their own size, its
// names drawn once each in the font the page draws them in (Arial 10, unhinted), wrapped and
// centred in the band the page gives them by QPainter's own word wrap, on a painter whose unit is
// the twip as the page's is. There is no header and no rule.
void bareRows(QPainter &p, const PrintRun &run, int first, int count, bool large)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(200);
    font.setHintingPreference(QFont::PreferNoHinting);
    p.setFont(font);
    const int idColumn = run.rows.fieldIndex(QStringLiteral("item_id"));
    const int nameColumn = run.rows.fieldIndex(QStringLiteral("item_name"));
    for (int i = 0; i < count && first + i < run.rows.recordCount(); ++i) {
        const qint32 id = run.rows.value(first + i, idColumn).toInt();
        const QImage picture = bareRead(id, large);
        const QPointF at(300 + (i % 6) * 1650, 2250 + (i / 6) * 1650);
        p.drawImage(QRectF(at, QSizeF(picture.size()) * 15), picture);
        p.drawText(QRectF(at + QPointF(0, 1500), QSizeF(large ? 5300 : 1740, 1500)),
                   Qt::AlignHCenter | Qt::TextWordWrap,
                   run.rows.value(first + i, nameColumn).toString());
    }
}

// The captioned styles' floor: per item its picture, each caption and each short value drawn
// once at its place, the long texts wrapped into their column by QPainter's own word wrap, and
// the item's rules; the page's layout code is not used. `large` chooses the detail sheet's
// fields (style 4) over the captioned list's (style 3).
void bareCaptioned(QPainter &p, const PrintRun &run, int first, int count, bool large)
{
    static const char *const listCaptions[] = {
        "Name:", "No.:", "Price:", "Unit:", "Weight:", "Cat.:"};
    static const char *const listValues[] = {"item_name",       "item_code",   "item_price",
                                             "item_UnitAmount", "item_weight", "item_catid"};
    static const char *const detailCaptions[] = {
        "No.:",  "Create Date:", "Modify Date:", "Cat.:", "Name:",  "Weight:", "Price:",
        "Unit:", "Spec.:",       "Color:",       "Face:", "Stuff:", "Note:"};
    static const char *const detailValues[] = {
        "item_code",   "item_catid", "item_createdate", "item_lastmodifydate",
        "item_weight", "item_price", "item_UnitAmount", "item_name"};
    static const char *const detailTexts[] = {"item_spec", "item_color", "item_outlook",
                                              "item_stuff", "item_annotate"};
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(200);
    font.setHintingPreference(QFont::PreferNoHinting);
    p.setFont(font);
    const qreal height = large ? 6590 : 1830;
    const int captions = large ? 13 : 6;
    const int values = large ? 8 : 6;
    // Columns found once, as the page finds them once.
    const auto column = [&run](const char *name) {
        return run.rows.fieldIndex(QLatin1String(name));
    };
    const int idColumn = column("item_id");
    int valueColumns[8];
    for (int v = 0; v < values; ++v)
        valueColumns[v] = column(large ? detailValues[v] : listValues[v]);
    int textColumns[5];
    for (int t = 0; t < 5; ++t)
        textColumns[t] = column(detailTexts[t]);
    for (int i = 0; i < count && first + i < run.rows.recordCount(); ++i) {
        const int row = first + i;
        const qreal top = 2250 + i * height;
        p.drawLine(QLineF(300, top, 10734, top));
        for (int c = 0; c < captions; ++c)
            p.drawText(QPointF(300 + (c % 2) * 4755, top + 150 + c * 250),
                       QString::fromLatin1(large ? detailCaptions[c] : listCaptions[c]));
        for (int v = 0; v < values; ++v)
            p.drawText(QPointF(2000 + (v % 2) * 4000, top + 150 + v * 250),
                       run.rows.value(row, valueColumns[v]).toString());
        const QImage picture = bareRead(run.rows.value(row, idColumn).toInt(), large);
        p.drawImage(QRectF(QPointF(460, top + 390), QSizeF(picture.size()) * 15), picture);
        if (!large)
            continue;
        for (int t = 0; t < 5; ++t) {
            p.drawText(QRectF(5755, top + 1230 + t * 1005, 4700, 1000), Qt::TextWordWrap,
                       run.rows.value(row, textColumns[t]).toString());
            p.drawLine(QLineF(5205, top + 1150 + t * 1005, 10610, top + 1150 + t * 1005));
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    Bench::preferOffscreen();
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
    const QVector<double> generation = Bench::timeRuns(1, [&] {
        if (generateCatalogue(folder, options, &error).items == options.items)
            varyItems(options.items, &error);
    });
    const int sample = qMin(options.items, kLargePictures);
    const qint32 templates[4] = {
        addTemplate(1, qMin(sample, 100), &error),
        addTemplate(2, qMin(sample, 20), &error),
        addTemplate(3, qMin(sample, 30), &error),
        addTemplate(4, qMin(sample, 10), &error),
    };
    const qint32 whole = addTemplate(1, options.items, &error);
    if (!error.isEmpty() || whole == 0) {
        std::fprintf(stderr, "generation failed: %s\n", qPrintable(error));
        return 1;
    }
    Bench::report("generate the catalogue", generation, options.items);
    if (!keep.isEmpty())
        std::printf("catalogue kept in %s: templates %d %d %d %d (styles 1 to 4), %d (all items)\n",
                    qPrintable(keep), templates[0], templates[1], templates[2], templates[3],
                    whole);

    const int runs = 21;
    const qreal dpi = 96;
    const QPageLayout layout = a4Layout();
    static const int perPage[] = {48, 6, 8, 2};
    for (int style = 1; style <= PrintStyles::kCount; ++style) {
        PrintRun run;
        if (!loadTemplateRun(templates[style - 1], &run, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        for (const int page : {1, 2}) {
            // Page and floor take turns, so that a slower spell of the machine falls on both.
            QVector<double> drawn, bare;
            Bench::alternate(
                runs,
                [&] {
                    drawn << Bench::timeRuns(1, [&] { renderPreviewPage(run, page, layout, dpi); });
                },
                [&] {
                    bare << Bench::timeRuns(1, [&] {
                        QImage image(794, 1123, QImage::Format_RGB32);
                        image.fill(Qt::white);
                        QPainter p(&image);
                        p.scale(96 / 1440.0, 96 / 1440.0);
                        const int first = page == 1 ? 0 : perPage[style - 1];
                        if (style >= int(PrintStyle::CaptionedList))
                            bareCaptioned(p, run, first, perPage[style - 1], style == 4);
                        else
                            bareRows(p, run, first, perPage[style - 1], style == 2);
                    });
                });
            const QByteArray what =
                QStringLiteral("style %1, preview page %2").arg(style).arg(page).toUtf8();
            Bench::reportAgainst(what.constData(), drawn, bare);
        }
    }

    PrintRun big;
    if (!loadTemplateRun(whole, &big, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const int pages = pageCount(big);
    const QString pdf = QDir(folder).filePath(QStringLiteral("bench.pdf"));
    const QString barePdf = QDir(folder).filePath(QStringLiteral("bare.pdf"));
    const double before = peakSinceResetMiB();
    resetPeak();
    // The export and its floor take turns; a run of many thousand pages is timed twice.
    const int pdfRuns = options.items > 50000 ? 2 : 5;
    double peak = 0;
    QVector<double> exported, bare, exportedCpu, bareCpu;
    Bench::alternate(
        pdfRuns,
        [&] {
            timeBoth(
                [&] {
                    if (!exportPdf(big, pdf, &error))
                        std::fprintf(stderr, "%s\n", qPrintable(error));
                },
                &exported, &exportedCpu);
            if (exported.size() == 1)
                peak = peakSinceResetMiB();
        },
        [&] {
            timeBoth(
                [&] {
                    QPdfWriter writer(barePdf);
                    writer.setPageLayout(layout);
                    QPainter p(&writer);
                    p.scale(writer.resolution() / 1440.0, writer.resolution() / 1440.0);
                    for (int page = 0; page < pages; ++page) {
                        if (page > 0)
                            writer.newPage();
                        bareRows(p, big, page * 48, 48, false);
                    }
                },
                &bare, &bareCpu);
        });
    const QByteArray what = QStringLiteral("PDF, style 1, %1 pages").arg(pages).toUtf8();
    Bench::reportAgainst(what.constData(), exported, bare, big.rows.recordCount());
    const QByteArray cpu = what + " (processor time)";
    Bench::reportAgainst(cpu.constData(), exportedCpu, bareCpu, big.rows.recordCount());
    std::printf("  PDF %.1f MiB (bare %.1f MiB); peak memory during the first export %.0f MiB "
                "(%.0f MiB before it)\n",
                QFileInfo(pdf).size() / 1048576.0, QFileInfo(barePdf).size() / 1048576.0, peak,
                before);
    QFile::remove(barePdf);
    if (keep.isEmpty())
        QFile::remove(pdf);
    Database::close();
    return 0;
}
