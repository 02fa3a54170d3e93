/*
 * Builds the frame as a ring of mesh around the parent's graphic, whose size and opacity are read
 * at each fill.
 */
#include "presentation/effects/RectFrame.h"

#include "engine/gfx/Mesh.h"

namespace Velmora {

void RectFrame::setEffectDistance(Vec2 distance)
{
    // Negative values pass too; they put the ring inside the parent's edge.
    m_EffectDistance = glm::clamp(distance, -MAX_EFFECT_DISTANCE, MAX_EFFECT_DISTANCE);
}

void RectFrame::FillMesh(Mesh& mesh, const Rect&) const
{
    const Graphic* framed = object().parent()->GetComponent<Graphic>();
    if (!framed)
        return;
    const Vec2 half = framed->rectTransform().size() / 2.0f;
    // The thickness as a share of the parent's full size: 10 on a parent of 200 by 100 gives 0.05
    // and 0.1.
    const Vec2 inset = m_EffectDistance / (2.0f * half);
    const Color frameColor = useGraphicAlpha ? effectColor.WithAlpha(framed->color.a) : effectColor;
    mesh.AddRing({-half, half}, {inset, 1.0f - inset}, {-half - m_EffectDistance, half + m_EffectDistance},
                 WHOLE_TEXTURE, frameColor);
}

} // namespace Velmora
