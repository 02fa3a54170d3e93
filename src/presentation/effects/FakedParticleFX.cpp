/*
 * Computes opacity and angle from the time since the cycle began, and picks a new place each time
 * a cycle is over.
 */
#include "presentation/effects/FakedParticleFX.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace Velmora {

void FakedParticleFX::Enable()
{
    m_Timestamp = Time::unscaledTime();
    m_LocalPosition = rectTransform().anchoredPosition;
}

void FakedParticleFX::OnUpdate()
{
    const float phase =
        static_cast<float>(std::max(0.0, Time::unscaledTime() - fadeDelay - m_Timestamp)) / fadeDuration;
    Ref(GetComponent<Image>())->color.a = std::abs(std::sin(phase * PI)) * maxAlpha;
    transform().localRotation = phase * rotation;
    if (phase <= 1)
        return;

    // Whole cycles are dropped and the remainder is kept: a phase of 2.3 goes on at 0.3. The image
    // is nearly clear at the turn of a cycle, which hides the jump.
    m_Timestamp += fadeDuration * std::floor(phase);
    const Vec2 offset{Random::Range(-maxOffset, maxOffset), Random::Range(-maxOffset, maxOffset)};
    // Offsets start from home, so the jumps do not add up.
    rectTransform().anchoredPosition = m_LocalPosition + offset;
}

} // namespace Velmora
