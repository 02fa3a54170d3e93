#pragma once

#include "engine/ui/Graphic.h"

namespace Velmora {

// Tints the rim of its rectangle, more and more towards the edge. The inside is not drawn at all.
class UIVignetting final : public Graphic {
public:
    UIVignetting();

    Vec2 border{50};
    float strength = 1; // scales every intensity

    float intensity() const { return m_Intensity; }
    void setIntensity(float intensity) { m_Intensity = std::max(0.0f, intensity); }

    void Draw(Painter& painter, const Placement& placement) override;

private:
    void FillMesh(Mesh& mesh, const Rect& rect) const override;

    float m_Intensity = 1;
};

} // namespace Velmora
