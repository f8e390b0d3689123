#include "frmSplash.h"

#include "Version.h"
#include "ui/Icons.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSysInfo>
#include <QVBoxLayout>

frmSplash::frmSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(504, 316); // 7560 x 4740 twips
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xFF));
    setPalette(pal);

    auto *logo = new QLabel(this);
    logo->setPixmap(Icons::splashLogo());
    logo->move(16, 16);

    auto *product = new QLabel(QStringLiteral("KELSAR"), this);
    QFont big(QStringLiteral("Arial"), 36);
    product->setFont(big);
    QPalette productPal = product->palette();
    productPal.setColor(QPalette::WindowText, QColor(0xC0, 0x40, 0x00));
    product->setPalette(productPal);
    product->adjustSize();
    product->move(132, 110);

    QFont small = font();
    small.setPointSize(9);
    lblPlatform = new QLabel(platformLine(), this);
    lblVersion = new QLabel(QStringLiteral("版本 ") + Version::text(), this);
    for (QLabel *l : {lblPlatform, lblVersion}) {
        l->setFont(small);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFixedWidth(300);
    }
    lblPlatform->move(width() - 316, height() - 56);
    lblVersion->move(width() - 316, height() - 34);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QString frmSplash::platformLine()
{
    const QString name = QSysInfo::prettyProductName();
    return name.isEmpty() || name == QLatin1String("unknown") ? QSysInfo::kernelType() : name;
}
