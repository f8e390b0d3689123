#include "PageFrame.h"

#include "PageLayouts.h"
#include "PageText.h"
#include "Units.h"
#include "core/NoPicture.h"
#include "core/PrintStyle.h"
#include "core/Thumbnail.h"

#include <QPageLayout>
#include <QPainter>

#include <cmath>

namespace
{

constexpr qint32 kMargin = 567; // one centimetre
constexpr qreal kMarkLength = 360;

qint32 roundTwips(double value)
{
    // Half to even, as a whole-twip figure has always been rounded here.
    return qint32(std::nearbyint(value));
}

const char *const kFieldNames[ItemRows::FieldCount] = {
    "item_id",         "item_code",     "item_name",       "item_catid",          "item_price",
    "item_UnitAmount", "item_weight",   "item_spec",       "item_color",          "item_outlook",
    "item_stuff",      "item_annotate", "item_createdate", "item_lastmodifydate",
};

void drawPreviewMarks(PageCanvas &dest, const PageGeometry &g, int page)
{
    dest.setLineStyle(LineStyle::Dotted);
    const qreal left = g.lngLM;
    const qreal top = g.lngTM;
    const qreal right = g.lngLM + g.lngSW;
    const qreal bottom = g.lngTM + g.lngSH;
    const QColor &c = PageColours::kMarks;
    // Each corner of the usable area gets two marks pointing away from the page.
    dest.drawLine({left - kMarkLength, top}, {left, top}, c);
    dest.drawLine({left, top - kMarkLength}, {left, top}, c);
    dest.drawLine({right, top}, {right + kMarkLength, top}, c);
    dest.drawLine({right, top - kMarkLength}, {right, top}, c);
    dest.drawLine({left - kMarkLength, bottom}, {left, bottom}, c);
    dest.drawLine({left, bottom}, {left, bottom + kMarkLength}, c);
    dest.drawLine({right, bottom}, {right + kMarkLength, bottom}, c);
    dest.drawLine({right, bottom}, {right, bottom + kMarkLength}, c);

    dest.setTextStyle(frameTextStyle());
    dest.printText(right - 1000, bottom + 100, QStringLiteral("No.") + QString::number(page));
}

} // namespace

PageGeometry pageGeometry(const QPageLayout &layout, PrintTarget target)
{
    // Millimetres, not points: A4 is 210 x 297 mm exactly, while its size in points is rounded.
    const QRectF paper = layout.fullRect(QPageLayout::Millimeter);
    const QRectF printable = layout.paintRect(QPageLayout::Millimeter);
    const double paperWidth = Units::millimetresToTwips(paper.width());
    const double paperHeight = Units::millimetresToTwips(paper.height());
    const double scaleWidth = Units::millimetresToTwips(printable.width());
    const double scaleHeight = Units::millimetresToTwips(printable.height());

    PageGeometry g;
    g.lngTM = kMargin;
    g.lngLM = kMargin;
    g.lngSH = roundTwips(scaleHeight - g.lngTM - kMargin);
    g.lngSW = roundTwips(scaleWidth - g.lngLM - kMargin);
    if (target == PrintTarget::Preview) {
        g.lngTM += roundTwips((paperHeight - scaleHeight) / 2);
        g.lngLM += roundTwips((paperWidth - scaleWidth) / 2);
    }
    return g;
}

TextStyle frameTextStyle()
{
    TextStyle style;
    style.family = QStringLiteral("Arial");
    style.pointSize = 10;
    style.bold = false;
    style.colour = PageColours::kFrameText;
    return style;
}

PageRows pageRows(int style, int page)
{
    const PrintStyleInfo *c = PrintStyles::find(style);
    if (page < 1 || !c)
        return {0, 0};
    if (page == 1)
        return {0, c->firstPage};
    return {c->firstPage + c->laterPages * (page - 2), c->laterPages};
}

int pageCount(const PrintRun &run)
{
    const PrintStyleInfo *c = PrintStyles::find(run.style);
    const int r = run.rows.recordCount();
    // A style that does not exist still has its one page: the frame without items.
    if (!c || r <= c->firstPage)
        return 1;
    const int rest = r - c->firstPage;
    return rest / c->laterPages + 1 + (rest % c->laterPages > 0 ? 1 : 0);
}

ItemRows::ItemRows(const PrintRun &run) : m_run(run)
{
    for (int f = 0; f < FieldCount; ++f)
        m_columns[f] = run.rows.fieldIndex(QString::fromLatin1(kFieldNames[f]));
}

QString ItemRows::text(int row, Field field) const
{
    return m_run.rows.value(row, m_columns[field]).toString();
}

qint32 ItemRows::itemId(int row) const
{
    return m_run.rows.value(row, m_columns[Id]).toInt();
}

QString ItemRows::categoryName(int row) const
{
    const QVariant catId = m_run.rows.value(row, m_columns[CatId]);
    if (catId.isNull())
        return {};
    return m_run.categoryNames.value(catId.toInt());
}

namespace
{
// Pixels of the print copy to a thumbnail's pixel at most: about 384 dots an inch for the big
// boxes, where a photo is looked at; about 192 for the small ones, where more would only make
// a many-page PDF too heavy to mail (a style of small pictures holds 48 a page).
constexpr int kLargePrintScale = 4;
constexpr int kSmallPrintScale = 2;
} // namespace

QImage withPrintCopy(const QImage &thumbnail, const PrintCopy &copy, int nominal, int maxScale)
{
    // Where the thumbnail drew the photo: found from the size the print copy is stored at, which
    // is the size the thumbnail was drawn from.
    const QRect box = Thumbnail::placement(copy.stored, nominal);
    if (copy.image.isNull() || box.isEmpty() || !thumbnail.rect().contains(box))
        return thumbnail;
    const int scale =
        qMin(maxScale, qMin(copy.image.width() / box.width(), copy.image.height() / box.height()));
    if (scale < 2)
        return thumbnail;
    // The frame and background as the thumbnail has them, each pixel a square of pixels.
    QImage sharp =
        thumbnail.convertToFormat(QImage::Format_RGB32)
            .scaled(thumbnail.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QRect target(box.topLeft() * scale, box.size() * scale);
    QPainter painter(&sharp);
    painter.drawImage(
        target.topLeft(),
        copy.image.size() == target.size()
            ? copy.image
            : copy.image.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    painter.end();
    sharp.setDevicePixelRatio(scale);
    return sharp;
}

QImage itemPicture(const PageCanvas &dest, const PrintRun &run, qint32 itemId, bool large)
{
    const QImage picture = run.pictures ? run.pictures(itemId, large) : QImage();
    if (picture.isNull())
        return NoPicture::image(large ? NoPicture::kLargeSide : NoPicture::kSmallSide);
    if (!dest.printCopies() || !run.printCopies)
        return picture;
    const int nominal = large ? Thumbnail::kLargeNominal : Thumbnail::kSmallNominal;
    const int scale = large ? kLargePrintScale : kSmallPrintScale;
    const int side = scale * nominal;
    return withPrintCopy(picture, run.printCopies(itemId, QSize(side, side)), nominal, scale);
}

void drawPage(PageCanvas &dest, const PrintRun &run, int page, const PageGeometry &g,
              PrintTarget target)
{
    dest.setPrintCopies(target == PrintTarget::Paper);
    if (target == PrintTarget::Preview)
        drawPreviewMarks(dest, g, page);
    switch (PrintStyle(run.style)) {
    case PrintStyle::SmallPictures:
        mSmallPrintData(dest, run, page, g);
        break;
    case PrintStyle::BigPictures:
        mBigPrintDate(dest, run, page, g);
        break;
    case PrintStyle::CaptionedList:
        mOftenPrintData(dest, run, page, g);
        break;
    case PrintStyle::DetailSheet:
        mDetailPrintDate(dest, run, page, g);
        break;
    }
}

TextStyle mPrintTitle(PageCanvas &dest, const PrintRun &run, qint32 lngLM, qint32 lngTM)
{
    TextStyle style;
    style.family = QStringLiteral("Arial");
    style.colour = PageColours::kHeader;
    style.bold = true;

    if (!run.templateMode) {
        // A list printed without a template has its title alone, large and centred.
        style.pointSize = 16;
        dest.setTextStyle(style);
        PrintWrappedCentered(dest, run.title, lngLM, lngTM + 400, 10000);
        return dest.textStyle();
    }

    style.pointSize = 10;
    dest.setTextStyle(style);
    dest.printText(lngLM, lngTM + 100, QStringLiteral("Print Title:  "));
    dest.printText(lngLM, lngTM + 400, QStringLiteral("Print Content:  "));
    dest.printText(lngLM, lngTM + 1350, QStringLiteral("Contact Man:  "));
    dest.printText(lngLM, lngTM + 1650, QStringLiteral("Contact Phone:  "));
    PrintWrappedLeft(dest, run.title, lngLM + 1500, lngTM + 100, 8800);

    style.bold = false;
    dest.setTextStyle(style);
    PrintWrappedLeft(dest, run.content, lngLM + 1500, lngTM + 400, 8800);
    dest.printText(lngLM + 1500, lngTM + 1350, oneLine(run.linkman));
    dest.printText(lngLM + 1500, lngTM + 1650, oneLine(run.linkphone));
    return dest.textStyle();
}

LayoutStart beginLayout(PageCanvas &dest, const PrintRun &run, int iPage, const PageGeometry &g)
{
    LayoutStart start;
    if (iPage == 1) {
        start.inherited = mPrintTitle(dest, run, g.lngLM, g.lngTM);
        start.top = g.lngTM + 2000;
    } else {
        start.inherited = frameTextStyle();
        start.top = g.lngTM;
    }
    dest.setTextStyle(start.inherited);
    return start;
}
