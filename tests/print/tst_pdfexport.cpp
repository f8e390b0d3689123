#include "core/Command.h"
#include "core/PictureStore.h"
#include "print/PageCanvas.h"
#include "print/PageFrame.h"
#include "print/PageText.h"
#include "print/PrintResult.h"
#include "print/Units.h"
#include "support/CatalogueFixture.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextBoundaryFinder>
#include <QtTest>

namespace
{

int pdfPageCount(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(QString::fromLatin1(file.readAll()).count(page));
}

// A template of `items` items in `style`, each item's picture painted in `colour`.
qint32 makeTemplate(CatalogueFixture &f, int style, int items, bool pictures = false)
{
    const qint32 cat = f.addCategory(1, QStringLiteral("Cups"));
    const qint32 tpl = f.addTemplate(f.addClient(QStringLiteral("ACME %1").arg(style)), style,
                                     QStringLiteral("Offer"));
    Transaction t;
    for (int i = 1; i <= items; ++i)
        f.placeItem(tpl, f.addItem(cat, QStringLiteral("Item %1").arg(i), pictures, Qt::red));
    t.commit();
    return tpl;
}

QStringList wrapped(PageCanvas &canvas, const QString &text, qreal width)
{
    QStringList out;
    for (const WrappedLine &line : wrapLines(canvas, text, width))
        out << line.text;
    return out;
}

// The wrap as it was first written, measuring each growing line anew: the reference the
// one-pass wrap must match break for break.
QStringList wrappedCharByChar(PageCanvas &canvas, const QString &text, qreal width)
{
    const auto isBreak = [](QChar c) {
        const ushort u = c.unicode();
        return u == 0x0A || u == 0x0B || u == 0x0C || u == 0x0D || u == 0x85 || u == 0x2028 ||
               u == 0x2029;
    };
    QVector<int> starts;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (int pos = 0; pos >= 0; pos = finder.toNextBoundary())
        starts.append(pos);
    if (starts.isEmpty() || starts.last() != text.size())
        starts.append(text.size());
    QStringList lines;
    const int n = starts.size() - 1;
    int start = 0;
    while (start < n) {
        if (isBreak(text.at(starts[start]))) {
            lines << QString();
            ++start;
            continue;
        }
        int count = 0;
        qreal w = 0;
        QString line;
        while (w <= width && start + count < n && !isBreak(text.at(starts[start + count]))) {
            ++count;
            line = text.mid(starts[start], starts[start + count] - starts[start]);
            w = canvas.textWidth(line);
        }
        lines << line;
        start += count;
        if (start < n && isBreak(text.at(starts[start])))
            ++start;
    }
    return lines;
}

// Sizes and weights the layouts print names in.
QVector<TextStyle> wrapStyles()
{
    QVector<TextStyle> styles;
    for (const int size : {10, 16})
        for (const bool bold : {false, true}) {
            TextStyle style = frameTextStyle();
            style.pointSize = size;
            style.bold = bold;
            if (size == 10 || bold)
                styles << style;
        }
    return styles;
}

// Widths from narrower than a character to wider than most texts, in steps that land on many
// different characters, and the widths the layouts use.
QVector<qreal> wrapWidths()
{
    QVector<qreal> widths = {1740, 4700, 7000, 12000};
    for (qreal w = 0; w < 5000; w += 97)
        widths << w;
    return widths;
}

} // namespace

class tst_PdfExport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void exportWritesEveryPageOnA4();
    void cancelledExportLeavesNoFile();
    void exportOnAFullDiskLeavesNoFile();
    void refusedExportWritesNothing_data();
    void refusedExportWritesNothing();
    void previewImageShowsThePage();
    void previewCopiesPicturesPixelForPixel_data();
    void previewCopiesPicturesPixelForPixel();
    void wrapIsTheSameOnEveryDestination();
    void wrapBreaksAsMeasuringEachLine_data();
    void wrapBreaksAsMeasuringEachLine();
    void largeTitleLinesStandApart();
    void printCopiesGoIntoThePdfAsJpeg();
};

void tst_PdfExport::exportWritesEveryPageOnA4()
{
    CatalogueFixture f;
    const qint32 tpl = makeTemplate(f, 1, 43);
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("sheet.pdf"));
    QString error;
    QVERIFY2(exportTemplatePdf(tpl, file, &error), qPrintable(error));
    QCOMPARE(pdfPageCount(file), 2);
    QFile pdf(file);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.readAll().contains("/MediaBox [0 0 595.")); // A4 portrait, in points
    // Nothing beside the finished file.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("sheet.pdf")});
}

void tst_PdfExport::cancelledExportLeavesNoFile()
{
    CatalogueFixture f;
    const qint32 tpl = makeTemplate(f, 3, 30); // four pages
    PrintRun run;
    QVERIFY(loadTemplateRun(tpl, &run));
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("sheet.pdf"));
    QVector<int> heard;
    QString error;
    QVERIFY(!exportPdf(run, file, &error, [&](int done, int total) {
        heard << done;
        return total == 4 && done < 2;
    }));
    QCOMPARE(heard, (QVector<int>{0, 1, 2})); // told before each page, stopped before the third
    QVERIFY2(error.contains(QStringLiteral("cancelled")), qPrintable(error));
    QVERIFY(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// The last part of the file is written when it is committed: a disk that fills up then must fail
// the export, not leave a cut-off PDF under the user's name.
void tst_PdfExport::exportOnAFullDiskLeavesNoFile()
{
    CatalogueFixture f;
    const qint32 tpl = makeTemplate(f, 3, 30);
    PrintRun run;
    QVERIFY(loadTemplateRun(tpl, &run));
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("sheet.pdf"));
    QString error;
    QVERIFY2(exportPdf(run, file, &error), qPrintable(error));
    const qint64 size = QFileInfo(file).size();
    QVERIFY(QFile::remove(file));
    bool written = false;
    {
        FullDisk full(rlim_t(size - 100)); // the disk fills up in the file's last few bytes
        written = exportPdf(run, file, &error);
    }
    QVERIFY(!written);
    QVERIFY2(error.contains(QStringLiteral("could not be written")), qPrintable(error));
    QVERIFY(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void tst_PdfExport::refusedExportWritesNothing_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("items");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("unwritable");
    QTest::addColumn<QString>("sentence"); // the error as a pattern, %1 the template id

    QTest::newRow("no such template") << 1 << 0 << false << false << "Template %1 does not exist.";
    QTest::newRow("no items") << 2 << 0 << true << false << "Template %1 has no items to print.";
    QTest::newRow("unknown style")
        << 9 << 3 << true << false << "Template %1 has no known print style (its style is 9).";
    QTest::newRow("folder missing") << 1 << 3 << true << true << "could not be written";
}

void tst_PdfExport::refusedExportWritesNothing()
{
    QFETCH(int, style);
    QFETCH(int, items);
    QFETCH(bool, exists);
    QFETCH(bool, unwritable);
    QFETCH(QString, sentence);
    CatalogueFixture f;
    const qint32 tpl = exists ? makeTemplate(f, style, items) : 99;
    QTemporaryDir out;
    const QString file = out.filePath(unwritable ? QStringLiteral("missing/sheet.pdf")
                                                 : QStringLiteral("sheet.pdf"));
    if (!unwritable) {
        // A file already there is left as it was.
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old sheet");
    }
    QString error;
    QVERIFY(!exportTemplatePdf(tpl, file, &error));
    QVERIFY2(error.contains(sentence.contains(QLatin1String("%1")) ? sentence.arg(tpl) : sentence),
             qPrintable(error));
    if (unwritable) {
        QVERIFY(!QFile::exists(file));
    } else {
        QFile old(file);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old sheet"));
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
}

void tst_PdfExport::previewImageShowsThePage()
{
    CatalogueFixture f;
    const qint32 tpl = makeTemplate(f, 1, 1, true);
    PrintRun run;
    QVERIFY(loadTemplateRun(tpl, &run));
    const qreal dpi = Units::kWindowDpi; // a picture's pixel is a pixel of the image
    const QImage page = renderPreviewPage(run, 1, a4Layout(), dpi);
    const auto px = [](int twips) { return Units::twipsToPixels(twips); };
    QCOMPARE(page.size(), QSize(794, 1123));
    // The small picture's 64 pixels at (567 + 390, 567 + 2000 + 450) twips.
    const QPoint picture(px(567 + 390), px(2567 + 450));
    QCOMPARE(page.pixelColor(picture + QPoint(2, 2)), QColor(Qt::red));
    QCOMPARE(page.pixelColor(picture + QPoint(61, 61)), QColor(Qt::red));
    QCOMPARE(page.pixelColor(picture + QPoint(-2, 30)), QColor(Qt::white));
    QCOMPARE(page.pixelColor(picture + QPoint(66, 30)), QColor(Qt::white));
    // The rule under the header runs along y = 2567 twips.
    QCOMPARE(page.pixelColor(300, px(2567)), PageColours::kRules);
    // "No.1" stands at the foot of the usable area, dark on white.
    const QRect number(QPoint(px(567 + 10772 - 1000), px(567 + 15704 + 100)), QSize(40, 14));
    int dark = 0;
    for (int y = number.top(); y <= number.bottom(); ++y)
        for (int x = number.left(); x <= number.right(); ++x)
            dark += qGray(page.pixel(x, y)) < 100;
    QVERIFY(dark > 20);
}

void tst_PdfExport::previewCopiesPicturesPixelForPixel_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QSize>("size");
    QTest::newRow("small pictures") << 1 << QSize(64, 64);
    QTest::newRow("big pictures") << 2 << QSize(150, 110);
}

void tst_PdfExport::previewCopiesPicturesPixelForPixel()
{
    // At the window's resolution a picture is copied, not resampled: a red and green
    // checkerboard comes out whole, with no blended pixel.
    QFETCH(int, style);
    QFETCH(QSize, size);
    CatalogueFixture f;
    const qint32 tpl = makeTemplate(f, style, 1, true);
    PrintRun run;
    QVERIFY(loadTemplateRun(tpl, &run));
    const qint32 item = run.rows.value(0, run.rows.fieldIndex(QStringLiteral("item_id"))).toInt();
    QImage checker(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            checker.setPixel(x, y, (x + y) % 2 ? qRgb(255, 0, 0) : qRgb(0, 255, 0));
    const QString file = style == 1 ? PictureStore::smallPath(item) : PictureStore::largePath(item);
    QVERIFY(checker.save(file, "BMP"));

    const QImage page = renderPreviewPage(run, 1, a4Layout(), Units::kWindowDpi);
    QRect found;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb p = page.pixel(x, y);
            if (p == qRgb(255, 0, 0) || p == qRgb(0, 255, 0))
                found |= QRect(x, y, 1, 1);
        }
    QCOMPARE(found.size(), size);
    QCOMPARE(page.copy(found), checker);
}

void tst_PdfExport::wrapIsTheSameOnEveryDestination()
{
    const QStringList texts = {
        QStringLiteral("Stainless steel garden trowel with ash handle"),
        QStringLiteral("红色陶瓷茶杯套装，六只装，配木质托盘"),
        QStringLiteral("Mixed 中文 and English, WWW iii 1234567890 over several lines of text"),
    };
    QImage screen(100, 100, QImage::Format_RGB32);
    screen.setDotsPerMeterX(qRound(Units::dpiToDotsPerMetre(Units::kWindowDpi)));
    screen.setDotsPerMeterY(qRound(Units::dpiToDotsPerMetre(Units::kWindowDpi)));
    QImage fine(100, 100, QImage::Format_RGB32);
    fine.setDotsPerMeterX(qRound(Units::dpiToDotsPerMetre(300)));
    fine.setDotsPerMeterY(qRound(Units::dpiToDotsPerMetre(300)));
    QBuffer pdfBytes;
    pdfBytes.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&pdfBytes);

    QPainter onScreen(&screen), onFine(&fine), onPdf(&pdf);
    PainterCanvas a(onScreen, Units::kTwipsPerPixel), b(onFine, Units::deviceUnitTwips(300)),
        c(onPdf, Units::deviceUnitTwips(pdf.resolution()));
    for (const int size : {10, 16}) {
        TextStyle style = frameTextStyle();
        style.pointSize = size;
        for (PageCanvas *canvas : {static_cast<PageCanvas *>(&a), static_cast<PageCanvas *>(&b),
                                   static_cast<PageCanvas *>(&c)})
            canvas->setTextStyle(style);
        // The line height too is the font's own, in twips, whatever the resolution.
        QVERIFY(qAbs(a.lineHeight() - b.lineHeight()) < 1.0);
        QVERIFY(qAbs(a.lineHeight() - c.lineHeight()) < 1.0);
        QVERIFY(a.lineHeight() > size * 20); // more than the font's size: room for its descent
        for (const QString &text : texts) {
            for (const qreal width : {1740.0, 4700.0}) {
                const QStringList lines = wrapped(a, text, width);
                QVERIFY(lines.size() > 1 || width > 1740);
                QCOMPARE(wrapped(b, text, width), lines);
                QCOMPARE(wrapped(c, text, width), lines);
            }
            QVERIFY(qAbs(a.textWidth(text) - c.textWidth(text)) < 1.0);
        }
    }
}

void tst_PdfExport::largeTitleLinesStandApart()
{
    CatalogueFixture f;
    PrintRun run;
    // 48 Chinese characters in 16 pt are more than the 10000 twips the list title has: two lines.
    const QString title = QString::fromUtf8("红色陶瓷茶杯套装六只装配木质托盘").repeated(3);
    QVERIFY(loadListRun(QStringLiteral("select * from tblItem"), title, &run));
    const qreal dpi = 150;
    const QImage page = renderPreviewPage(run, 1, a4Layout(), dpi);
    const auto px = [dpi](qreal twips) { return qRound(Units::twipsToDevice(twips, dpi)); };

    // The rows with ink between the top of the header and the rule below it: the two lines of
    // the title, with white between them, not one band of overlapping lines.
    QVector<int> bands; // first row of each run of inked rows
    bool previous = false;
    for (int y = px(567 + 200); y < px(567 + 1950); ++y) {
        bool ink = false;
        for (int x = px(567); x < px(567 + 10000) && !ink; ++x)
            ink = qGray(page.pixel(x, y)) < 160;
        if (ink && !previous)
            bands << y;
        previous = ink;
    }
    QCOMPARE(bands.size(), 2);
}

void tst_PdfExport::wrapBreaksAsMeasuringEachLine_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("latin name") << QStringLiteral(
        "Heavy-duty stainless steel kitchen trowel, ash handle, 'Professional' series 2024, "
        "WAVE AVA To Ty fi fl ffi -- 100% (50_50) \"quoted\"");
    QTest::newRow("kerned capitals") << QStringLiteral(
        "AVAVAVAVAVAVAVAV TTTTyyyyTTTT WAWAWAWA LTLTLTLT P.A.T.V.Y. To.Ta.Ty.Yo.Yа.Wa.We.");
    // The same pairs without the Cyrillic letter, so that the kept pair widths carry the whole
    // line; and names as a generated catalogue has them, ending in growing numbers.
    QTest::newRow("kerned capitals, latin only") << QStringLiteral(
        "AVAVAVAV TTTTyyyyTTTT WAWAWAWA LTLTLT P.A.T.V.Y. To.Ta.Ty.Yo.Wa.We. r,y.f'F.L'Av");
    QTest::newRow("catalogue names") << QString::fromUtf8(
        "red steel article 19999 Cup 7 红色陶瓷茶杯 123号 Stainless steel garden trowel "
        "with ash handle 401 ÀÉÎÕÜ àéîõü ½°±×÷");
    QTest::newRow("chinese name") << QString::fromUtf8(
        "红色陶瓷茶杯套装，六只装，配木质托盘与防尘布袋，适合办公室及家庭使用，"
        "耐高温可进洗碗机；颜色：朱红、墨黑、月白；材质：高岭土");
    QTest::newRow("mixed") << QString::fromUtf8(
        "Mixed 中文 and English 名称 WWW iii 1234567890，规格 20x30cm（A4），"
        "重量 1.5kg; colour 红/黑, stuff 不锈钢 steel 304 over several lines");
    QTest::newRow("breaks and spaces") << QString::fromUtf8(
        "  leading blanks and a line\nbreak, then CR LF\r\n中文  两个空格  trailing   \n\nend");
    // Combining accents, letters outside the basic plane and an emoji: each kept whole.
    QTest::newRow("accents and surrogates")
        << QString::fromUtf8("Cafe\u0301 cre\u0300me bru\u0302le\u0301e 😀😀 𠀀𠀁 naïve fac\u0327ade "
                             "Über Straße ÆØÅ œuvre");
}

void tst_PdfExport::wrapBreaksAsMeasuringEachLine()
{
    QFETCH(QString, text);
    QBuffer pdfBytes;
    pdfBytes.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&pdfBytes);
    QImage screen(100, 100, QImage::Format_RGB32);
    screen.setDotsPerMeterX(qRound(Units::dpiToDotsPerMetre(Units::kWindowDpi)));
    screen.setDotsPerMeterY(qRound(Units::dpiToDotsPerMetre(Units::kWindowDpi)));
    QPainter onScreen(&screen), onPdf(&pdf);
    PainterCanvas a(onScreen, Units::kTwipsPerPixel),
        b(onPdf, Units::deviceUnitTwips(pdf.resolution()));
    for (PageCanvas *canvas : {static_cast<PageCanvas *>(&a), static_cast<PageCanvas *>(&b)}) {
        for (const TextStyle &style : wrapStyles()) {
            canvas->setTextStyle(style);
            for (const qreal width : wrapWidths()) {
                const QStringList expected = wrappedCharByChar(*canvas, text, width);
                QStringList got;
                for (const WrappedLine &line : wrapLines(*canvas, text, width)) {
                    got << line.text;
                    // The width a centred line is placed by is the line's own.
                    QCOMPARE(line.width, line.text.isEmpty() ? 0.0 : canvas->textWidth(line.text));
                }
                if (got != expected)
                    QFAIL(qPrintable(
                        QStringLiteral("%1 pt%2, width %3:\n%4\n%5")
                            .arg(style.pointSize)
                            .arg(style.bold ? " bold" : "")
                            .arg(width)
                            .arg(got.join(QLatin1Char('|')), expected.join(QLatin1Char('|')))));
            }
        }
    }
}

void tst_PdfExport::printCopiesGoIntoThePdfAsJpeg()
{
    const QString pdfimages = QStandardPaths::findExecutable(QStringLiteral("pdfimages"));
    if (pdfimages.isEmpty())
        QSKIP("pdfimages (poppler-utils) is needed to read the PDF's pictures");
    CatalogueFixture f;
    f.printCopies = true;
    const qint32 tpl = makeTemplate(f, 2, 2, true);
    f.printCopies = false;
    f.placeItem(tpl, f.addItem(1, QStringLiteral("Thumbnail only"), true, Qt::red));
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("sheet.pdf"));
    QString error;
    QVERIFY2(exportTemplatePdf(tpl, file, &error), qPrintable(error));

    QProcess list;
    list.start(pdfimages, {QStringLiteral("-list"), file});
    QVERIFY(list.waitForFinished(30000));
    // page num type width height color comp bpc enc ...
    QMap<int, QString> encodingByWidth;
    int pictures = 0;
    for (const QByteArray &line : list.readAllStandardOutput().split('\n').mid(2)) {
        const QStringList column =
            QString::fromLatin1(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (column.size() < 9 || column.at(2) != QLatin1String("image"))
            continue;
        ++pictures;
        encodingByWidth.insert(column.at(3).toInt(), column.at(8));
    }
    QCOMPARE(pictures, 3);
    // The print copies at four pixels to the thumbnail's one (its 304 pixels), the item without
    // one at its thumbnail's; all of them compressed as photos are.
    QCOMPARE(encodingByWidth.keys(), (QList<int>{304, 4 * 304}));
    for (const QString &encoding : encodingByWidth)
        QCOMPARE(encoding, QStringLiteral("jpeg"));
}

QTEST_MAIN(tst_PdfExport)
#include "tst_pdfexport.moc"
