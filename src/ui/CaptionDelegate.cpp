#include "CaptionDelegate.h"

#include <QApplication>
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
        if (maxLines > 0 && lines.size() == maxLines - 1) {
            // The last line shown takes the rest, shortened only if it does not fit.
            const QString rest = text.mid(line.textStart()).trimmed();
            lines << QFontMetrics(font).elidedText(rest, Qt::ElideRight, width);
            break;
        }
        const QString part = text.mid(line.textStart(), line.textLength()).trimmed();
        if (!part.isEmpty())
            lines << part;
    }
    layout.endLayout();
    return lines;
}

void CaptionDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QRect cell = opt.rect;
    const bool selected = opt.state & QStyle::State_Selected;
    const QIcon icon = opt.icon;
    const QString text = opt.text;

    const QSize iconSize = opt.decorationSize;
    const QRect iconRect(cell.x() + (cell.width() - iconSize.width()) / 2, cell.y() + kMargin,
                         iconSize.width(), iconSize.height());
    icon.paint(painter, iconRect, Qt::AlignCenter, selected ? QIcon::Selected : QIcon::Normal);

    const int textWidth = cell.width() - 2 * kMargin;
    const QStringList lines = captionLines(text, opt.font, textWidth, selected ? 0 : kShownLines);
    const int lineHeight = opt.fontMetrics.height();
    QRect textRect(cell.x() + kMargin, iconRect.bottom() + 1 + kMargin, textWidth,
                   lineHeight * int(lines.size()));
    painter->save();
    if (selected) {
        // Drawn over whatever lies below: the whole name of the chosen entry.
        painter->fillRect(textRect.adjusted(-1, 0, 1, 1), opt.palette.brush(QPalette::Highlight));
        painter->setPen(opt.palette.color(QPalette::HighlightedText));
    } else {
        painter->setPen(opt.palette.color(QPalette::Text));
    }
    painter->setFont(opt.font);
    for (int i = 0; i < lines.size(); ++i)
        painter->drawText(QRect(textRect.x(), textRect.y() + i * lineHeight, textWidth, lineHeight),
                          Qt::AlignHCenter | Qt::AlignTop, lines.at(i));
    if (opt.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(opt.palette.color(QPalette::Text), 1, Qt::DotLine));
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
    return QSize(width, opt.decorationSize.height() + 3 * kMargin +
                            kShownLines * opt.fontMetrics.height());
}
