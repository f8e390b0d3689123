#pragma once

#include <QPlainTextEdit>

// A multi-line text box with a maximum length for what the user types. Text set by the
// program is kept whole even when it is longer, so loading and saving never cut a stored value.
class MultiLineBox : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit MultiLineBox(int maxLength, QWidget *parent = nullptr);

    int maxLength() const { return m_maxLength; }
    void setText(const QString &text);
    QString text() const { return toPlainText(); }

private:
    void trimInsertion();

    int m_maxLength;
    int m_lastPosition = 0;
    int m_lastAdded = 0;
    bool m_programmatic = false;
};
