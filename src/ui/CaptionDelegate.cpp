/*
 * Lays out and draws an icon-list entry: the icon centred at the top of its cell, then the caption
 * below it in the lines that captionLines breaks it into. linesOf chooses the line limit,
 * kShownLines for most entries and none for the selected current entry (showsWhole). textArea
 * turns a line count into the rectangle under the icon. paint and captionRect both go through
 * linesOf and textArea, so the area reported for a caption is exactly the area drawn. sizeHint
 * reserves only two lines, so a whole caption reaches past its own cell.
 */
#include "CaptionDelegate.h"

#include <QFontMetrics>
#include <QListView>
#include <QPainter>
#include <QTextLayout>

namespace
{

constexpr int kMargin = 2;

} // namespace

CaptionDelegate::CaptionDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QStringList CaptionDelegate::captionLines(const QString &text, const QFont &font, int width,
                                          int maxLines)
{
    // One layout of the whole caption finds every break: between words where it can, anywhere
    // where a word is wider than the line.
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setCacheEnabled(false);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // One line short of the limit, for example the second line when maxLines is 2, this line
        // takes all the text from its break on, elided to the width only if it overflows; maxLines
        // 0 never gets here.
        if (maxLines > 0 && lines.size() == maxLines - 1) {
            // The last line shown takes the rest, shortened only if it does not fit.
            const QString rest = text.mid(line.textStart()).trimmed();
            lines << QFontMetrics(font).elidedText(rest, Qt::ElideRight, width);
            break;
        }
        const QString part = text.mid(line.textStart(), line.textLength()).trimmed();
        // Trimming drops the space left at a word break; a line that is only spaces is not added.
        if (!part.isEmpty())
            lines << part;
    }
    layout.endLayout();
    return lines;
}

bool CaptionDelegate::showsWhole(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *view = qobject_cast<const QAbstractItemView *>(parent());
    // The parent must be an item view whose current index is this entry; any other selected entry
    // keeps the two-line limit.
    return (option.state & QStyle::State_Selected) && view && view->currentIndex() == index;
}

QStringList CaptionDelegate::linesOf(const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    return captionLines(option.text, option.font, option.rect.width() - 2 * kMargin,
                        showsWhole(option, index) ? 0 : kShownLines);
}

QRect CaptionDelegate::textArea(const QStyleOptionViewItem &option, int lineCount)
{
    // Below the top margin, the icon, one pixel and a second margin: with a 64-pixel icon, cell y
    // + 69.
    const int top = option.rect.y() + kMargin + option.decorationSize.height() + 1 + kMargin;
    return QRect(option.rect.x() + kMargin, top, option.rect.width() - 2 * kMargin,
                 option.fontMetrics.height() * lineCount);
}

QRect CaptionDelegate::captionRect(const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    // Fills text, font and decoration size for this entry, so the line count is taken from its own
    // caption.
    initStyleOption(&opt, index);
    return textArea(opt, int(linesOf(opt, index).size()));
}

void CaptionDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QRect cell = opt.rect;
    const bool selected = opt.state & QStyle::State_Selected;

    const QSize iconSize = opt.decorationSize;
    const QRect iconRect(cell.x() + (cell.width() - iconSize.width()) / 2, cell.y() + kMargin,
                         iconSize.width(), iconSize.height());
    opt.icon.paint(painter, iconRect, Qt::AlignCenter, selected ? QIcon::Selected : QIcon::Normal);

    const QStringList lines = linesOf(opt, index);
    const QRect textRect = textArea(opt, int(lines.size()));
    const int lineHeight = opt.fontMetrics.height();
    painter->save();
    if (selected) {
        // The current entry's whole name is drawn over whatever lies below it.
        painter->fillRect(textRect.adjusted(-1, 0, 1, 1), opt.palette.brush(QPalette::Highlight));
        painter->setPen(opt.palette.color(QPalette::HighlightedText));
    } else {
        painter->setPen(opt.palette.color(QPalette::Text));
    }
    painter->setFont(opt.font);
    for (int i = 0; i < lines.size(); ++i)
        painter->drawText(
            QRect(textRect.x(), textRect.y() + i * lineHeight, textRect.width(), lineHeight),
            Qt::AlignHCenter | Qt::AlignTop, lines.at(i));
    if (opt.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(opt.palette.color(QPalette::Text), 1, Qt::DotLine));
        // The focus frame spans the lines actually drawn, the whole caption included for the
        // current entry.
        painter->drawRect(textRect.adjusted(-1, 0, 0, 0));
    }
    painter->restore();
}

QSize CaptionDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // As wide as the list's grid lets it be: the caption needs the room, the icon does not.
    int width = opt.decorationSize.width() + 2 * kMargin;
    if (const auto *view = qobject_cast<const QListView *>(parent()))
        width = qMax(width, view->gridSize().width() - 2 * kMargin);
    // Icon, three margins and two caption lines: a 64-pixel icon and a 16-pixel font give 102.
    return QSize(width, opt.decorationSize.height() + 3 * kMargin +
                            kShownLines * opt.fontMetrics.height());
}
