/*
 * Paints the template tree's 16-pixel node pictures and a square preview of a print style's first
 * page, all with QPainter at run time. treeImage picks the root, a group (closed or open) or a
 * template (plain or selected) by index. stylePage looks the style up in PrintStyles and draws an
 * A4 sheet with the shared header. It then draws a grid of pictures or rows of picture and text,
 * sized from the style's first-page item count and columns.
 */
#include "TemplateIcons.h"

#include "core/PrintStyle.h"

#include <QPainter>
#include <QPainterPath>

namespace
{

QPixmap canvas(int w, int h)
{
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    return pm;
}

// A stack of printed sheets: all the templates.
void drawRoot(QPainter &p)
{
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1));
    p.setBrush(QColor(0xe8, 0xe8, 0xe8));
    // Half-pixel coordinates put 1-pixel antialiased lines on pixel centres, so their edges stay
    // sharp.
    p.drawRect(QRectF(4.5, 1.5, 10, 12));
    p.setBrush(QColor(0xff, 0xff, 0xff));
    p.drawRect(QRectF(1.5, 3.5, 10, 12));
    p.setPen(QPen(QColor(0xc0, 0x40, 0x10), 1));
    // Three text lines, at y 6.5, 9.5 and 12.5.
    for (int y = 6; y <= 12; y += 3)
        p.drawLine(QPointF(3.5, y + 0.5), QPointF(9.5, y + 0.5));
}

// A binder: one print style or one client.
void drawGroup(QPainter &p, bool open)
{
    p.setPen(QPen(QColor(0x1d, 0x5a, 0x2a), 1));
    p.setBrush(open ? QColor(0x7c, 0xc8, 0x6e) : QColor(0x3f, 0x9a, 0x4a));
    p.drawRoundedRect(QRectF(2.5, 2.5, 11, 12), 1.5, 1.5);
    p.setBrush(QColor(0xff, 0xff, 0xff));
    p.drawRect(QRectF(5.5, 5.5, 6, 3));
    if (open) {
        p.setPen(QPen(QColor(0xff, 0xff, 0xff), 1));
        p.drawLine(QPointF(5.5, 11.5), QPointF(11.5, 11.5));
    }
}

// One sheet with a picture and lines of text: a template.
void drawTemplate(QPainter &p, bool selected)
{
    p.setPen(QPen(QColor(0x40, 0x40, 0x60), 1));
    p.setBrush(selected ? QColor(0xff, 0xf4, 0xc0) : QColor(0xff, 0xff, 0xff));
    QPainterPath sheet;
    // The sheet's top right corner is cut from (10.5, 1.5) to (13.5, 4.5), like a folded corner.
    sheet.moveTo(2.5, 1.5);
    sheet.lineTo(10.5, 1.5);
    sheet.lineTo(13.5, 4.5);
    sheet.lineTo(13.5, 14.5);
    sheet.lineTo(2.5, 14.5);
    sheet.closeSubpath();
    p.drawPath(sheet);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3b, 0x6e, 0xc4));
    p.drawRect(QRectF(4, 4, 4, 4));
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    p.drawLine(QPointF(4, 10.5), QPointF(12, 10.5));
    p.drawLine(QPointF(4, 12.5), QPointF(11, 12.5));
}

// The page-1 header every style prints: a title and two lines of content.
void drawHeader(QPainter &p, const QRectF &page, qreal unit)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x20, 0x20));
    // The title bar starts a quarter of the page width in and is half the page wide. It sits 2
    // units below the top and is 1.6 units tall.
    p.drawRect(QRectF(page.left() + page.width() * 0.25, page.top() + unit * 2, page.width() * 0.5,
                      unit * 1.6));
    p.setBrush(QColor(0x90, 0x90, 0x90));
    // Two content lines, 5 and 6.6 units down, inset 3 units on each side and 0.6 units tall.
    for (int i = 0; i < 2; ++i)
        p.drawRect(QRectF(page.left() + unit * 3, page.top() + unit * (5 + i * 1.6),
                          page.width() - unit * 6, unit * 0.6));
}

void drawPicture(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(QColor(0x70, 0x70, 0x70), 0.6));
    p.setBrush(QColor(0xdd, 0xe8, 0xf6));
    p.drawRect(r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3b, 0x6e, 0xc4));
    // The ellipse's radii are a quarter of the rectangle's width and height, so it is half the
    // rectangle's size.
    p.drawEllipse(r.center(), r.width() * 0.25, r.height() * 0.25);
}

void drawTextLines(QPainter &p, qreal left, qreal top, qreal width, int count, qreal step)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x90, 0x90, 0x90));
    for (int i = 0; i < count; ++i)
        p.drawRect(QRectF(left, top + i * step, width * (i % 3 == 2 ? 0.6 : 1.0), step * 0.4));
}

// Cells of pictures with a caption line below each.
void drawGrid(QPainter &p, const QRectF &body, int columns, int rows)
{
    // Cells divide the body evenly. The picture side is 72% of the smaller cell dimension and
    // starts 6% down. The caption sits 84% down and is 7% of the cell height plus 0.4 pixels, so
    // it stays visible in small cells.
    const qreal cellW = body.width() / columns;
    const qreal cellH = body.height() / rows;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const QRectF cell(body.left() + c * cellW, body.top() + r * cellH, cellW, cellH);
            const qreal side = qMin(cellW, cellH) * 0.72;
            drawPicture(
                p, QRectF(cell.center().x() - side / 2, cell.top() + cellH * 0.06, side, side));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x90, 0x90, 0x90));
            p.drawRect(QRectF(cell.center().x() - side / 2, cell.top() + cellH * 0.84, side,
                              cellH * 0.07 + 0.4));
        }
    }
}

// Rows of a small picture beside lines of captioned fields.
void drawList(QPainter &p, const QRectF &body, int rows, qreal pictureShare, int lines)
{
    const qreal rowH = body.height() / rows;
    for (int r = 0; r < rows; ++r) {
        const QRectF row(body.left(), body.top() + r * rowH, body.width(), rowH);
        // The picture is limited to 86% of the row height and to the given share of the body
        // width. The text starts 5% of the body width to its right, and its lines share 80% of the
        // row height.
        const qreal side = qMin(rowH * 0.86, body.width() * pictureShare);
        drawPicture(p, QRectF(row.left(), row.top() + rowH * 0.07, side, side));
        drawTextLines(p, row.left() + side + body.width() * 0.05, row.top() + rowH * 0.12,
                      body.width() - side - body.width() * 0.05, lines, rowH * 0.8 / lines);
        // Separators are drawn only between rows, not under the last one.
        if (r + 1 < rows) {
            p.setPen(QPen(QColor(0xb0, 0xb0, 0xb0), 0.5));
            p.drawLine(QPointF(row.left(), row.bottom()), QPointF(row.right(), row.bottom()));
        }
    }
}

} // namespace

namespace TemplateIcons
{

QPixmap treeImage(int index)
{
    QPixmap pm = canvas(16, 16);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Index 1 is the root, 2 a closed group and 3 an open group. Every other index, including 0
    // and negative ones, is a template, drawn selected only for 5.
    switch (index) {
    case 1:
        drawRoot(p);
        break;
    case 2:
    case 3:
        drawGroup(p, index == 3);
        break;
    default:
        drawTemplate(p, index == 5);
        break;
    }
    return pm;
}

QPixmap stylePage(int style, int side)
{
    QPixmap pm(side, side);
    pm.fill(QColor(0xc8, 0xc8, 0xc8));
    const PrintStyleInfo *info = PrintStyles::find(style);
    // An unknown style gives a plain grey square with no page drawn.
    if (!info)
        return pm;
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // An A4 sheet standing in the square, with its shadow.
    const qreal h = side * 0.94;
    // Dividing by 1.414 gives A4 proportions. With side 100, h is 94 and w is about 66.5, so the
    // page sits at about (16.8, 3).
    const qreal w = h / 1.414;
    const QRectF page((side - w) / 2, (side - h) / 2, w, h);
    // The shadow is offset 2 pixels right and down and drawn first, so the page covers all of it
    // except an L-shaped edge.
    p.fillRect(page.translated(2, 2), QColor(0x80, 0x80, 0x80));
    p.fillRect(page, Qt::white);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 0.8));
    p.drawRect(page);

    const qreal unit = w / 40; // the page's margins and header in fortieths of its width
    drawHeader(p, page, unit);
    // The body starts 9 units down, below a header that ends at about 7.2 units. It keeps 3-unit
    // margins at the sides and bottom.
    const QRectF body(page.left() + unit * 3, page.top() + unit * 9, w - unit * 6, h - unit * 12);
    // The first page's items as the layouts place them: a grid of pictures, or one row (a small
    // picture and six captioned fields) or one block (the big picture and every field) each.
    const int rows = info->firstPage / info->columns;
    switch (info->style) {
    case PrintStyle::SmallPictures:
    case PrintStyle::BigPictures:
        drawGrid(p, body, info->columns, rows);
        break;
    case PrintStyle::CaptionedList:
        // A captioned list row gives its picture up to 18% of the body width and 3 text lines. A
        // detail sheet gives 45% and 9 lines.
        drawList(p, body, rows, 0.18, 3);
        break;
    case PrintStyle::DetailSheet:
        drawList(p, body, rows, 0.45, 9);
        break;
    }
    return pm;
}

} // namespace TemplateIcons
