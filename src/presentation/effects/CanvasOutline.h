#pragma once

#include "engine/core/Component.h"

#include <array>

namespace Velmora {

class RectTransform;

// Places four bars, each with an image, around their parent's rectangle: fixed, or as a pulse that grows and fades.
class CanvasOutline final : public Component {
public:
    using Bars = std::array<Ref<RectTransform>, 4>; // bottom, top, left, right

    bool isAnimated = false;
    float animationDuration = 1; // real seconds from one pulse to the next; a pulse itself takes one

    void SetOutlineComponents(const Bars& components) { m_Bars = components; }
    float Size() const { return m_Size; }
    void Resize(float size);

private:
    void OnEnable() override;
    void OnUpdate() override;
    void PlaceBars(float size);

    float m_Size = 0;
    Bars m_Bars;
    double m_AnimationTimestamp = 0;
};

} // namespace Velmora
