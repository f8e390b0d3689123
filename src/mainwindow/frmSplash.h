#pragma once

#include <QString>
#include <QWidget>

// Shown while the main window loads: logo, product name, platform and version. It draws itself
// in one paint, without child widgets, so that it costs the start as little as possible.
class frmSplash : public QWidget
{
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);

    static QString platformLine(); // the system the program is running on
    QString versionLine() const { return m_version; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_platform;
    QString m_version;
};
