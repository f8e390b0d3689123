#include "MultiLineBox.h"

#include "TextBoxes.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

MultiLineBox::MultiLineBox(int maxLength, QWidget *parent)
    : QPlainTextEdit(parent), m_maxLength(maxLength)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    connect(document(), &QTextDocument::contentsChange, this, [this](int position, int, int added) {
        m_lastPosition = position;
        m_lastAdded = added;
    });
    // The document must not be changed inside its own change signal; trim once it is done.
    connect(this, &QPlainTextEdit::textChanged, this, &MultiLineBox::trimInsertion);
}

void MultiLineBox::setText(const QString &text)
{
    m_programmatic = true;
    setPlainText(text);
    m_programmatic = false;
    moveCursor(QTextCursor::Start); // shows the start of a long text
}

// Cuts what was just inserted beyond the limit, keeping everything that was there before; a
// character is cut whole, never half of it.
void MultiLineBox::trimInsertion()
{
    if (m_programmatic || m_lastAdded <= 0)
        return;
    const QString all = toPlainText();
    const int end = qMin(m_lastPosition + m_lastAdded, int(all.size()));
    const int cut = TextBoxes::excessUnits(all, m_lastPosition, end, m_maxLength);
    m_lastAdded = 0;
    if (cut == 0)
        return;
    QTextCursor cursor(document());
    cursor.setPosition(end - cut);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    setTextCursor(cursor);
}
