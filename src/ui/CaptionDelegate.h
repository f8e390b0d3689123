#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

class QFont;

// Draws an icon list entry: the icon, and under it the caption on at most two lines, broken
// between words where it can and anywhere where it must, with an ellipsis only when even two
// lines are too few. The selected entry shows its whole caption, on as many lines as it needs.
class CaptionDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int kShownLines = 2;

    explicit CaptionDelegate(QObject *parent = nullptr);

    // The lines a caption is shown on within `width` pixels; maxLines 0 means as many as needed.
    static QStringList captionLines(const QString &text, const QFont &font, int width,
                                    int maxLines);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
