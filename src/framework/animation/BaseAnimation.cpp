#include "framework/animation/BaseAnimation.h"

#include "framework/animation/AnimationManager.h"

#include <utility>

namespace Velmora {

void BaseAnimation::Timeline::Add(float duration, bool wait)
{
    m_Length = std::max(m_Length, m_Waited + duration);
    if (wait)
        m_Waited += duration;
}

float BaseAnimation::GetDuration(AnimationStack stack) const
{
    if (stack == AnimationStack::None)
        return 0;
    const float cached = m_Durations[static_cast<size_t>(stack)];
    // One that was added to an active object was created before it had any steps.
    return cached > 0 ? cached : ComputeDuration(stack);
}

void BaseAnimation::OnCreate()
{
    using enum AnimationStack;
    m_Durations = {ComputeDuration(Show), ComputeDuration(Hide), ComputeDuration(Click)};
}

// With its object inactive the routines are dead and no end will come, so input must not wait for one.
void BaseAnimation::OnDisable()
{
    if (!object().activeInHierarchy())
        Unregister();
}

void BaseAnimation::Register()
{
    if (!std::exchange(m_IsRegistered, true))
        AnimationManager::Instance().RegisterPlayingAnimation(*this);
}

void BaseAnimation::Unregister()
{
    if (std::exchange(m_IsRegistered, false))
        AnimationManager::Instance().UnregisterPlayingAnimation(*this);
}

} // namespace Velmora
