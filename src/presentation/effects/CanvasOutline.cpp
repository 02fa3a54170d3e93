/*
 * Anchors four bars to the edges of their parent's rectangle, so that they follow it when it
 * changes size. Resize and OnEnable place them at once; while animated, OnUpdate derives size and
 * opacity again each frame from the real time since enabling.
 */
#include "presentation/effects/CanvasOutline.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace Velmora {

void CanvasOutline::Resize(float size)
{
    m_Size = size;
    PlaceBars(size);
}

void CanvasOutline::OnEnable()
{
    m_AnimationTimestamp = Time::unscaledTime();
    PlaceBars(isAnimated ? 0 : m_Size);
}

void CanvasOutline::OnUpdate()
{
    if (!isAnimated)
        return;
    // The age is in seconds and is not scaled by the duration: with a duration of 3, the bars have
    // faded out after one second and stay clear for two.
    const auto age = static_cast<float>(std::fmod(Time::unscaledTime() - m_AnimationTimestamp, animationDuration));
    PlaceBars(Lerp(0, m_Size, age));
    for (const Ref<RectTransform>& bar : m_Bars)
        Ref(bar->GetComponent<Image>())->color.a = Clamp01(1 - age);
}

// The bottom and top bars cover the corners too.
void CanvasOutline::PlaceBars(float size)
{
    struct Place {
        Rect anchors;
        Rect offsets;
    };
    const std::array<Place, 4> places{{
        {{{0, 0}, {1, 0}}, {{-size, -size}, {size, 0}}},
        {{{0, 1}, {1, 1}}, {{-size, 0}, {size, size}}},
        {{{0, 0}, {0, 1}}, {{-size, 0}, {0, 0}}},
        {{{1, 0}, {1, 1}}, {{0, 0}, {size, 0}}},
    }};
    for (size_t i = 0; i < places.size(); ++i) {
        RectTransform* bar = m_Bars[i].get();
        if (!bar)
            continue;
        const auto& [anchors, offsets] = places[i];
        bar->anchorMin = anchors.min;
        bar->anchorMax = anchors.max;
        bar->sizeDelta = offsets.size();
        // An anchored position is that of the pivot. For size 4 and a centred pivot, the bottom
        // bar spans (-4, -4) to (4, 0) and goes to (0, -2).
        bar->anchoredPosition = offsets.min + offsets.size() * bar->pivot;
    }
}

} // namespace Velmora
