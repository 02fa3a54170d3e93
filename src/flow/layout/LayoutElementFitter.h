#pragma once

#include "engine/ui/Layout.h"

namespace Velmora {

// Keeps the size that a picture asks of its row or column in step with an aspect ratio.
// It shares its object with an Image and a LayoutElement.
class LayoutElementFitter final : public UIBehaviour {
public:
    using AspectMode = AspectRatioFitter::Mode;

    static constexpr float DEFAULT_RATIO = 3;

    LayoutElementFitter(AspectMode mode, bool useImageNativeRatio, float aspectRatio = DEFAULT_RATIO)
        : m_AspectMode(mode), m_UseImageNativeRatio(useImageNativeRatio), m_AspectRatio(aspectRatio)
    {
    }

    void Resize();
    void FitSelf(Axis) override { Resize(); }

private:
    AspectMode m_AspectMode;
    bool m_UseImageNativeRatio;
    float m_AspectRatio;
};

} // namespace Velmora
