#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

// The record forms' text boxes, one-line (QLineEdit) or multi-line (MultiLineBox), read and
// filled alike. A stored text longer than a box's limit is kept whole when it is loaded, so that
// the next save does not store it cut.
namespace TextBoxes
{

// A one-line box limiting what the user types to maxLength characters (0: no limit).
QLineEdit *lineBox(int maxLength, QWidget *parent);
// The forms' creation and change dates: a read-only label in bold blue.
QLabel *dateLabel(QWidget *parent);
// Fills a box and shows the start of its text.
QString text(const QWidget *box);
void setText(QWidget *box, const QString &text);

// Characters as the user sees them: a pair of surrogates is one.
int characterCount(const QString &text);
// How many UTF-16 units to remove just before insertEnd (never going before insertStart) to
// bring `text` within `limit` characters; a character is removed whole, never half of it.
int excessUnits(const QString &text, int insertStart, int insertEnd, int limit);

} // namespace TextBoxes
