/*
 * Builds, copies and flips pictures held as one packed array of rows. The constructor ties the
 * length of colors to width times height, and the other functions rely on that.
 */
#include "engine/gfx/Pixels.h"

#include <algorithm>
#include <cstring>

namespace Velmora {

// Negative sides become 0. The product uses the clamped members, not the parameters of the same
// names.
Pixels::Pixels(int width, int height, Color32 fill)
    : width(std::max(width, 0)),
      height(std::max(height, 0)),
      colors(static_cast<size_t>(this->width) * static_cast<size_t>(this->height), fill)
{
}

Result<Pixels> Pixels::FromRawBytes(int width, int height, std::string_view bytes)
{
    // The size is checked first: with sides of at most 8192, the int product cannot overflow.
    if (!IsValidSize(width, height) || bytes.size() != static_cast<size_t>(width * height) * sizeof(Color32))
        return Failure{"the picture's bytes do not match its size"};
    Pixels pixels(width, height);
    std::memcpy(pixels.colors.data(), bytes.data(), bytes.size());
    return pixels;
}

// A view into colors, valid until that vector is reallocated or destroyed.
std::string_view Pixels::rawBytes() const
{
    return {reinterpret_cast<const char*>(colors.data()), colors.size() * sizeof(Color32)};
}

void Pixels::FlipVertically()
{
    // Swaps rows from the outside in; with a height of 5, rows 0 and 4, then 1 and 3, while row 2
    // stays. Without the width check, At would index an empty vector.
    for (int y = 0; width > 0 && y < height / 2; ++y)
        std::swap_ranges(&At(0, y), &At(0, y) + width, &At(0, height - 1 - y));
}

} // namespace Velmora
