#include "TextBoxes.h"

#include "MultiLineBox.h"

#include <QLineEdit>

namespace
{
const char *const kDesignLimit = "designMaxLength";
}

namespace TextBoxes
{

QLineEdit *lineBox(int maxLength, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    box->setProperty(kDesignLimit, box->maxLength());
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
        line->setMaxLength(qMax(line->property(kDesignLimit).toInt(), int(text.size())));
        line->setText(text);
    } else if (auto *multi = qobject_cast<MultiLineBox *>(box)) {
        multi->setText(text);
    }
}

} // namespace TextBoxes
