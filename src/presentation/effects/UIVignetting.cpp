/*
 * Draws a ring of mesh along the rim and leaves the falloff to the vignette material, whose values
 * are set anew before each draw.
 */
#include "presentation/effects/UIVignetting.h"

#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"

namespace Velmora {

UIVignetting::UIVignetting()
{
    material = std::make_shared<Material>(Shader::Find("UI/Vignette"));
}

void UIVignetting::Draw(Painter& painter, const Placement& placement)
{
    static const int BORDER_DISTANCE = Shader::PropertyToID("_BorderDistance");
    static const int INTENSITY = Shader::PropertyToID("_Intensity");

    // The inner corner, measured from the centre with the edges at 1. A border of 50 on 400 by 200
    // gives (-0.75, -0.5), so the squared distance passed on is 0.8125.
    const Vec2 innerCorner = 2.0f * border / placement.rect.size() - 1.0f;
    material->SetFloat(BORDER_DISTANCE, innerCorner.x * innerCorner.x + innerCorner.y * innerCorner.y);
    material->SetFloat(INTENSITY, m_Intensity * strength);
    Graphic::Draw(painter, placement);
}

void UIVignetting::FillMesh(Mesh& mesh, const Rect& rect) const
{
    // Texture coordinates follow the position, so the inner edge gets the same share of the
    // texture as of the rectangle.
    const Vec2 inset = border / rect.size();
    mesh.AddRing(rect, WHOLE_TEXTURE, {rect.min + border, rect.max - border}, {inset, 1.0f - inset}, color);
}

} // namespace Velmora
