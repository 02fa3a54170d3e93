/*
 * Turns a picture or plain shape into a mesh and draws it over its own shadow. Draw settles how
 * much is visible and leaves the rest to Graphic::Draw, which calls back into FillMesh and
 * texture(). Shadow and picture build in the same scratch mesh, so the one must be drawn before
 * the other is begun.
 */
#include "engine/ui/Image.h"

#include "engine/gfx/Painter.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RoundedShape.h"

namespace Velmora {

void Image::Draw(Painter& painter, const Placement& placement)
{
    if (placement.rect.isEmpty() || fillAmount <= 0)
        return;
    if (shadow.color.a > 0)
        DrawShadow(painter, placement);
    if (fillAmount >= 1)
        return Graphic::Draw(painter, placement);

    // The fill is cut off by a clip rather than by a narrower rectangle, so the picture and its
    // round corners are not squeezed.
    Rect shown = placement.rect;
    shown.max.x = Lerp(shown.min.x, shown.max.x, fillAmount);
    painter.PushClip(placement.toScreen.Bounds(shown));
    Graphic::Draw(painter, placement);
    painter.PopClip();
}

void Image::DrawShadow(Painter& painter, const Placement& placement) const
{
    Mesh& mesh = ScratchMesh();
    const Rect rect{placement.rect.min + shadow.offset, placement.rect.max + shadow.offset};
    RoundedShape{rect, cornerRadius}.AddSoft(mesh, shadow.color.WithAlpha(shadow.color.a * color.a), shadow.blur);
    painter.Draw(mesh, nullptr, placement.toScreen, TintAt(placement));
}

void Image::FillMesh(Mesh& mesh, const Rect& rect) const
{
    const Rect picture = PictureRect(rect);
    const RoundedShape shape{picture.Intersection(rect), cornerRadius};
    const float pixel = 1 / Canvas::scaleFactor();

    if (sprite && fit == Fit::Sliced)
        AddSlices(mesh, rect);
    else if (borderWidth > 0)
        shape.AddFrame(mesh, washedColor(), borderWidth, pixel);
    else if (softness > 0)
        shape.AddSoft(mesh, washedColor(), softness);
    else if (cornerRadius > 0)
        shape.AddSolid(mesh, washedColor(), pixel);
    else
        mesh.AddQuad(shape.rect, WHOLE_TEXTURE, washedColor());

    const Rect uv = sprite ? sprite->uv() : WHOLE_TEXTURE;
    // Positions become fractions of the whole picture, so a cropped one shows just its middle.
    // Slices already have their own coordinates. As y points up, 0 is the bottom edge, with the
    // full tint, and 1 the top, with none.
    for (Vertex& vertex : mesh.vertices) {
        const Vec2 across = glm::clamp((Vec2(vertex.position) - picture.min) / picture.size(), 0.0f, 1.0f);
        if (fit != Fit::Sliced)
            vertex.uv = glm::mix(uv.min, uv.max, across);
        if (bottomTint)
            vertex.color = vertex.color.ToColor() * Lerp(*bottomTint, Color::WHITE, across.y);
    }
}

std::shared_ptr<Texture> Image::texture() const
{
    return sprite ? sprite->texture : nullptr;
}

// Where the whole picture would lie, also what is cropped of it.
Rect Image::PictureRect(const Rect& rect) const
{
    if (!sprite || (fit != Fit::Contain && fit != Fit::Cover))
        return rect;
    // A sprite of 200 by 100 in a square of 100 has scales of 0.5 and 1: Contain makes it 100 by
    // 50, Cover 200 by 100, of which FillMesh keeps the middle.
    const Vec2 scales = rect.size() / sprite->rect.size();
    const float scale = fit == Fit::Contain ? std::min(scales.x, scales.y) : std::max(scales.x, scales.y);
    const Vec2 half = sprite->rect.size() * scale * 0.5f;
    return {rect.center() - half, rect.center() + half};
}

void Image::AddSlices(Mesh& mesh, const Rect& rect) const
{
    const Vec2 low(sprite->border.left, sprite->border.bottom);
    const Vec2 high(sprite->border.right, sprite->border.top);
    // Borders too wide for the rectangle shrink to fit: 20 and 20 in a width of 30 are scaled by
    // 0.75 to 15 each, leaving no middle. Otherwise the factor is 1.
    const Vec2 squeeze = rect.size() / glm::max(low + high, rect.size());
    const Vec2 corners[] = {rect.min, rect.min + low * squeeze, rect.max - high * squeeze, rect.max};
    const Vec2 uvs[] = {sprite->uv().min, sprite->innerUv().min, sprite->innerUv().max, sprite->uv().max};

    const auto cell = [](const Vec2* lines, int x, int y) {
        return Rect{{lines[x].x, lines[y].y}, {lines[x + 1].x, lines[y + 1].y}};
    };
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x)
            mesh.AddQuad(cell(corners, x, y), cell(uvs, x, y), washedColor());
    }
}

} // namespace Velmora
