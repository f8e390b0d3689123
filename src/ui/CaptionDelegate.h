#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

class QFont;

// Draws an icon list entry: the icon, and under it the caption on at most two lines, broken
// between words where it can and anywhere where it must, with an ellipsis only when even two
// lines are too few. The current entry, while selected, shows its whole caption on as many lines
// as it needs, over the entries below; other selected entries keep to their two lines, so that
// the captions of several never cover each other.
class CaptionDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int kShownLines = 2;

    explicit CaptionDelegate(QObject *parent = nullptr);

    // The lines a caption is shown on within `width` pixels; maxLines 0 means as many as needed.
    static QStringList captionLines(const QString &text, const QFont &font, int width,
                                    int maxLines);

    // Where the caption of the entry in option.rect is drawn: below its icon, two lines high or,
    // for the selected current entry, as high as its whole caption.
    QRect captionRect(const QStyleOptionViewItem &option, const QModelIndex &index) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    // For an option already filled for its entry (initStyleOption).
    bool showsWhole(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    QStringList linesOf(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    static QRect textArea(const QStyleOptionViewItem &option, int lineCount);
};
