#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// The record forms' text boxes, one-line (QLineEdit) or multi-line (MultiLineBox), read and
// filled alike. A stored text longer than a box's limit is kept whole when it is loaded, so that
// the next save does not store it cut.
namespace TextBoxes
{

// A one-line box limiting what the user types to maxLength (0: the toolkit's own limit).
QLineEdit *lineBox(int maxLength, QWidget *parent);
QString text(const QWidget *box);
void setText(QWidget *box, const QString &text);

} // namespace TextBoxes
