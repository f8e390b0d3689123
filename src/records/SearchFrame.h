#pragma once

#include <QGroupBox>

class QLineEdit;
class QPushButton;

// The captioned search frame of the record windows: a text box and the button "搜索".
class SearchFrame : public QGroupBox
{
    Q_OBJECT
public:
    explicit SearchFrame(const QString &caption, QWidget *parent = nullptr);

    QLineEdit *txtSearch;
    QPushButton *cmdSearchCode;
};
