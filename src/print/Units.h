#pragma once

#include <QSize>

// Twips, the unit the layouts and the windows' designed sizes are given in: 1,440 to the inch.
// The windows are laid out at the classic 96 dots per inch (15 twips a pixel), and a stored
// picture is drawn at that size on every page; the page code scales by the device's own dpi.
// These are the only copies of the three factors.
namespace Units
{

inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kTwipsPerPixel = 15;
inline constexpr double kMillimetresPerInch = 25.4;
inline constexpr int kWindowDpi = kTwipsPerInch / kTwipsPerPixel;
inline constexpr int kTwipsPerPoint = kTwipsPerInch / 72;

// Twips as device units on a device of `dpi` dots per inch.
constexpr double twipsToDevice(double twips, double dpi)
{
    return twips * dpi / kTwipsPerInch;
}

// Twips covered by one device unit on a device of `dpi` dots per inch.
constexpr double deviceUnitTwips(double dpi)
{
    return kTwipsPerInch / dpi;
}

// Twips as window pixels, rounded down.
constexpr int twipsToPixels(int twips)
{
    return twips / kTwipsPerPixel;
}

inline QSize twipsToPixels(const QSize &twips)
{
    return {twipsToPixels(twips.width()), twipsToPixels(twips.height())};
}

// Window pixels (a picture's own pixels) as twips.
constexpr double pixelsToTwips(double pixels)
{
    return pixels * kTwipsPerPixel;
}

inline constexpr double kTwipsPerMillimetre = kTwipsPerInch / kMillimetresPerInch;

constexpr double millimetresToTwips(double mm)
{
    return mm * kTwipsPerMillimetre;
}

// Millimetres as device units on a device of `dpi` dots per inch.
constexpr double millimetresToDevice(double mm, double dpi)
{
    return mm / kMillimetresPerInch * dpi;
}

// Dots per metre, the resolution QImage keeps, from dots per inch and back.
inline constexpr double kMetresPerInch = kMillimetresPerInch / 1000;

constexpr double dpiToDotsPerMetre(double dpi)
{
    return dpi / kMetresPerInch;
}
constexpr double dotsPerMetreToDpi(double dotsPerMetre)
{
    return dotsPerMetre * kMetresPerInch;
}

} // namespace Units
