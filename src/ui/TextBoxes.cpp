#include "TextBoxes.h"

#include "MultiLineBox.h"

#include <QLabel>
#include <QLineEdit>

namespace
{

// The box's limit in characters: the design's, or a longer stored text's own length.
const char *const kLimit = "characterLimit";
const char *const kDesignLimit = "designCharacterLimit";

// Trims what the user just inserted (ending at the cursor) to the limit.
void trimLineEdit(QLineEdit *box)
{
    const int limit = box->property(kLimit).toInt();
    const QString text = box->text();
    const int end = box->cursorPosition();
    const int cut = TextBoxes::excessUnits(text, 0, end, limit);
    if (cut == 0)
        return;
    QString kept = text;
    kept.remove(end - cut, cut);
    box->setText(kept);
    box->setCursorPosition(end - cut);
}

} // namespace

namespace TextBoxes
{

int characterCount(const QString &text)
{
    int count = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++count;
    }
    return count;
}

int excessUnits(const QString &text, int insertStart, int insertEnd, int limit)
{
    int over = characterCount(text) - limit;
    int pos = insertEnd;
    while (over > 0 && pos > insertStart) {
        const bool pair = pos >= 2 && text.at(pos - 1).isLowSurrogate() &&
                          text.at(pos - 2).isHighSurrogate() && pos - 2 >= insertStart;
        pos -= pair ? 2 : 1;
        --over;
    }
    return insertEnd - pos;
}

QLabel *dateLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(palette);
    return label;
}

QLineEdit *lineBox(int maxLength, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    // The toolkit's own limit counts halves of characters and would cut an emoji in two.
    if (maxLength > 0) {
        box->setProperty(kDesignLimit, maxLength);
        box->setProperty(kLimit, maxLength);
        QObject::connect(box, &QLineEdit::textEdited, box, [box] { trimLineEdit(box); });
    }
    return box;
}

QString text(const QWidget *box)
{
    if (auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    if (auto *multi = qobject_cast<const MultiLineBox *>(box))
        return multi->text();
    return QString();
}

void setText(QWidget *box, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(box)) {
        const QVariant design = line->property(kDesignLimit);
        if (design.isValid())
            line->setProperty(kLimit, qMax(design.toInt(), characterCount(text)));
        line->setText(text);
        // A long name reads from its start, not from wherever the box would scroll to.
        line->setCursorPosition(0);
    } else if (auto *multi = qobject_cast<MultiLineBox *>(box)) {
        multi->setText(text);
    }
}

} // namespace TextBoxes
