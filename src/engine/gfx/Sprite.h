#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <string>

namespace Velmora {

class Texture;

// The widths, in pixels, of the edges that keep their size when a sprite is stretched in nine slices.
struct SpriteBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
};

// A region of a texture with a size in the world.
struct Sprite {
    static constexpr float DEFAULT_PIXELS_PER_UNIT = 100;

    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;              // pixels of the texture, from its bottom left
    Vec2 pivot{0.5f, 0.5f}; // a fraction of the rect
    float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT;
    SpriteBorder border;

    // A sprite of the whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT);

    // In world units, with the pivot at the origin.
    Rect bounds() const;
    // In texture coordinates: the whole sprite, and the part inside its border.
    Rect uv() const;
    Rect innerUv() const;
};

} // namespace Velmora
