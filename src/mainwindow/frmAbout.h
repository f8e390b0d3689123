#pragma once

#include <QDialog>

class QLabel;

// The about box: banner, title, edition and description, closed by "确定".
class frmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);

    QLabel *lblVersion;
};
