#pragma once

#include <QWidget>

class QLabel;

// Shown while the main window loads: logo, product name, platform and version.
class frmSplash : public QWidget
{
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);

    static QString platformLine(); // the system the program is running on

    QLabel *lblPlatform;
    QLabel *lblVersion;
};
