#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Result.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora {

// A picture in main memory as files hold it: the top row first, colours not multiplied by their alpha.
struct Pixels {
    static constexpr int MAX_SIDE = 8192;

    int width = 0;
    int height = 0;
    std::vector<Color32> colors;

    Pixels() = default;
    Pixels(int width, int height, Color32 fill = {0, 0, 0, 0});

    static bool IsValidSize(int64_t width, int64_t height)
    {
        return width > 0 && height > 0 && width <= MAX_SIDE && height <= MAX_SIDE;
    }

    // Four bytes a pixel: red, green, blue, alpha. Fails when the size and the bytes disagree.
    static Result<Pixels> FromRawBytes(int width, int height, std::string_view bytes);
    std::string_view rawBytes() const;

    Color32& At(int x, int y) { return colors[static_cast<size_t>(y * width + x)]; }
    const Color32& At(int x, int y) const { return colors[static_cast<size_t>(y * width + x)]; }

    void FlipVertically();
};

// Reads a PNG, WebP or JPEG file's bytes, on any thread. A picture too large is refused before memory is taken for it.
Result<Pixels> DecodePicture(std::string_view bytes);

// The size of a PNG or WebP picture, from the start of its file. None for another kind, or a damaged one.
std::optional<glm::ivec2> PictureSizeOf(std::string_view bytes);

// The bytes of a PNG file; empty for a picture without pixels.
std::string EncodePng(const Pixels& pixels);

} // namespace Velmora
