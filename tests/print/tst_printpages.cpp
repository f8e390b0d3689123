/*
 * Draws print runs onto a RecordingCanvas, which records each text, line and picture it is given,
 * and checks the recorded positions in twips, the styles and the images against fixed numbers.
 * Runs come either from makeRun, which builds its rows with a recursive SQL query, or from a
 * CatalogueFixture whose categories, items and templates are read back with loadTemplateRun or
 * loadListRun. Pages drawn through draw use the kA4 geometry, so positions read as 567 plus an
 * offset, and on page 1 the body starts 2000 twips lower, at 2567, under the header. Wrapping is
 * checked directly on a canvas. The last tests cover where pictures come from and how long runs
 * read their rows.
 */
#include "RecordingCanvas.h"
#include "core/Catalogue.h"
#include "core/DataFolder.h"
#include "core/NoPicture.h"
#include "core/PictureStore.h"
#include "core/Thumbnail.h"
#include "print/PageFrame.h"
#include "print/PageText.h"
#include "support/CatalogueFixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using Op = RecordingCanvas::Op;

namespace
{

// A4 paper without an unprintable border: the area starts one centimetre in.
const PageGeometry kA4{567, 567, 10772, 15704};

// `n` items named "Item 1".. in order, with ids that have no picture files. `nulls` leaves every
// field but the id and the name empty.
PrintRun makeRun(int style, int n, bool templateMode = true, bool nulls = false)
{
    // Each header field gets a fixed text, so the header tests can find each one by its value.
    PrintRun run;
    run.style = qint16(style);
    run.templateMode = templateMode;
    run.title = QStringLiteral("Spring offer");
    run.content = QStringLiteral("Garden tools");
    run.linkman = QStringLiteral("Mr Lee");
    run.linkphone = QStringLiteral("555-0100");
    // With nulls, every other field comes back as SQL null. Otherwise code, category, price, spec
    // and date get fixed values, and the code is 'C' followed by the item number.
    const QString fields =
        nulls ? QStringLiteral("null as item_code, null as item_catid, null as item_price, null as "
                               "item_spec, null as item_createdate")
              : QStringLiteral("'C' || i as item_code, 7 as item_catid, '9.50' as item_price, "
                               "'steel' as item_spec, '2026-03-14' as item_createdate");
    // The recursive query counts from 1 to 500 and keeps the numbers up to the bound n, so a run
    // holds at most 500 rows. Ids start at 100001 and names at 'Item 1', in ascending order.
    run.rows = OpenQuery(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 "
                                        "from n where i < 500) select i + 100000 as item_id, "
                                        "'Item ' || i as item_name, ") +
                             fields + QStringLiteral(" from n where i <= ?"),
                         {n});
    // Category 7 is the item_catid of every non-null row, so the list and detail styles print
    // 'Tools' for it.
    run.categoryNames.insert(7, QStringLiteral("Tools"));
    return run;
}

// Draws one page, numbered from 1 as the tests use it, into a fresh canvas with the fixed A4
// geometry and returns the recording.
RecordingCanvas draw(const PrintRun &run, int page, PrintTarget target = PrintTarget::Paper)
{
    RecordingCanvas canvas;
    drawPage(canvas, run, page, kA4, target);
    return canvas;
}

// The numbers of the items whose names a page shows, in drawing order.
QVector<int> itemsShown(const RecordingCanvas &canvas)
{
    // The pattern is anchored at both ends, so only whole names such as 'Item 12' count; codes
    // like 'C12', captions and joined names such as 'Red cup' do not. It is static so it is built
    // only once.
    static const QRegularExpression name(QStringLiteral("^Item (\\d+)$"));
    QVector<int> shown;
    for (const Op &op : canvas.of(Op::Text)) {
        const auto m = name.match(op.text);
        if (m.hasMatch())
            shown.append(m.captured(1).toInt());
    }
    return shown;
}

// Joins the wrapped lines with bars so a whole wrapping can be compared with one string. An empty
// line shows as nothing between two bars, as in 'ab||cd'.
QString lines(const QVector<WrappedLine> &wrapped)
{
    QStringList out;
    for (const WrappedLine &l : wrapped)
        out << l.text;
    return out.join(QLatin1Char('|'));
}

} // namespace

// Qt Test runs the private slots as test functions in declaration order. Each slot ending in _data
// fills the table of rows that its namesake reads with QFETCH, and the namesake runs once per row.
class tst_PrintPages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pagesAndTheirItems_data();
    void pagesAndTheirItems();
    void geometry_data();
    void geometry();
    void previewMarksAndPageNumberOnlyInPreview();
    void headers();
    void smallPictureGrid();
    void bigPictureGridAndItsInheritedTextStyle();
    void captionedList();
    void detailSheet();
    void nullFieldsPrintEmpty();
    void wrapping_data();
    void wrapping();
    void centredLines();
    void lineBreaksInFields();
    void linesStepByTheFontsHeight_data();
    void linesStepByTheFontsHeight();
    void picturesFromTheStore();
    void paperDrawsPrintCopiesInTheThumbnailsBox_data();
    void paperDrawsPrintCopiesInTheThumbnailsBox();
    void templateAndListRuns();
    void longRunsReadTheirRowsInBlocks();
};

// The rows show each style's pagination. The small grid holds 42 items on page 1 and 48 on later
// pages (42 + 48 = 90, so the 91st opens page 3). The big grid holds 4 then 6, the captioned list
// 7 then 8, and the detail sheet 2 per page.
void tst_PrintPages::pagesAndTheirItems_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("first"); // 0: the page shows no item
    QTest::addColumn<int>("last");

    QTest::newRow("small, 42 fill page 1") << 1 << 42 << 1 << 1 << 1 << 42;
    QTest::newRow("small, 43: page 2 holds one") << 1 << 43 << 2 << 2 << 43 << 43;
    QTest::newRow("small, 90 fill page 2") << 1 << 90 << 2 << 2 << 43 << 90;
    QTest::newRow("small, 91 open page 3") << 1 << 91 << 3 << 3 << 91 << 91;
    QTest::newRow("big, 4 fill page 1") << 2 << 4 << 1 << 1 << 1 << 4;
    QTest::newRow("big, 5: page 2 starts at 5") << 2 << 5 << 2 << 2 << 5 << 5;
    QTest::newRow("big, 10 fill page 2") << 2 << 10 << 2 << 2 << 5 << 10;
    QTest::newRow("big, 11 open page 3") << 2 << 11 << 3 << 3 << 11 << 11;
    QTest::newRow("list, 7 fill page 1") << 3 << 7 << 1 << 1 << 1 << 7;
    QTest::newRow("list, 8th opens page 2") << 3 << 15 << 2 << 2 << 8 << 15;
    QTest::newRow("list, 16 open page 3") << 3 << 16 << 3 << 3 << 16 << 16;
    QTest::newRow("detail, 1 item") << 4 << 1 << 1 << 1 << 1 << 1;
    QTest::newRow("detail, 3: page 2 holds one") << 4 << 3 << 2 << 2 << 3 << 3;
    QTest::newRow("detail, 4") << 4 << 4 << 2 << 2 << 3 << 4;
    // With no rows there is still one page to draw, and it holds no names.
    QTest::newRow("no items: one page") << 1 << 0 << 1 << 1 << 0 << 0;
    // 43 small items make two pages, so page 3 lies past the end and shows no item.
    QTest::newRow("page past the end") << 1 << 43 << 2 << 3 << 0 << 0;
    // Style 7 is none of the four layouts: pageCount gives 1 and the page draws no item names.
    QTest::newRow("unknown style: frame only") << 7 << 10 << 1 << 1 << 0 << 0;
}

void tst_PrintPages::pagesAndTheirItems()
{
    QFETCH(int, style);
    QFETCH(int, rows);
    QFETCH(int, pages);
    QFETCH(int, page);
    QFETCH(int, first);
    QFETCH(int, last);
    CatalogueFixture f;
    const PrintRun run = makeRun(style, rows);
    // makeRun's query stops at 500, so this first checks that the run really holds the requested
    // number of rows.
    QCOMPARE(run.rows.recordCount(), rows);
    QCOMPARE(pageCount(run), pages);

    // itemsShown keeps drawing order, so the comparison also checks that names come out in item
    // order.
    const QVector<int> shown = itemsShown(draw(run, page));
    QVector<int> expected;
    // The first > 0 test keeps expected empty for rows whose first is 0, whatever last says.
    for (int i = first; first > 0 && i <= last; ++i)
        expected.append(i);
    QCOMPARE(shown, expected);
}

// Without margins the area is the page less 567 twips on each side: 11906 - 1134 = 10772 wide and
// 16838 - 1134 = 15704 high. Printer margins of 360 twips take 720 from each size, giving 10052
// and 14984. On paper the area keeps its 567 offset, while the preview adds the margin to it,
// giving 927. In the uneven row the 12.7 mm top is 720 twips: the height loses all of it, the top
// moves in by 360, and the left stays at 567.
void tst_PrintPages::geometry_data()
{
    QTest::addColumn<QMarginsF>("margins"); // millimetres
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QVector<int>>("expected"); // lngLM, lngTM, lngSW, lngSH

    // A4 is 11906 x 16838 twips (rounded); 6.35 mm is 360 twips.
    QTest::newRow("PDF paper") << QMarginsF() << false << QVector<int>{567, 567, 10772, 15704};
    QTest::newRow("PDF preview") << QMarginsF() << true << QVector<int>{567, 567, 10772, 15704};
    QTest::newRow("printer paper")
        << QMarginsF(6.35, 6.35, 6.35, 6.35) << false << QVector<int>{567, 567, 10052, 14984};
    QTest::newRow("printer preview")
        << QMarginsF(6.35, 6.35, 6.35, 6.35) << true << QVector<int>{927, 927, 10052, 14984};
    // Unequal borders: the preview moves the area in by half of both together.
    QTest::newRow("uneven preview")
        << QMarginsF(0, 12.7, 0, 0) << true << QVector<int>{567, 927, 10772, 14984};
}

void tst_PrintPages::geometry()
{
    QFETCH(QMarginsF, margins);
    QFETCH(bool, preview);
    QFETCH(QVector<int>, expected);
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, margins,
                             QPageLayout::Millimeter);
    // Only the origin depends on the target here. Paper and preview give the same size for the
    // same margins.
    const PageGeometry g =
        pageGeometry(layout, preview ? PrintTarget::Preview : PrintTarget::Paper);
    // The four fields are compared as one vector, so a failure prints all of them together.
    QCOMPARE((QVector<int>{g.lngLM, g.lngTM, g.lngSW, g.lngSH}), expected);
}

void tst_PrintPages::previewMarksAndPageNumberOnlyInPreview()
{
    CatalogueFixture f;
    const PrintRun run = makeRun(1, 50);
    const RecordingCanvas paper = draw(run, 2, PrintTarget::Paper);
    // The test reads an empty text from text() as 'not drawn', so paper prints no page number.
    QCOMPARE(paper.text(QStringLiteral("No.2")).text, QString());
    for (const Op &line : paper.of(Op::Line))
        QVERIFY(line.colour != PageColours::kMarks);

    const RecordingCanvas preview = draw(run, 2, PrintTarget::Preview);
    const Op number = preview.text(QStringLiteral("No.2"));
    // The preview's page number sits 1000 twips left of the area's right edge and 100 below its
    // bottom: x = 567 + 10772 - 1000 = 10339.
    QCOMPARE(number.at, QPointF(567 + 10772 - 1000, 567 + 15704 + 100));
    QCOMPARE(number.style, frameTextStyle());
    // Only lines in the marks colour are collected, so rules drawn in other colours do not get
    // into the list.
    QVector<QPair<QPointF, QPointF>> marks;
    for (const Op &line : preview.of(Op::Line)) {
        if (line.colour == PageColours::kMarks) {
            QCOMPARE(line.line, LineStyle::Dotted);
            marks.append({line.at, line.to});
        }
    }
    const qreal l = 567, t = 567, r = 567 + 10772, b = 567 + 15704;
    // There are eight marks, two at each corner, each reaching 360 twips outward from the corner
    // along one edge. They are listed top-left, top-right, bottom-left, bottom-right, and the
    // comparison also checks that drawing order.
    const QVector<QPair<QPointF, QPointF>> expected = {
        {{l - 360, t}, {l, t}}, {{l, t - 360}, {l, t}}, {{r, t}, {r + 360, t}},
        {{r, t - 360}, {r, t}}, {{l - 360, b}, {l, b}}, {{l, b}, {l, b + 360}},
        {{r, b}, {r + 360, b}}, {{r, b}, {r, b + 360}},
    };
    QCOMPARE(marks, expected);
    // The layout itself is the same on both.
    QCOMPARE(preview.of(Op::Picture).size(), paper.of(Op::Picture).size());
}

void tst_PrintPages::headers()
{
    CatalogueFixture f;
    // A list printed without a template: its title alone, centred on 10000 twips, 16 pt bold.
    const RecordingCanvas list = draw(makeRun(1, 3, false), 1);
    const Op title = list.text(QStringLiteral("Spring offer"));
    // 'Spring offer' is 12 characters of 100 twips, 1200 wide, so it starts at 567 + (10000 -
    // 1200) / 2 = 4967 and 400 below the top.
    QCOMPARE(title.at, QPointF(567 + (10000 - 1200) / 2, 567 + 400));
    QCOMPARE(title.style.pointSize, 16);
    QVERIFY(title.style.bold);
    QCOMPARE(title.style.colour, PageColours::kHeader);
    // A list without a template draws no captions and no content.
    QCOMPARE(list.text(QStringLiteral("Print Title:  ")).text, QString());
    QCOMPARE(list.text(QStringLiteral("Garden tools")).text, QString());

    // A template: four captions with their values, only the title line bold.
    const RecordingCanvas tpl = draw(makeRun(1, 3, true), 1);
    const struct {
        const char *caption;
        const char *value;
        int y;
        bool bold;
    } expected[] = {
        {"Print Title:  ", "Spring offer", 100, true},
        {"Print Content:  ", "Garden tools", 400, false},
        {"Contact Man:  ", "Mr Lee", 1350, false},
        {"Contact Phone:  ", "555-0100", 1650, false},
    };
    // Captions sit at the area's left edge and values sit 1500 twips further right on the same
    // line. Every caption is bold, but among the values only the title is.
    for (const auto &e : expected) {
        const Op caption = tpl.text(QString::fromLatin1(e.caption));
        QCOMPARE(caption.at, QPointF(567, 567 + e.y));
        QVERIFY(caption.style.bold);
        const Op value = tpl.text(QString::fromLatin1(e.value));
        QCOMPARE(value.at, QPointF(567 + 1500, 567 + e.y));
        QCOMPARE(value.style.bold, e.bold);
        QCOMPARE(value.style.pointSize, 10);
        QCOMPARE(value.style.colour, PageColours::kHeader);
    }
    // Page 2 has no header.
    QCOMPARE(draw(makeRun(1, 50, true), 2).text(QStringLiteral("Print Title:  ")).text, QString());
}

void tst_PrintPages::smallPictureGrid()
{
    CatalogueFixture f;
    const PrintRun run = makeRun(1, 90);
    // Page 1 starts its grid 2000 twips down, under the header. Page 2 starts at the area's top.
    const QColor rules = PageColours::kRules;
    const struct {
        int page;
        qreal top;
    } pages[] = {{1, 567 + 2000}, {2, 567}};
    for (const auto &p : pages) {
        const RecordingCanvas c = draw(run, p.page);
        const QVector<Op> lineOps = c.of(Op::Line);
        // The grid draws just two rules, one along its top and one at the page foot 14742 twips
        // down, both 10434 wide.
        QCOMPARE(lineOps.size(), 2);
        QCOMPARE(lineOps[0].at, QPointF(567, p.top));
        QCOMPARE(lineOps[0].to, QPointF(567 + 10434, p.top));
        QCOMPARE(lineOps[1].at, QPointF(567, 567 + 14742));
        QCOMPARE(lineOps[1].to, QPointF(567 + 10434, 567 + 14742));
        QCOMPARE(lineOps[0].colour, rules);
        QCOMPARE(lineOps[0].line, LineStyle::Solid);

        const QVector<Op> pictures = c.of(Op::Picture);
        // Six columns of 1740-twip cells in seven rows under the header, or eight on a full page,
        // give 42 and 48 pictures.
        QCOMPARE(pictures.size(), p.page == 1 ? 42 : 48);
        // Each 64-pixel picture sits 390 twips in from its cell's left and 450 down from its top.
        QCOMPARE(pictures.first().at, QPointF(567 + 390, p.top + 450));
        QCOMPARE(pictures.first().picture.size(), QSize(64, 64));
        // Last cell: column 6, row 7 on page 1 and 8 later.
        const int lastRow = p.page == 1 ? 7 : 8;
        QCOMPARE(pictures.last().at,
                 QPointF(567 + 5 * 1740 + 390, p.top + (lastRow - 1) * 1740 + 450));

        const int first = p.page == 1 ? 1 : 43;
        const int last = p.page == 1 ? 42 : 90;
        const Op firstName = c.text(QStringLiteral("Item %1").arg(first));
        // Names are centred in their cell by their recorded width. 'Item 1' is 6 characters, 600
        // twips, so it starts (1740 - 600) / 2 = 570 in and 1420 below the cell top.
        const qreal firstWidth = firstName.text.size() * RecordingCanvas::kCharWidth;
        QCOMPARE(firstName.at, QPointF(567 + (1740 - firstWidth) / 2, p.top + 1420));
        QCOMPARE(firstName.style, frameTextStyle());
        const Op lastName = c.text(QStringLiteral("Item %1").arg(last));
        // 'Item 42' and 'Item 90' both have 7 characters, hence the width of 700.
        QCOMPARE(lastName.at,
                 QPointF(567 + 5 * 1740 + (1740 - 700) / 2.0, p.top + (lastRow - 1) * 1740 + 1420));
    }
}

void tst_PrintPages::bigPictureGridAndItsInheritedTextStyle()
{
    CatalogueFixture f;
    const PrintRun run = makeRun(2, 10);
    // Both targets are checked, because the page-1 name style must come out the same on paper and
    // in the preview.
    for (const PrintTarget target : {PrintTarget::Paper, PrintTarget::Preview}) {
        const RecordingCanvas one = draw(run, 1, target);
        const QVector<Op> pictures = one.of(Op::Picture);
        // Cells are 4850 twips apart in two columns. Two rows fit under the header on page 1 and
        // three on later pages, so pages hold 4 and 6 pictures of 304 pixels. Each picture sits
        // 500 in and 150 down in its cell.
        QCOMPARE(pictures.size(), 4);
        QCOMPARE(pictures.first().at, QPointF(567 + 500, 2567 + 150));
        QCOMPARE(pictures.first().picture.size(), QSize(304, 304));
        QCOMPARE(pictures.last().at, QPointF(567 + 4850 + 500, 2567 + 4850 + 150));
        const Op first = one.text(QStringLiteral("Item 1"));
        // Names are centred across 5300 twips from the cell's left and sit 4700 below its top:
        // (5300 - 600) / 2 = 2350 for 'Item 1'.
        QCOMPARE(first.at, QPointF(567 + (5300 - 600) / 2, 2567 + 4700));
        QCOMPARE(one.text(QStringLiteral("Item 4")).at,
                 QPointF(567 + 4850 + (5300 - 600) / 2, 2567 + 4850 + 4700));
        // Page 1: the names keep the style the template header leaves.
        TextStyle header = frameTextStyle();
        header.colour = PageColours::kHeader;
        // The whole TextStyle is compared, so size, weight and colour must all match the frame
        // style with the header's colour.
        QCOMPARE(first.style, header);

        const RecordingCanvas two = draw(run, 2, target);
        // Page 2 takes items 5 to 10. 'Item 10' has 7 characters, so it is centred by (5300 - 700)
        // / 2 = 2300.
        QCOMPARE(two.of(Op::Picture).size(), 6);
        QCOMPARE(two.of(Op::Picture).first().at, QPointF(567 + 500, 567 + 150));
        QCOMPARE(two.of(Op::Picture).last().at, QPointF(567 + 4850 + 500, 567 + 2 * 4850 + 150));
        QCOMPARE(two.text(QStringLiteral("Item 10")).at,
                 QPointF(567 + 4850 + (5300 - 700) / 2.0, 567 + 2 * 4850 + 4700));
        // Later pages: the page frame's style, on paper as in the preview.
        QCOMPARE(two.text(QStringLiteral("Item 5")).style, frameTextStyle());
    }
    // Under a list header the page-1 names are in its 16 pt bold.
    const RecordingCanvas list = draw(makeRun(2, 4, false), 1);
    QCOMPARE(list.text(QStringLiteral("Item 1")).style.pointSize, 16);
    QVERIFY(list.text(QStringLiteral("Item 1")).style.bold);
}

void tst_PrintPages::captionedList()
{
    CatalogueFixture f;
    const PrintRun run = makeRun(3, 15);
    // Page 1 holds items 1 to 7 starting at 2567, and page 2 holds items 8 to 15 starting at the
    // area's top.
    const struct {
        int page;
        qreal top;
        int first;
        int last;
    } pages[] = {{1, 2567, 1, 7}, {2, 567, 8, 15}};
    for (const auto &p : pages) {
        const RecordingCanvas c = draw(run, p.page);
        const QVector<Op> lineOps = c.of(Op::Line);
        const int rows = p.last - p.first + 1;
        // Each row draws one rule, and the foot rule is drawn first, before all of them.
        QCOMPARE(lineOps.size(), 1 + rows);
        QCOMPARE(lineOps[0].at, QPointF(567, 567 + 14742)); // foot of the page
        // Row tops step by 1830 twips, so on page 1 the seventh row starts at 2567 + 6 * 1830 =
        // 13547.
        const qreal lastTop = p.top + 1830 * (rows - 1);
        QCOMPARE(lineOps[1].at, QPointF(567, p.top));
        QCOMPARE(lineOps.last().to, QPointF(567 + 10434, lastTop));

        const QVector<Op> pictures = c.of(Op::Picture);
        // Each row's 64-pixel picture sits 390 twips in and 390 down.
        QCOMPARE(pictures.first().at, QPointF(567 + 390, p.top + 390));
        QCOMPARE(pictures.last().at, QPointF(567 + 390, lastTop + 390));
        QCOMPARE(pictures.last().picture.size(), QSize(64, 64));

        const Op name = c.text(QStringLiteral("Item %1").arg(p.first));
        // Values share the column at 3630 and stand on their captions' lines: the name at 150 and
        // the code at 410.
        QCOMPARE(name.at, QPointF(567 + 3630, p.top + 150));
        QCOMPARE(name.style.colour, PageColours::kValues);
        const Op code = c.text(QStringLiteral("C%1").arg(p.last));
        QCOMPARE(code.at, QPointF(567 + 3630, lastTop + 410));
    }
    const RecordingCanvas c = draw(run, 2);
    // Captions stack 260 twips apart from 150, at x 2130. That puts Price at 670 and Cat. at 1450,
    // the lines where '9.50' and 'Tools' are checked below.
    const QStringList captions = {"Name:", "No.:", "Price:", "Unit:", "Weight:", "Cat.:"};
    for (int i = 0; i < captions.size(); ++i) {
        const Op caption = c.text(captions[i]);
        QCOMPARE(caption.at, QPointF(567 + 2130, 567 + 150 + 260 * i));
        QCOMPARE(caption.style.colour, PageColours::kHeader);
        QVERIFY(!caption.style.bold);
    }
    QCOMPARE(c.text(QStringLiteral("Tools")).at, QPointF(567 + 3630, 567 + 1450));
    QCOMPARE(c.text(QStringLiteral("9.50")).at, QPointF(567 + 3630, 567 + 670));
}

void tst_PrintPages::detailSheet()
{
    CatalogueFixture f;
    PrintRun run = makeRun(4, 4);
    for (const int page : {1, 2}) {
        const qreal top = page == 1 ? 2567 : 567;
        const RecordingCanvas c = draw(run, page);
        const QVector<Op> lineOps = c.of(Op::Line);
        // Each of a page's two items draws seven rules, all horizontal and all in the rules
        // colour. The second item's block starts 6590 twips below the first.
        QCOMPARE(lineOps.size(), 14);
        for (const Op &line : lineOps) {
            QCOMPARE(line.colour, PageColours::kRules);
            QCOMPARE(line.at.y(), line.to.y());
        }
        // The first rule spans the block 45 twips below its top, and the second lies at 6160. The
        // third rule and the last one start in the right-hand column at 4905.
        QCOMPARE(lineOps[0].at, QPointF(567 + 150, top + 45));
        QCOMPARE(lineOps[0].to, QPointF(567 + 10310, top + 45));
        QCOMPARE(lineOps[1].at, QPointF(567 + 150, top + 6160));
        QCOMPARE(lineOps[2].at, QPointF(567 + 4905, top + 1150));
        QCOMPARE(lineOps[13].at, QPointF(567 + 4905, top + 6590 + 5170));

        const QVector<Op> pictures = c.of(Op::Picture);
        QCOMPARE(pictures.size(), 2);
        // Pictures are 304 pixels, placed 160 in and 810 down in each item's block.
        QCOMPARE(pictures[0].at, QPointF(567 + 160, top + 810));
        QCOMPARE(pictures[1].at, QPointF(567 + 160, top + 6590 + 810));
        QCOMPARE(pictures[1].picture.size(), QSize(304, 304));

        const int first = page == 1 ? 1 : 3;
        // Page 2 shows items 3 and 4, so its first code is 'C3'.
        QCOMPARE(c.text(QStringLiteral("C%1").arg(first)).at, QPointF(567 + 1110, top + 100));
        QCOMPARE(c.text(QStringLiteral("Item %1").arg(first)).at, QPointF(567 + 5865, top + 100));
        QCOMPARE(c.text(QStringLiteral("Item %1").arg(first + 1)).at,
                 QPointF(567 + 5865, top + 6590 + 100));
    }
    const RecordingCanvas c = draw(run, 2);
    // Positions are relative to the area's origin on page 2, where the block starts at the area's
    // top. Captions fill the columns at 150 and 4905, and values sit at 1110, 2150, 5455 and 5865.
    // Every one of them uses the frame text style.
    const struct {
        const char *text;
        int x;
        int y;
    } placed[] = {
        {"No.:", 150, 100},          {"Cat.:", 150, 340},   {"Create Date:", 150, 5660},
        {"Modify Date:", 150, 5910}, {"Name:", 4905, 100},  {"Weight:", 4905, 340},
        {"Price:", 4905, 610},       {"Unit:", 4905, 880},  {"Spec.:", 4905, 1230},
        {"Color:", 4905, 2235},      {"Face:", 4905, 3240}, {"Stuff:", 4905, 4245},
        {"Note:", 4905, 5250},       {"Tools", 1110, 340},  {"2026-03-14", 2150, 5660},
        {"9.50", 5865, 610},         {"steel", 5455, 1230},
    };
    for (const auto &p : placed) {
        const Op op = c.text(QString::fromLatin1(p.text));
        // QVERIFY2 names the text that is out of place, which a bare comparison of points would
        // not.
        QVERIFY2(op.at == QPointF(567 + p.x, 567 + p.y), p.text);
        QCOMPARE(op.style, frameTextStyle());
    }

    // A long note wraps at 4700 twips, lines 220 apart from x = 5455, past the rule below it.
    run.rows =
        OpenQuery(QStringLiteral("select 1 as item_id, 'N' as item_name, ? as item_annotate"),
                  {QString(120, QLatin1Char('x'))});
    // The replacement row has only an id, a name and a 120-character note, and it is drawn on page
    // 1, whose body starts at 2567.
    const RecordingCanvas note = draw(run, 1);
    QVector<Op> noteLines;
    for (const Op &op : note.of(Op::Text))
        if (op.text.startsWith(QLatin1Char('x')))
            noteLines.append(op);
    QCOMPARE(noteLines.size(), 3); // 48 + 48 + 24 characters of 100 twips
    // A width of 4700 holds 47 characters, and the 48th passes the width but stays on the line, so
    // each full line has 48.
    QCOMPARE(noteLines[0].text.size(), 48);
    // The third line is two steps of 220 below the note's first line at 5250.
    QCOMPARE(noteLines[2].at, QPointF(567 + 5455, 2567 + 5250 + 440));
}

void tst_PrintPages::nullFieldsPrintEmpty()
{
    CatalogueFixture f;
    // For each style, this gives where the code, price, category and creation date are drawn,
    // relative to page 1's body at (567, 2567). The captioned list prints no creation date, so
    // (-1, -1) marks that entry to be skipped.
    const struct {
        int style;
        QPointF code, price, category, created;
    } cases[] = {
        {3, {3630, 410}, {3630, 670}, {3630, 1450}, {-1, -1}},
        {4, {1110, 100}, {5865, 610}, {1110, 340}, {2150, 5660}},
    };
    for (const auto &c : cases) {
        const RecordingCanvas page = draw(makeRun(c.style, 1, true, true), 1);
        const QPointF origin(567, 2567);
        for (const QPointF &at : {c.code, c.price, c.category, c.created}) {
            if (at.x() < 0)
                continue;
            // Exactly one recorded text must sit at each place, and it must be empty: a null field
            // is still drawn, as an empty string.
            int found = 0;
            for (const Op &op : page.of(Op::Text)) {
                if (op.at == origin + at) {
                    QCOMPARE(op.text, QString());
                    ++found;
                }
            }
            QCOMPARE(found, 1);
        }
        // The name is not null in these rows, so it still prints in full.
        QCOMPARE(page.text(QStringLiteral("Item 1")).text, QStringLiteral("Item 1"));
    }
}

// The canvas measures each character as 100 twips. A line takes characters until one pushes its
// width past the limit, and that character stays on the line. At 250, 'ABC' reaches 300 and the
// line breaks after C. At 300, 'ABC' is exactly 300, so 'D' joins as well. A character wider than
// the limit, or any character at width 0, stands alone.
void tst_PrintPages::wrapping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<QString>("expected"); // lines joined by |

    QTest::newRow("fits") << "ABC" << 300.0 << "ABC";
    QTest::newRow("the passing character stays") << "ABCDE" << 250.0 << "ABC|DE";
    QTest::newRow("exactly full takes one more") << "ABCDE" << 300.0 << "ABCD|E";
    QTest::newRow("over-wide character alone") << "ABC" << 50.0 << "A|B|C";
    QTest::newRow("zero width") << "AB" << 0.0 << "A|B";
    QTest::newRow("empty") << "" << 300.0 << "";
    // Breaks fall at any character, spaces included: 'ab c' is 400, more than 350, so the line
    // ends after the c.
    QTest::newRow("any character, not words") << "ab cd ef" << 350.0 << "ab c|d ef";
    QTest::newRow("a line break ends its line") << "ab\ncd" << 350.0 << "ab|cd";
    QTest::newRow("CR LF is one break") << "ab\r\ncd" << 350.0 << "ab|cd";
    QTest::newRow("CR alone and the separators") << QString::fromUtf8("a\rb\xE2\x80\xA8"
                                                                      "c\xE2\x80\xA9"
                                                                      "d")
                                                 << 350.0 << "a|b|c|d";
    // The breaks themselves never appear in a line, and each break after the first in a row leaves
    // an empty line.
    QTest::newRow("two breaks leave an empty line") << "ab\n\ncd" << 350.0 << "ab||cd";
    QTest::newRow("a break first leaves an empty line") << "\nab" << 350.0 << "|ab";
    QTest::newRow("a break at the end adds none") << "ab\n" << 350.0 << "ab";
    QTest::newRow("wrapped within each line") << "ABCDE\nFG" << 250.0 << "ABC|DE|FG";
    // A surrogate pair, and a letter with its combining accent, each count as one character, so a
    // break never splits them.
    QTest::newRow("surrogate pair kept whole") << QString::fromUtf8("a\xF0\x9F\x98\x80"
                                                                    "b")
                                               << 150.0 << QString::fromUtf8("a\xF0\x9F\x98\x80|b");
    QTest::newRow("a letter and its accent kept whole")
        << QString::fromUtf8("ae\xCC\x81"
                             "b")
        << 150.0 << QString::fromUtf8("ae\xCC\x81|b");
    // Six ideographs at 100 twips each wrap three to a line at 250.
    QTest::newRow("chinese") << QString::fromUtf8("红色茶杯套装") << 250.0
                             << QString::fromUtf8("红色茶|杯套装");
}

void tst_PrintPages::wrapping()
{
    QFETCH(QString, text);
    QFETCH(qreal, width);
    QFETCH(QString, expected);
    RecordingCanvas canvas;
    // wrapLines is given the recording canvas, whose fixed character width the expected rows
    // assume.
    QCOMPARE(lines(wrapLines(canvas, text, width)), expected);

    // Printed 220 twips apart at 10 pt, an empty line keeping its place but printing nothing.
    PrintWrappedLeft(canvas, text, 1000, 2000, width);
    // Empty lines print nothing but keep their index i, so in 'ab||cd' the 'cd' line lands at 2000
    // + 440 = 2440.
    QStringList expectedPrints;
    const QStringList expectedLines = expected.split(QLatin1Char('|'));
    for (int i = 0; i < expectedLines.size(); ++i)
        if (!expectedLines[i].isEmpty())
            expectedPrints << QStringLiteral("%1 at %2").arg(expectedLines[i]).arg(2000 + 220 * i);
    QStringList printed;
    for (const Op &op : canvas.of(Op::Text)) {
        // Every printed line starts at the left x of 1000.
        QCOMPARE(op.at.x(), 1000.0);
        printed << QStringLiteral("%1 at %2").arg(op.text).arg(op.at.y());
    }
    QCOMPARE(printed, expectedPrints);
}

void tst_PrintPages::centredLines()
{
    RecordingCanvas canvas;
    PrintWrappedCentered(canvas, QStringLiteral("ABCDE"), 1000, 2000, 250);
    PrintWrappedCentered(canvas, QStringLiteral("AB"), 1000, 5000, 250);
    const QVector<Op> printed = canvas.of(Op::Text);
    // 'ABCDE' at 250 wraps into 'ABC' and 'DE', and 'AB' is printed alone, making three texts.
    QCOMPARE(printed.size(), 3);
    // A line wider than the band starts left of it by half its excess.
    QCOMPARE(printed[0].at, QPointF(1000 - 25, 2000));
    // 'DE' is 200 wide, so it starts (250 - 200) / 2 = 25 into the band, one step of 220 below.
    QCOMPARE(printed[1].at, QPointF(1000 + 25, 2220));
    QCOMPARE(printed[2].at, QPointF(1000 + 25, 5000));
    QCOMPARE(printed[2].text, QStringLiteral("AB"));
}

void tst_PrintPages::lineBreaksInFields()
{
    CatalogueFixture f;
    // Each call gives one row whose name, note and spec hold line breaks; the spec has a blank
    // line between its two CR LF breaks.
    const auto rows = [](const QString &name) {
        return OpenQuery(
            QStringLiteral("select 1 as item_id, ? as item_name, 'C1' as item_code, "
                           "? as item_annotate, ? as item_spec"),
            {name, QStringLiteral("line one\nline two"), QStringLiteral("steel\r\n\r\nglass")});
    };
    const QString name = QStringLiteral("Red\ncup");

    // The detail sheet: a wrapped field breaks where its text breaks; a single-line value gets a
    // blank in place of the break, so its words stay apart.
    PrintRun detail = makeRun(4, 1);
    detail.rows = rows(name);
    const RecordingCanvas d = draw(detail, 1);
    QCOMPARE(d.text(QStringLiteral("line one")).at, QPointF(567 + 5455, 2567 + 5250));
    QCOMPARE(d.text(QStringLiteral("line two")).at, QPointF(567 + 5455, 2567 + 5250 + 220));
    QCOMPARE(d.text(QStringLiteral("steel")).at, QPointF(567 + 5455, 2567 + 1230));
    // The spec prints as 'steel', an empty line and 'glass', so 'glass' sits two steps of 220
    // below 'steel'.
    QCOMPARE(d.text(QStringLiteral("glass")).at, QPointF(567 + 5455, 2567 + 1230 + 440));
    QCOMPARE(d.text(QStringLiteral("Red cup")).at, QPointF(567 + 5865, 2567 + 100));

    // The captioned list prints its values on one line each.
    PrintRun list = makeRun(3, 1);
    list.rows = rows(name);
    QCOMPARE(draw(list, 1).text(QStringLiteral("Red cup")).at, QPointF(567 + 3630, 2567 + 150));

    // A picture grid's name wraps, so it breaks there: two centred lines.
    PrintRun grid = makeRun(1, 1);
    grid.rows = rows(name);
    const RecordingCanvas g = draw(grid, 1);
    // 'Red' and 'cup' are each 300 wide, so both are centred by (1740 - 300) / 2 = 720, the second
    // one 220 lower.
    QCOMPARE(g.text(QStringLiteral("Red")).at, QPointF(567 + (1740 - 300) / 2, 2567 + 1420));
    QCOMPARE(g.text(QStringLiteral("cup")).at, QPointF(567 + (1740 - 300) / 2, 2567 + 1640));

    // The header: the contact lines are single lines, the content wraps.
    PrintRun header = makeRun(1, 1);
    header.content = QStringLiteral("first\nsecond");
    header.linkman = QStringLiteral("Mr\nLee");
    header.linkphone = QStringLiteral("555\r\n0100");
    const RecordingCanvas h = draw(header, 1);
    // 'second' is the content's second line, one step of 220 under 'first'.
    QCOMPARE(h.text(QStringLiteral("second")).at, QPointF(567 + 1500, 567 + 400 + 220));
    QCOMPARE(h.text(QStringLiteral("Mr Lee")).at, QPointF(567 + 1500, 567 + 1350));
    // The CR LF in the phone becomes a single blank, not two.
    QCOMPARE(h.text(QStringLiteral("555 0100")).at, QPointF(567 + 1500, 567 + 1650));

    // Nothing that reaches a page holds a line break, which the page would drop.
    static const QRegularExpression lineBreak(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]"));
    // Every text drawn on the detail, grid and header pages is scanned, and a failure shows the
    // offending text.
    for (const RecordingCanvas *c : {&d, &g, &h})
        for (const Op &op : c->of(Op::Text))
            QVERIFY2(!op.text.contains(lineBreak), qPrintable(op.text));
}

// A 150-character title wraps the list header at 10000 twips after 101 characters, 10100 wide. Its
// first line therefore starts 50 twips left of the centring band, at x 517. The template title
// starts in the value column at 1500.
void tst_PrintPages::linesStepByTheFontsHeight_data()
{
    QTest::addColumn<bool>("templateMode");
    QTest::addColumn<QPointF>("first");
    QTest::addColumn<qreal>("step");
    // The recording canvas's font is 20 twips a point high: 320 at 16 pt, 200 at 10 pt.
    QTest::newRow("list title, 16 pt: the font's height")
        << false << QPointF(567 + (10000 - 10100) / 2.0, 567 + 400) << 320.0;
    QTest::newRow("template title, 10 pt: 220 twips")
        << true << QPointF(567 + 1500, 567 + 100) << 220.0;
}

void tst_PrintPages::linesStepByTheFontsHeight()
{
    QFETCH(bool, templateMode);
    QFETCH(QPointF, first);
    QFETCH(qreal, step);
    CatalogueFixture f;
    PrintRun run = makeRun(1, 1, templateMode);
    run.title = QString(150, QLatin1Char('x')); // wider than the header's room: two lines
    QVector<Op> lines;
    for (const Op &op : draw(run, 1).of(Op::Text))
        if (op.text.startsWith(QLatin1Char('x')))
            lines.append(op);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0].at, first);
    QCOMPARE(lines[1].at.y() - lines[0].at.y(), step);
}

void tst_PrintPages::picturesFromTheStore()
{
    CatalogueFixture f;
    // There are three items: one with a red picture written by the fixture, one with no files at
    // all, and one whose files hold text that is no image.
    const qint32 cat = f.addCategory(1, QStringLiteral("Cups"));
    const qint32 withPicture = f.addItem(cat, QStringLiteral("Red"), true, Qt::red);
    const qint32 missing = f.addItem(cat, QStringLiteral("None"));
    const qint32 unreadable = f.addItem(cat, QStringLiteral("Broken"));
    // Both the small and the large file are spoiled, so the item cannot be read whichever size a
    // style draws.
    for (const QString &path :
         {PictureStore::smallPath(unreadable), PictureStore::largePath(unreadable)}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture at all");
    }
    const qint32 tpl = f.addTemplate(f.addClient(QStringLiteral("ACME")), 1);
    for (const qint32 item : {withPicture, missing, unreadable})
        f.placeItem(tpl, item);
    PrintRun run;
    // loadTemplateRun fills the run from the template and returns false if it cannot.
    QVERIFY(loadTemplateRun(tpl, &run));
    // The run draws from the folders it was read from, whatever the data folder is by then.
    const QTemporaryDir elsewhere;
    DataFolder::setPath(elsewhere.path());

    // The reference colour comes from the 64-pixel no-picture image. The 304-pixel case is checked
    // against that same colour at (1, 1).
    const QColor noPicture = NoPicture::image(64).pixelColor(1, 1);
    for (const int style : {1, 2}) {
        run.style = qint16(style);
        const int side = style == 1 ? 64 : 304;
        const QVector<Op> pictures = draw(run, 1).of(Op::Picture);
        QCOMPARE(pictures.size(), 3);
        QCOMPARE(pictures[0].picture.size(), QSize(side, side));
        // The middle pixel of the first picture shows that its real image was read and scaled to
        // the style's side.
        QCOMPARE(pictures[0].picture.pixelColor(side / 2, side / 2), QColor(Qt::red));
        for (const int i : {1, 2}) {
            QCOMPARE(pictures[i].picture.size(), QSize(side, side));
            QCOMPARE(pictures[i].picture.pixelColor(1, 1), noPicture);
        }
    }
    // A run without a picture source prints the no-picture image for every item.
    run.pictures = nullptr;
    // Style 1 again, now with no picture source: every item, the red one included, falls back to
    // the no-picture image.
    run.style = 1;
    for (const Op &picture : draw(run, 1).of(Op::Picture))
        QCOMPARE(picture.picture.pixelColor(1, 1), noPicture);
}

void tst_PrintPages::paperDrawsPrintCopiesInTheThumbnailsBox_data()
{
    // The print copy holds side times scale pixels on each edge: 64 × 2 = 128 for the small styles
    // and 304 × 4 = 1216 for the large ones.
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("side");  // of the thumbnail the style draws
    QTest::addColumn<int>("scale"); // print pixels to a thumbnail pixel
    QTest::newRow("small pictures") << 1 << 64 << 2;
    QTest::newRow("big pictures") << 2 << 304 << 4;
    QTest::newRow("captioned list") << 3 << 64 << 2;
    QTest::newRow("detail sheet") << 4 << 304 << 4;
}

// Red thumbnails, a blue print copy: paper shows the print copy where the thumbnail shows the
// photo, inside the thumbnail's own frame and box; the preview and an item without a print copy
// show the thumbnail.
void tst_PrintPages::paperDrawsPrintCopiesInTheThumbnailsBox()
{
    QFETCH(int, style);
    QFETCH(int, side);
    QFETCH(int, scale);
    CatalogueFixture f;
    const qint32 cat = f.addCategory(1, QStringLiteral("Cups"));
    const qint32 sharp = f.addItem(cat, QStringLiteral("Sharp"), true, Qt::red);
    const qint32 plain = f.addItem(cat, QStringLiteral("Plain"), true, Qt::red);
    // Both thumbnails are plain red, so any blue pixel drawn on paper can only come from the print
    // copy.
    QImage large(304, 304, QImage::Format_RGB32);
    large.fill(Qt::red);
    QImage small(64, 64, QImage::Format_RGB32);
    small.fill(Qt::red);
    QImage photo(1208, 604, QImage::Format_RGB32); // 300 x 150 at (1, 76) in the large one
    photo.fill(Qt::blue);
    // Only 'Sharp' gets a print copy, made from the blue photo. 'Plain' keeps only the fixture's
    // red pictures.
    QVERIFY(PictureStore::writePictures(sharp, {large, small, Thumbnail::printCopy(photo, true)}));
    const qint32 tpl = f.addTemplate(f.addClient(QStringLiteral("ACME")), style);
    f.placeItem(tpl, sharp);
    f.placeItem(tpl, plain);
    PrintRun run;
    QVERIFY(loadTemplateRun(tpl, &run));

    // The same page is drawn for both targets, and the pictures are compared in pairs in drawing
    // order.
    const QVector<Op> screen = draw(run, 1, PrintTarget::Preview).of(Op::Picture);
    const QVector<Op> paper = draw(run, 1, PrintTarget::Paper).of(Op::Picture);
    QCOMPARE(paper.size(), 2);
    QCOMPARE(screen.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(paper[i].at, screen[i].at);
        // On paper the print copy carries a device pixel ratio, so its device-independent size
        // equals the thumbnail's side and it fills the same box.
        QCOMPARE(paper[i].picture.deviceIndependentSize(), QSizeF(side, side));
        QCOMPARE(screen[i].picture.size(), QSize(side, side));
        QCOMPARE(screen[i].picture.pixelColor(side / 2, side / 2), QColor(Qt::red));
    }
    QCOMPARE(paper[1].picture.size(), QSize(side, side)); // no print copy: the thumbnail
    const QImage &drawn = paper[0].picture;
    QCOMPARE(drawn.devicePixelRatio(), qreal(scale));
    QCOMPARE(drawn.size(), QSize(side, side) * scale);
    // The photo's box inside the thumbnail is computed with the full 64 for small thumbnails and
    // an inner side of 302 for the 304-pixel ones. Multiplying by scale then gives the matching
    // print pixels.
    const QRect box = Thumbnail::placement(photo.size(), side == 64 ? 64 : 302);
    const QPoint middle = box.center() * scale;
    QCOMPARE(drawn.pixelColor(middle), QColor(Qt::blue));
    // Around the photo the thumbnail's own pixels, each a square of scale by scale.
    QCOMPARE(drawn.pixelColor(middle.x(), box.top() * scale - 1), QColor(Qt::red));
    QCOMPARE(drawn.pixelColor(middle.x(), (box.bottom() + 1) * scale), QColor(Qt::red));
    QCOMPARE(drawn.pixelColor(middle.x(), box.top() * scale), QColor(Qt::blue));
}

void tst_PrintPages::templateAndListRuns()
{
    CatalogueFixture f;
    const qint32 cat = f.addCategory(1, QStringLiteral("Cups"));
    const qint32 a = f.addItem(cat, QStringLiteral("A"));
    const qint32 b = f.addItem(cat, QStringLiteral("B"));
    const qint32 c = f.addItem(cat, QStringLiteral("C"));
    // The template gets style 3 and title T, and the update then sets the other header texts that
    // the run should pick up.
    const qint32 tpl = f.addTemplate(f.addClient(QStringLiteral("ACME")), 3, QStringLiteral("T"));
    f.exec(QStringLiteral("update tblTemplate set tpl_printcontent='Body', tpl_linkman='Lee', "
                          "tpl_linkphone='123' where tpl_id=?"),
           {tpl});
    // Placed out of id order: the run keeps the order of placement.
    for (const qint32 item : {c, a, b})
        f.placeItem(tpl, item);

    PrintRun run;
    QVERIFY(loadTemplateRun(tpl, &run));
    QCOMPARE(run.style, qint16(3));
    QVERIFY(run.templateMode);
    QCOMPARE((QStringList{run.title, run.content, run.linkman, run.linkphone}),
             (QStringList{"T", "Body", "Lee", "123"}));
    QCOMPARE(run.rows.recordCount(), 3);
    // Row 0 is 'C', the first item placed, not the one with the lowest id.
    QCOMPARE(run.rows.value(0, run.rows.fieldIndex(QStringLiteral("item_name"))).toString(),
             QStringLiteral("C"));
    QCOMPARE(run.categoryNames.value(cat), QStringLiteral("Cups"));
    // The category's name comes from the run, whatever happens to the table afterwards.
    f.exec(QStringLiteral("update tblCategory set cat_name='Renamed' where cat_id=?"), {cat});
    // The test takes a positive x as proof that 'Cups' was still drawn from the run's copy of the
    // name.
    QVERIFY(draw(run, 1).text(QStringLiteral("Cups")).at.x() > 0);

    QString error;
    // An id 100 past the new template names no template, so the load fails and its message names
    // that id.
    QVERIFY(!loadTemplateRun(tpl + 100, &run, &error));
    QCOMPARE(error, QStringLiteral("Template %1 does not exist.").arg(tpl + 100));

    PrintRun list;
    // The list query is passed as finished SQL text, with the category id pasted into the string
    // rather than bound.
    QVERIFY(loadListRun(QStringLiteral("select * from tblItem where item_catid=%1").arg(cat),
                        QStringLiteral("Cups list"), &list));
    // A list run gets style 1, the small grid, is not in template mode, and takes the title it is
    // given.
    QCOMPARE(list.style, qint16(1));
    QVERIFY(!list.templateMode);
    QCOMPARE(list.title, QStringLiteral("Cups list"));
    QCOMPARE(list.rows.recordCount(), 3);
    // A query on a missing table fails the load and fills the error string.
    QVERIFY(!loadListRun(QStringLiteral("select * from noSuchTable"), QString(), &list, &error));
    QVERIFY(!error.isEmpty());
}

void tst_PrintPages::longRunsReadTheirRowsInBlocks()
{
    CatalogueFixture f;
    const qint32 cat = f.addCategory(1, QStringLiteral("Cups"));
    // Three whole blocks plus seven more rows means the run's rows span four blocks, the last one
    // partial.
    QVector<qint32> items = f.addItems(cat, 3 * PagedRows::kBlock + 7, false);
    // Codes and prices derived from each id make every compared row distinct.
    f.exec(QStringLiteral("update tblItem set item_code='K' || item_id, item_price=item_id * 2"));
    const qint32 tpl = f.addTemplate(f.addClient(QStringLiteral("ACME")), 4, QStringLiteral("T"));
    // Placed against the id order, in one statement.
    const QString place = QStringLiteral("insert into tblTemplateImage(tpi_tplid, tpi_itemid) "
                                         "select ?, item_id from tblItem order by item_id desc");
    // Every item is placed in descending id order. Reversing the id list then makes items.at(i)
    // the item at row i.
    f.exec(place, {tpl});
    std::reverse(items.begin(), items.end());

    PrintRun run;
    QVERIFY(loadTemplateRun(tpl, &run));
    // The same rows, read in one statement, serve as the reference.
    const Recordset whole = mMain::OpenItemJoinTemplateImage(tpl);
    QCOMPARE(run.rows.recordCount(), whole.recordCount());
    const QStringList fields{"item_id", "item_code", "item_name", "item_price", "item_catid"};
    // Block after block, and back again, every row holds what the whole statement reads.
    for (const int row : {0, 600, 1500, 1, whole.recordCount() - 1, 513, 512, 511}) {
        for (const QString &field : fields)
            QCOMPARE(run.rows.value(row, run.rows.fieldIndex(field)),
                     whole.value(row, whole.fieldIndex(field)));
    }
    // An item deleted after the run was read prints as an empty row in its place.
    f.exec(QStringLiteral("delete from tblItem where item_id=?"), {items.at(700)});
    // The row keeps its index but its fields read as null, and the next row still holds its own
    // item, so later rows do not shift up.
    QVERIFY(run.rows.value(700, run.rows.fieldIndex(QStringLiteral("item_name"))).isNull());
    QCOMPARE(run.rows.value(701, run.rows.fieldIndex(QStringLiteral("item_id"))).toInt(),
             items.at(701));

    // A block that cannot be read fails the export instead of writing a file with empty rows.
    const qint32 grid = f.addTemplate(0, 1, QStringLiteral("G"));
    f.exec(place, {grid});
    QVERIFY(loadTemplateRun(grid, &run));
    // Dropping the ItemJoinTemplateImage view after loading leaves the run's row blocks
    // unreadable.
    f.exec(QStringLiteral("drop view ItemJoinTemplateImage"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("t.pdf"));
    QString error;
    // The export must fail, say why, and leave no file at the target path.
    QVERIFY(!exportPdf(run, file, &error));
    QVERIFY2(error.contains(QStringLiteral("could not be read")), qPrintable(error));
    QVERIFY(!QFile::exists(file));
}

QTEST_MAIN(tst_PrintPages)
#include "tst_printpages.moc"
