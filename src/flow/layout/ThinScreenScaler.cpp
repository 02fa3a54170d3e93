/*
 * Measures how much taller than 16:9 the screen is, to size both the canvas and the centred band.
 */
#include "flow/layout/ThinScreenScaler.h"

#include "engine/device/Screen.h"

namespace Velmora {
namespace {

// Above 1 for a screen that is taller than 16:9.
float Thinness()
{
    // 1080 by 1920 gives 1, and 1080 by 2400 gives 1.25.
    return Screen::size().y * 9 / (Screen::size().x * 16);
}

} // namespace

Vec2 ThinScreenScaler::referenceResolution() const
{
    return {Canvas::REFERENCE_SIZE.x, std::max(Thinness(), 1.0f) * ReferenceHeight};
}

void ThinScreenScaler::OnCreate()
{
    RectTransform& band = rectTransform();
    band.Stretch();
    if (Thinness() <= 1)
        return;
    // With both vertical anchors on one point, sizeDelta.y is the height itself.
    band.anchorMin.y = band.anchorMax.y = 0.5f;
    band.sizeDelta.y = ReferenceHeight;
}

} // namespace Velmora
