/*
 * Paints the built-in particle pictures from formulas, as white pixels whose alpha is the shape.
 * Paint asks OpacityAt for each pixel, which picks the shape's function; most of these measure a
 * depth inside an outline and let Inside soften it. TextureOf keeps one texture per shape.
 */
#include "engine/gfx/ParticleShapes.h"

#include "engine/gfx/ParticleSettings.h"
#include "engine/gfx/Texture.h"

namespace Velmora {
namespace {

constexpr int SIDE = 128;

// 1 well inside an outline, 0 on it and beyond.
float Inside(float depth, float softness = 0.05f)
{
    // Halfway into the soft edge, at a depth of 0.025 for a softness of 0.05, this gives 0.5.
    return glm::smoothstep(0.0f, softness, depth);
}

float Glow(Vec2 point)
{
    const float nearness = Clamp01(1 - glm::length(point));
    return nearness * nearness * (0.6f + nearness);
}

// Widest towards its tip, and a little bent.
float Petal(Vec2 point)
{
    const float along = point.x / 0.95f;
    // The clamp matters beyond the tips, where 1 - along * along is negative and pow would return
    // NaN.
    const float halfWidth = 0.46f * (1 + 0.45f * along) * std::pow(Clamp01(1 - along * along), 0.6f);
    return Inside(halfWidth - std::abs(point.y - 0.12f * along * along)) * (0.85f + 0.15f * along);
}

float Star(Vec2 point)
{
    // Zero on a four-pointed outline that reaches 1 along the axes but curves inwards between
    // them: (0.25, 0.25) gives 1 - 0.5 - 0.5 = 0.
    const float rays = 1 - std::sqrt(std::abs(point.x)) - std::sqrt(std::abs(point.y));
    return Inside(rays, 0.3f) + 0.4f * Glow(point);
}

// A square standing on its corner, with a disc on each upper side.
float Heart(Vec2 point)
{
    constexpr float HALF_DIAGONAL = 0.78f;
    constexpr float SQRT2 = std::numbers::sqrt2_v<float>;
    // Mirroring x lets one disc serve for both lobes.
    const Vec2 folded(std::abs(point.x), point.y + 0.08f);
    const float square = (HALF_DIAGONAL - folded.x - std::abs(folded.y)) / SQRT2;
    // The disc is centred on the middle of the upper side, at (0.39, 0.39), and its radius of
    // about 0.55 is half that side.
    const float lobe = HALF_DIAGONAL / SQRT2 - glm::distance(folded, Vec2(HALF_DIAGONAL / 2));
    return Inside(std::max(square, lobe), 0.03f);
}

// The point runs from (-1, -1) to (1, 1).
float OpacityAt(ParticleShape shape, Vec2 point)
{
    switch (shape) {
    case ParticleShape::Glow: break;
    case ParticleShape::Disc: return Inside(0.95f - glm::length(point), 0.15f);
    case ParticleShape::Ring: return Inside(0.07f - std::abs(glm::length(point) - 0.88f), 0.07f);
    case ParticleShape::Petal: return Petal(point);
    case ParticleShape::Streak: return Inside(0.05f - std::abs(point.y)) * Inside(1 - std::abs(point.x), 0.8f);
    case ParticleShape::Star: return Star(point);
    case ParticleShape::Heart: return Heart(point);
    }
    return Glow(point);
}

Pixels Paint(ParticleShape shape)
{
    Pixels pixels(SIDE, SIDE);
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            // Samples pixel centres with y pointing up: pixel (0, 0), at the top left, becomes
            // about (-0.992, 0.992).
            const Vec2 point = (Vec2(x, SIDE - 1 - y) + 0.5f) * (2.0f / SIDE) - 1.0f;
            pixels.At(x, y) = Color::WHITE.WithAlpha(OpacityAt(shape, point));
        }
    }
    return pixels;
}

} // namespace

const std::shared_ptr<Texture>& TextureOf(ParticleShape shape)
{
    static std::map<ParticleShape, std::shared_ptr<Texture>> textures;
    // A map never moves its entries, so references handed out earlier stay valid as shapes are
    // added.
    std::shared_ptr<Texture>& texture = textures[shape];
    // A lost texture is replaced within its entry, so those references see the new one.
    if (!texture || texture->isLost())
        texture = Texture::Create(Paint(shape), {.mipmaps = true});
    return texture;
}

} // namespace Velmora
