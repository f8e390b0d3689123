#pragma once

#include <QImage>

// What stands in for an item's picture when its file is missing or is no picture: a grey
// landscape in a frame, side x side pixels (64 for the small picture, 304 for the large one).
namespace NoPicture
{

inline constexpr int kSmallSide = 64;
inline constexpr int kLargeSide = 304;

QImage image(int side);

} // namespace NoPicture
