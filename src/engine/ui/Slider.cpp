/*
 * Turns a pointer's place along the track into a value, keeps it in range, and updates the fill
 * before listeners hear of a change.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/Image.h"

#include <utility>

namespace Velmora {

void Slider::setValue(float value)
{
    // Unlike std::clamp, this is also defined when minValue exceeds maxValue: minValue then wins.
    const float previous = std::exchange(m_Value, std::max(minValue, std::min(value, maxValue)));
    ShowValue();
    if (m_Value != previous)
        onValueChanged(m_Value);
}

void Slider::OnPointerMove(const PointerEvent& event)
{
    if (!interactable)
        return;
    const Rect track = rectTransform().rect();
    const float x = rectTransform().ScreenToLocalPoint(event.position).x;
    setValue(Lerp(minValue, maxValue, InverseLerp(track.min.x, track.max.x, x)));
}

void Slider::ShowValue()
{
    if (fill)
        fill->fillAmount = normalizedValue();
}

} // namespace Velmora
