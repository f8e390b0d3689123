#include "MultiLineBox.h"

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
}

// Cuts what was just inserted beyond the limit, keeping everything that was there before.
void MultiLineBox::trimInsertion()
{
    if (m_programmatic || m_lastAdded <= 0)
        return;
    const int over = toPlainText().size() - m_maxLength;
    if (over <= 0)
        return;
    const int cut = qMin(over, m_lastAdded);
    const int end = qMin(m_lastPosition + m_lastAdded, document()->characterCount() - 1);
    m_lastAdded = 0;
    QTextCursor cursor(document());
    cursor.setPosition(end - cut);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    setTextCursor(cursor);
}
