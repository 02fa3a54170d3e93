/*
 * Paints a posed puppet into a round picture on the CPU. Portrait::Paint poses the drawables,
 * sorts them by draw order and hands them to an Easel, which fills their triangles one over
 * another on an opaque backdrop and finally cuts the circle. Positions are moved into the
 * picture's pixels, with y downwards, before any triangle is filled.
 */
#include "tools/pack/Portrait.h"

#include "engine/core/IndexOf.h"
#include "engine/puppet/Puppet.h"
#include "tools/pack/Source.h"

#include <array>

namespace Velmora {

namespace {

constexpr float FULL = 255;

// Off the pixel's middle by amounts that no mesh edge passes through, so that no pixel is in two triangles or none.
constexpr Vec2 SAMPLE_POINT{0.5013f, 0.5029f};

// Twice the signed area of the triangle that the two vectors span; the sign tells on which side b
// lies of a.
float Cross(Vec2 a, Vec2 b)
{
    return a.x * b.y - a.y * b.x;
}

// Colours are 0 to 1 and multiplied by their alpha.
class Easel {
public:
    // The canvas starts fully opaque whatever the backdrop's alpha, and painting over it keeps it
    // so. CutRound can therefore write the colours without dividing by alpha.
    Easel(const Pixels& atlas, Vec2 corner, int size, Color backdrop)
        : m_Atlas(atlas),
          m_Corner(corner),
          m_Size(size),
          m_Colors(static_cast<size_t>(size * size), Vec4(backdrop.r, backdrop.g, backdrop.b, 1))
    {
    }

    void Paint(const Drawable& drawable)
    {
        for (size_t first = 0; first < drawable.indices.size(); first += 3) {
            std::array<Vec2, 3> points{};
            std::array<Vec2, 3> uvs{};
            for (size_t corner = 0; corner < points.size(); ++corner) {
                const uint32_t vertex = drawable.indices[first + corner];
                // The mesh has y upwards and the picture downwards, so the flip comes before the
                // corner is subtracted.
                points[corner] = Vec2(drawable.vertexPositions[vertex]) * Vec2(1, -1) - m_Corner;
                uvs[corner] = drawable.vertexUvs[vertex];
            }
            PaintTriangle(points, uvs, drawable.opacity);
        }
    }

    Pixels CutRound()
    {
        Pixels picture(m_Size, m_Size);
        const float radius = static_cast<float>(m_Size) / 2;
        for (int y = 0; y < m_Size; ++y) {
            for (int x = 0; x < m_Size; ++x) {
                // Softens the rim over one pixel. At size 512 the radius is 256: a pixel centre
                // 255.7 from the middle gets alpha 0.3, one within 255 gets 1, and one beyond 256
                // gets 0.
                const float inside = Clamp01(radius - glm::distance(Vec2(x, y) + 0.5f, Vec2(radius)));
                const glm::vec<4, uint8_t> bytes(glm::round(Vec4(Vec3(At(x, y)), inside) * FULL));
                picture.At(x, y) = {bytes.r, bytes.g, bytes.b, bytes.a};
            }
        }
        return picture;
    }

private:
    Vec4& At(int x, int y) { return m_Colors[static_cast<size_t>(y * m_Size + x)]; }

    void PaintTriangle(const std::array<Vec2, 3>& points, const std::array<Vec2, 3>& uvs, float opacity)
    {
        const auto& [a, b, c] = points;
        const float area = Cross(b - a, c - a);
        // An area of zero would be divided by below.
        if (area == 0 || opacity == 0)
            return;
        // The triangle's bounds, clipped to the picture, so that At is never asked for a place
        // outside it.
        const glm::ivec2 from = glm::max(glm::ivec2(glm::min(a, glm::min(b, c))), 0);
        const glm::ivec2 to = glm::min(glm::ivec2(glm::max(a, glm::max(b, c))), m_Size - 1);
        for (int y = from.y; y <= to.y; ++y) {
            for (int x = from.x; x <= to.x; ++x) {
                const Vec2 point = Vec2(x, y) + SAMPLE_POINT;
                // The weight of each corner at this point. Dividing by the signed area makes them
                // positive inside for either winding, so mirrored triangles are painted too.
                const Vec3 share =
                    Vec3(Cross(b - point, c - point), Cross(c - point, a - point), Cross(a - point, b - point)) / area;
                if (std::min({share.x, share.y, share.z}) < 0)
                    continue;
                const Vec4 paint = Sample(uvs[0] * share.x + uvs[1] * share.y + uvs[2] * share.z) * opacity;
                At(x, y) = paint + At(x, y) * (1 - paint.a);
            }
        }
    }

    Vec4 Texel(glm::ivec2 place) const
    {
        const Color32 texel =
            m_Atlas.At(std::clamp(place.x, 0, m_Atlas.width - 1), std::clamp(place.y, 0, m_Atlas.height - 1));
        // Multiplied by alpha before blending, so the hidden colour of transparent texels doesn't
        // bleed into the edges.
        return Vec4(Vec3(texel.r, texel.g, texel.b) / FULL, 1) * (texel.a / FULL);
    }

    Vec4 Sample(Vec2 uv) const
    {
        // Texel centres lie at halves, hence the shift. In an atlas 4 wide, u = 0.5 gives 1.5,
        // which is halfway between texels 1 and 2.
        const Vec2 place = Vec2(uv.x, 1 - uv.y) * Vec2(m_Atlas.width, m_Atlas.height) - 0.5f;
        const glm::ivec2 first = glm::floor(place);
        const Vec2 beyond = glm::fract(place);
        const auto row = [&](int down) {
            return Lerp(Texel(first + glm::ivec2(0, down)), Texel(first + glm::ivec2(1, down)), beyond.x);
        };
        return Lerp(row(0), row(1), beyond.y);
    }

    const Pixels& m_Atlas;
    Vec2 m_Corner;
    int m_Size;
    std::vector<Vec4> m_Colors;
};

} // namespace

Pixels Portrait::Paint(const Puppet& puppet, const Pixels& atlas, Vec2 face) const
{
    if (size < 1 || size > Pixels::MAX_SIDE)
        throw PackError(fmt::format("a portrait's size is 1 to {}", Pixels::MAX_SIDE));
    // Parameters that the pose doesn't name stay at 0.
    std::vector<float> values(puppet.parameters().size());
    for (const auto& [name, value] : pose)
        values[IndexOf(puppet.parameters(), name, "parameter of the rig")] = value;
    std::vector<Drawable> drawables = puppet.drawables();
    puppet.Pose(values, drawables);
    // Sorted after Pose has updated the drawables; those with equal order keep the puppet's own
    // sequence.
    std::ranges::stable_sort(drawables, {}, &Drawable::drawOrder);

    // Rounded so that picture pixels fall on whole pixels of the drawing. A face at (300, 200)
    // with no offset and size 512 puts the corner at (44, -56).
    Easel easel(atlas, glm::round(face + offset - static_cast<float>(size) / 2), size, backdrop);
    for (const Drawable& drawable : drawables)
        easel.Paint(drawable);
    return easel.CutRound();
}

} // namespace Velmora
