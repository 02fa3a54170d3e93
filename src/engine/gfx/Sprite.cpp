/*
 * Converts a sprite's pixel rectangle into the two spaces that drawing needs: world units around
 * the pivot, and texture coordinates. The latter divide by the texture's size, so they need a
 * texture.
 */
#include "engine/gfx/Sprite.h"

#include "engine/gfx/Texture.h"

namespace Velmora {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Vec2 pivot, float pixelsPerUnit)
{
    auto sprite = std::make_shared<Sprite>();
    // Must come before the next line, which moves the texture pointer away.
    sprite->rect.max = texture->size();
    sprite->texture = std::move(texture);
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

// For example, 200 × 100 pixels at 100 a unit with a centred pivot span 2 × 1 units, from (-1,
// -0.5) to (1, 0.5).
Rect Sprite::bounds() const
{
    const Vec2 size = rect.size() / pixelsPerUnit;
    return Rect::FromSize(-pivot * size, size);
}

Rect Sprite::uv() const
{
    return {rect.min / texture->size(), rect.max / texture->size()};
}

// Moves each edge inwards by its border first: 10 pixels on the left of a sprite that fills a
// texture 100 wide give 0.1.
Rect Sprite::innerUv() const
{
    return {(rect.min + Vec2(border.left, border.bottom)) / texture->size(),
            (rect.max - Vec2(border.right, border.top)) / texture->size()};
}

} // namespace Velmora
