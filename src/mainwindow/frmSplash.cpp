/*
 * Draws a fixed-size, frameless splash window centred on the primary screen, with background,
 * logo, product name and two text lines all painted in one paintEvent. The platform and version
 * strings are built once in the constructor, so a repaint only draws.
 */
#include "frmSplash.h"

#include "Version.h"
#include "ui/Icons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSysInfo>

namespace
{
const QColor kBackground(0xC0, 0xC0, 0xFF);
const QColor kProductColour(0xC0, 0x40, 0x00);
} // namespace

frmSplash::frmSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_platform(platformLine()), m_version(tr("版本 ") + Version::text())
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(504, 316); // 7560 x 4740 twips
    // paintEvent fills the whole rectangle first, so Qt need not erase the background before each
    // paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without a primary screen the window keeps its default position.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmSplash::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), kBackground);
    p.drawPixmap(16, 16, Icons::splashLogo());

    p.setPen(kProductColour);
    p.setFont(QFont(QStringLiteral("Arial"), 36));
    p.drawText(QRect(132, 110, width() - 132, 80), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("KELSAR"));

    QFont small = font();
    small.setPointSize(9);
    p.setFont(small);
    p.setPen(palette().color(QPalette::WindowText));
    const int lineHeight = 20;
    // Both lines sit right-aligned in a 300 px box that ends 16 px from the right edge, one above
    // the other.
    p.drawText(QRect(width() - 316, height() - 56, 300, lineHeight),
               Qt::AlignRight | Qt::AlignVCenter, m_platform);
    p.drawText(QRect(width() - 316, height() - 34, 300, lineHeight),
               Qt::AlignRight | Qt::AlignVCenter, m_version);
}

QString frmSplash::platformLine()
{
    const QString name = QSysInfo::prettyProductName();
    // Falls back to the kernel type when Qt can name no product.
    return name.isEmpty() || name == QLatin1String("unknown") ? QSysInfo::kernelType() : name;
}
