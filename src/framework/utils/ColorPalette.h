/*
 * Holds the base colours as red, green and blue bytes; the theme takes its ink, accent and gain
 * colours from here.
 */
#pragma once

#include "engine/core/Color.h"

namespace Velmora::ColorPalette {

inline constexpr Color BLUE = Color::FromBytes(29, 46, 63);
inline constexpr Color DISABLED_GREY = Color::FromBytes(142, 150, 159);
inline constexpr Color PINK = Color::FromBytes(255, 103, 130);
inline constexpr Color GREEN = Color::FromBytes(132, 209, 73);

} // namespace Velmora::ColorPalette
