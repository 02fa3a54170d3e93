/*
 * Moves one property of a UI element from a start to an end value. Reset binds the target and
 * shows the start, then Process waits out the delay and applies an eased value each frame until it
 * marks the step done. The owning AnimationGraphic polls that mark to learn when its stack is
 * over.
 */
#include "framework/animation/AnimationStep.h"

#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "framework/animation/AnimationGraphic.h"
#include "framework/easing/Tweenf.h"

#include <utility>

namespace Velmora {

AnimationStep AnimationStep::WithTimingOf(const AnimationStep& other)
{
    AnimationStep step;
    step.duration = other.duration;
    step.wait = other.wait;
    step.delay = other.delay;
    step.tween = other.tween;
    return step;
}

void AnimationStep::Reset(RectTransform& target, AnimationGraphic& parent)
{
    m_Done = false;
    m_Target = target;
    if (!m_TargetGraphic)
        m_TargetGraphic = target.GetComponent<Graphic>();
    if (!m_TargetCanvasGroup)
        m_TargetCanvasGroup = target.GetComponent<CanvasGroup>();
    if (!m_Parent)
        m_Parent = parent;

    if (alphaApplyToCanvasGroup)
        alphaTarget = AlphaTarget::CanvasGroup;
    // Taken only once, because later resets find the element wherever an animation left it.
    // Standing at (100, 0) with a delta of (0, -50), it runs from (100, -50) to (100, 0).
    if (type == AnimationType::AnchorPosition && anchorPositionIsDelta && !std::exchange(m_IsAnchorPositionSet, true)) {
        anchorPositionTo = target.anchoredPosition;
        anchorPositionFrom = anchorPositionTo + anchorPositionDelta;
    }
    Apply(0);
}

Routine AnimationStep::Process(float timeScale)
{
    if (!m_Target) {
        Log::Error("PLEASE RESET THE ANIMATION STACK BEFORE USE IT!");
        // Counts as done, or the stack would wait for this step forever.
        m_Done = true;
        co_return;
    }
    if (delay > 0)
        co_await Seconds(delay, m_Parent->useUnscaledTime);

    const Tweenf::TweenFunc ease = Tweenf::GetTweenFunction(tween, true);
    // Read after the delay, so the delay takes nothing from the duration.
    const double timestamp = GetTimestamp();
    for (float t = 0; t < 1;) {
        // At time scale 1, 0.1 s into a 0.4 s step gives 0.25. A zero duration goes straight to 1
        // and avoids the division.
        t = duration > 0 ? Clamp01(GetElapsedTime(timestamp) * timeScale / duration) : 1;
        Apply(ease(0, 1, t));
        co_await NextFrame();
    }
    m_Done = true;
}

double AnimationStep::GetTimestamp() const
{
    return Time::time(m_Parent->useUnscaledTime);
}

// Back easing leaves the range 0 to 1, so the interpolation must not clamp.
void AnimationStep::Apply(float eased) const
{
    switch (type) {
    case AnimationType::Alpha: SetAlpha(LerpUnclamped(alphaFrom, alphaTo, eased)); break;
    case AnimationType::Scale: m_Target->transform().localScale = LerpUnclamped(scaleFrom, scaleTo, eased); break;
    case AnimationType::AnchorPosition:
        m_Target->anchoredPosition = LerpUnclamped(anchorPositionFrom, anchorPositionTo, eased);
        break;
    }
}

void AnimationStep::SetAlpha(float alpha) const
{
    switch (alphaTarget) {
    case AlphaTarget::Color: m_TargetGraphic->color.a = alpha; break;
    case AlphaTarget::CanvasRenderer: m_TargetGraphic->renderAlpha = alpha; break;
    case AlphaTarget::CanvasGroup: m_TargetCanvasGroup->alpha = alpha; break;
    }
}

} // namespace Velmora
