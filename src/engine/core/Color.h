/*
 * Holds colors in two forms: Color with floats for arithmetic, and Color32 with a byte per
 * channel. Color turns into Color32 implicitly, while the way back needs ToColor. Arithmetic does
 * not clamp, so channels may leave 0 to 1 until the conversion to Color32 brings them back.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Velmora {

// Channels from 0 to 1, alpha not premultiplied.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color FromBytes(int red, int green, int blue, int alpha = 255)
    {
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
    }
    static constexpr Color FromHex(uint32_t rgb) { return FromBytes(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF); }

    // Reads "#rgb", "#rrggbb" or "#rrggbbaa".
    static std::optional<Color> Parse(std::string_view text);

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // Alpha is added like the other channels: WHITE + BLACK has an alpha of 2.
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    bool operator==(const Color&) const = default;

    // Only declared here, since Color is still incomplete inside its own braces; the constexpr
    // definitions follow the class.
    static const Color WHITE, BLACK, CLEAR;
};

inline constexpr Color Color::WHITE{1, 1, 1, 1};
inline constexpr Color Color::BLACK{0, 0, 0, 1};
inline constexpr Color Color::CLEAR{0, 0, 0, 0};

struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr Color32() = default;
    constexpr Color32(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255)
        : r(red), g(green), b(blue), a(alpha)
    {
    }
    constexpr Color32(const Color& color) : Color32(Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)) {}

    constexpr Color ToColor() const { return Color::FromBytes(r, g, b, a); }
    bool operator==(const Color32&) const = default;

private:
    static constexpr uint8_t Byte(float channel)
    {
        // The cast cuts off, so adding 0.5 rounds to the nearest byte: 0.5 gives 127.5 + 0.5 =
        // 128.
        return static_cast<uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255 + 0.5f);
    }
};

} // namespace Velmora
