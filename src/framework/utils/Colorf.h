/*
 * Small colour helpers: a brightness test, a change of alpha, and hex and rich text output.
 */
#pragma once

#include "engine/core/Color.h"

#include <fmt/core.h>

namespace Velmora::Colorf {

constexpr bool IsBright(Color color)
{
    // Green weighs most: pure green gives 1 - 0.587 = 0.413 and is bright, while pure red gives
    // 0.701 and is not.
    return 1 - (0.299f * color.r + 0.587f * color.g + 0.114f * color.b) < 0.5f;
}

constexpr Color SetAlpha(Color color, float alpha)
{
    return color.WithAlpha(alpha);
}

constexpr Color32 SetAlpha(Color32 color, uint8_t alpha)
{
    return {color.r, color.g, color.b, alpha};
}

// "RRGGBBAA"
inline std::string ColorToHex(Color32 color)
{
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", color.r, color.g, color.b, color.a);
}

// The rich text that shows the text in that colour.
inline std::string ColorText(Color color, std::string_view text)
{
    return fmt::format("<color=#{1}>{0}</color>", text, ColorToHex(color));
}

} // namespace Velmora::Colorf
