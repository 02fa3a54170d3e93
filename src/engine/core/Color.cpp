/*
 * Turns a "#" and exactly 3, 6 or 8 hexadecimal digits into a Color, and refuses any other text.
 */
#include "engine/core/Color.h"

#include <charconv>

namespace Velmora {

std::optional<Color> Color::Parse(std::string_view text)
{
    if (!text.starts_with('#'))
        return std::nullopt;
    text.remove_prefix(1);

    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;

    // Doubles a digit: in "#f80" the 8 becomes 8 * 17 = 136 = 0x88, the same as in "#ff8800".
    constexpr int DOUBLE_DIGIT = 0x11;
    switch (text.size()) {
    case 3:
        return FromBytes((value >> 8) * DOUBLE_DIGIT, (value >> 4 & 0xF) * DOUBLE_DIGIT, (value & 0xF) * DOUBLE_DIGIT);
    case 6: return FromHex(value);
    case 8: return FromHex(value >> 8).WithAlpha(static_cast<float>(value & 0xFF) / 255);
    default: return std::nullopt;
    }
}

} // namespace Velmora
