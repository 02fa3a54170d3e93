/*
 * Transforms meshes to clip space on the CPU and gathers them until the texture, blend, clip or
 * target changes, when they go out as one draw call. Stage writes a mesh to a scratch list and
 * tells whether it shows at all; AppendStaged then moves it to the collected lists, leaving out
 * triangles beyond the target. Flush sends these lists and Forget empties them. State that a
 * collected call depends on must therefore change only after a Flush.
 */
#include "engine/gfx/Painter.h"

#include "engine/gfx/Graphics.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/RenderTexture.h"

namespace Velmora {
namespace {

// Drawing without blending is worth a draw call of its own only for a picture that covers much.
constexpr int MIN_UNBLENDED_TEXELS = 256 * 256;

const std::shared_ptr<Texture>& OrWhite(const std::shared_ptr<Texture>& texture)
{
    return texture ? texture : Texture::White();
}

// A bit for each edge of the target that the vertex lies beyond. A triangle whose corners share one is not seen.
int EdgesBeyond(const ClipVertex& vertex)
{
    const Vec3 at = vertex.position;
    // Compares with z, which holds w here, so no division is needed. The point (2, -3, 1) lies
    // beyond the right and bottom edges and gives 2 | 4 = 6.
    return (at.x < -at.z) | (at.x > at.z) << 1 | (at.y < -at.z) << 2 | (at.y > at.z) << 3;
}

} // namespace

void Painter::Begin(RenderTexture* target)
{
    // Must come first: the collected meshes belong to the old target and its clips, both replaced
    // below.
    Flush();
    m_Area = target ? PixelRect{0, 0, target->width(), target->height()} : Graphics::screenArea();
    m_Clips.clear();
    // Maps pixels to -1..1, column by column: on a target 800 wide, x = 600 becomes 600 * 2 / 800
    // - 1 = 0.5.
    m_Projection = glm::mat3(2 / area().width(), 0, 0, 0, 2 / area().height(), 0, -1, -1, 1);
    Renderer::Active().SetTarget(target ? target->Upload() : WINDOW_TARGET, m_Area);
}

void Painter::SetProjection(const glm::mat3& toClipSpace)
{
    m_Projection = toClipSpace;
}

void Painter::Clear(Color color)
{
    // Meshes collected so far would be covered by the clear, so they are dropped undrawn.
    Forget();
    Renderer::Active().Clear(Premultiplied(color).ToColor());
}

void Painter::Flush()
{
    if (!m_Indices.empty())
        Renderer::Active().Draw(CollectedCall());
    Forget();
}

Rect Painter::area() const
{
    return {{0, 0}, Vec2(m_Area.width, m_Area.height)};
}

void Painter::Draw(const Mesh& mesh, const std::shared_ptr<Texture>& texture, const Affine& transform, Color tint,
                   const Material* material)
{
    if (!material) {
        Draw(mesh, texture, transform, tint, BlendMode::Alpha);
        return;
    }
    // Staged before the flush, so that an invisible mesh does not break up the collected call. The
    // flush leaves the scratch list alone.
    if (!Stage(mesh, transform, tint).isVisible)
        return;
    Flush();
    m_Texture = OrWhite(texture);
    m_Blend = material->blend;
    AppendStaged(mesh);

    DrawCall call = CollectedCall();
    call.material = material;
    for (; call.pass < material->passCount(); ++call.pass)
        Renderer::Active().Draw(call);
    // Only now, as every pass draws the same vertices.
    Forget();
}

void Painter::Draw(const Mesh& mesh, const std::shared_ptr<Texture>& texture, const Affine& transform, Color tint,
                   BlendMode blend)
{
    const Staged staged = Stage(mesh, transform, tint);
    if (!staged.isVisible)
        return;
    const std::shared_ptr<Texture>& picture = OrWhite(texture);
    // Blending changes nothing where vertices and texture are fully opaque. A picture of 256 by
    // 256 texels is just large enough to switch; one of 255 by 256 stays with its blended
    // neighbours.
    if (blend == BlendMode::Alpha && staged.isSolid && picture->isOpaque()
        && picture->width() * picture->height() >= MIN_UNBLENDED_TEXELS)
        blend = BlendMode::Opaque;

    // After Forget there is no texture, so the first mesh always sets both.
    if (picture != m_Texture || blend != m_Blend) {
        Flush();
        m_Texture = picture;
        m_Blend = blend;
    }
    AppendStaged(mesh);
}

void Painter::Fill(const Rect& rect, Color color, const std::shared_ptr<Texture>& texture)
{
    m_Quad.Clear();
    m_Quad.AddQuad(rect, WHOLE_TEXTURE, color);
    Draw(m_Quad, texture, {});
}

void Painter::PushClip(const Rect& pixels)
{
    // What is already collected must still be drawn under the old clip; PopClip flushes for the
    // same reason.
    Flush();
    // Each entry is already cut to those below it, so the top one alone describes the whole stack.
    m_Clips.push_back(pixels.Intersection(m_Clips.empty() ? area() : m_Clips.back()));
}

void Painter::PopClip()
{
    Flush();
    if (!m_Clips.empty())
        m_Clips.pop_back();
}

// Takes the vertices to clip space and to their final colours.
Painter::Staged Painter::Stage(const Mesh& mesh, const Affine& transform, Color tint)
{
    if (mesh.isEmpty() || tint.a <= 0 || (!m_Clips.empty() && m_Clips.back().isEmpty()))
        return {};

    // Applied from right to left: the mesh's own units, then the painted plane, then clip space.
    const glm::mat3 toClip =
        m_Projection * glm::mat3(Vec3(transform.xAxis, 0), Vec3(transform.yAxis, 0), Vec3(transform.origin, 1));
    Staged staged{.isVisible = false, .isSolid = true};
    // Neighbouring vertices nearly always share their colour.
    std::optional<Color32> lastColor;
    Color32 color;
    m_Staged.clear();
    for (const Vertex& vertex : mesh.vertices) {
        // Empty at first, so the first vertex always computes its colour.
        if (vertex.color != lastColor) {
            lastColor = vertex.color;
            color = Premultiplied(vertex.color.ToColor() * tint);
            staged.isVisible |= color.a > 0;
            staged.isSolid &= color.a == 255;
        }
        m_Staged.push_back({toClip * Vec3(vertex.position, 1), vertex.uv, color});
    }
    return staged;
}

void Painter::AppendStaged(const Mesh& mesh)
{
    // Mesh indices count from 0 and are shifted past the vertices already collected.
    const auto first = static_cast<uint32_t>(m_Vertices.size());
    m_Vertices.insert(m_Vertices.end(), m_Staged.begin(), m_Staged.end());
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t* corners = &mesh.indices[i];
        // The driver would read whatever lies beyond the vertices.
        if (std::max({corners[0], corners[1], corners[2]}) >= m_Staged.size())
            continue;
        // The masks share a bit only if all three corners lie beyond the same edge. A triangle
        // with corners beyond different edges may still cross the target and is kept.
        if (!(EdgesBeyond(m_Staged[corners[0]]) & EdgesBeyond(m_Staged[corners[1]])
              & EdgesBeyond(m_Staged[corners[2]])))
            m_Indices.insert(m_Indices.end(), {first + corners[0], first + corners[1], first + corners[2]});
    }
}

DrawCall Painter::CollectedCall()
{
    DrawCall call{.vertices = m_Vertices, .indices = m_Indices, .texture = m_Texture->Upload(), .blend = m_Blend};
    if (!m_Clips.empty())
        call.clip = PixelRect::Nearest(m_Clips.back());
    return call;
}

void Painter::Forget()
{
    m_Vertices.clear();
    m_Indices.clear();
    // Lets go of the texture, and makes the next mesh choose texture and blend anew.
    m_Texture.reset();
}

} // namespace Velmora
