#pragma once

#include "engine/ui/Graphic.h"

namespace Velmora {

// A solid frame around the graphic of its parent, as large as that is at any moment.
class RectFrame final : public Graphic {
public:
    static constexpr float MAX_EFFECT_DISTANCE = 600;

    Color effectColor = Color::BLACK;
    bool useGraphicAlpha = true; // the parent's opacity in place of the colour's

    // The thickness at the sides, and at the top and bottom.
    Vec2 effectDistance() const { return m_EffectDistance; }
    void setEffectDistance(Vec2 distance);

private:
    void FillMesh(Mesh& mesh, const Rect& rect) const override;

    Vec2 m_EffectDistance{1};
};

} // namespace Velmora
