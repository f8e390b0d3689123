#pragma once

#include <QSize>

// Twips, the unit the layouts are given in: 1,440 to the inch. The windows are laid out at the
// classic 96 dots per inch (15 twips a pixel); the page code scales by the device's own dpi.
namespace Units
{

inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kWindowDpi = 96;

// Twips as device units on a device of `dpi` dots per inch.
constexpr double twipsToDevice(double twips, double dpi)
{
    return twips * dpi / kTwipsPerInch;
}

// Twips as window pixels, rounded down.
constexpr int twipsToPixels(int twips)
{
    return twips * kWindowDpi / kTwipsPerInch;
}

inline QSize twipsToPixels(const QSize &twips)
{
    return {twipsToPixels(twips.width()), twipsToPixels(twips.height())};
}

} // namespace Units
