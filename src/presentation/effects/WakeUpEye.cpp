/*
 * Moves two eyelids apart and together through one value, the openness, where 0 is shut and 1
 * fully open. Each Play method activates the object and starts a routine that changes this value
 * over time. The two opening motions deactivate the object at their end, and OnDisable then shuts
 * the lids, ready for the next use.
 */
#include "presentation/effects/WakeUpEye.h"

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "framework/View.h"
#include "framework/easing/Tweenf.h"
#include "presentation/stage/Background.h"

#include <utility>

namespace Velmora {

Ref<WakeUpEye> WakeUpEye::GetInstance()
{
    return FindOrInstantiate(s_Instance, TEMPLATE);
}

void WakeUpEye::OnCreate()
{
    // The places the lids are built in count as shut; SetOpenness measures from them.
    m_UpperBaseY = m_Upper->anchoredPosition.y;
    m_LowerBaseY = m_Lower->anchoredPosition.y;
    if (!m_StartClosed)
        object().SetActive(false);
}

// The time of the last key, or 0 for an empty curve, in which case WakeUp goes straight to its
// end.
float WakeUpEye::length() const
{
    return m_AnimationCurve.keys().empty() ? 0 : m_AnimationCurve.keys().back().time;
}

void WakeUpEye::PlayWakeUp()
{
    Play(WakeUp());
}

void WakeUpEye::PlayOpen(bool resumeGame)
{
    Play(Open(resumeGame));
}

void WakeUpEye::PlayClose(Action onClosed)
{
    Play(Close(std::move(onClosed)));
}

void WakeUpEye::ShowClosed()
{
    object().SetActive(true);
    SetOpenness(0);
}

void WakeUpEye::Play(Routine motion)
{
    // Needed first, because the object is inactive after an opening.
    object().SetActive(true);
    StartRoutine(std::move(motion));
}

Routine WakeUpEye::WakeUp()
{
    constexpr float ASLEEP_DURATION = 2;

    if (const float duration = length(); duration > 0) {
        co_await Seconds(ASLEEP_DURATION);
        Background::instance()->Blur(0, true);
        bool isSharpening = false;
        for (const float t : Tweenf::GetEnumerable(duration)) {
            // The curve is keyed in seconds, so the progress is scaled back by its length. It may
            // fall as well as rise, which makes the blinks.
            SetOpenness(m_AnimationCurve.Evaluate(t * duration));
            // The exchange lets this through once. On a curve of 3 seconds, the blur starts to
            // clear at 1.5 and takes the other 1.5.
            if (t >= 0.5f && !std::exchange(isSharpening, true))
                Background::instance()->Unblur(duration / 2, false);
            co_await NextFrame();
        }
    }
    object().SetActive(false);
}

Routine WakeUpEye::Open(bool resumeGame)
{
    // Not waited for: the background clears while the lids open, over the same time.
    if (!resumeGame)
        Background::instance()->Unblur(m_SimpleEyeOpenDuration, false);
    co_await Tweenf::Update(Bind(this, &WakeUpEye::SetOpenness), m_SimpleEyeOpenDuration, TweenfType::QuinticEaseIn);
    object().SetActive(false);
}

Routine WakeUpEye::Close(Action onClosed)
{
    co_await Tweenf::Update(Bind(this, &WakeUpEye::SetOpenness), m_EyeCloseDuration, 1.0f, 0.0f);
    // The object is still active here, with the lids shut, so the screen stays covered while the
    // callback runs.
    onClosed();
}

void WakeUpEye::SetOpenness(float openness)
{
    if (!m_Upper || !m_Lower)
        return; // the scene is being taken down
    // The lids move the same way in opposite directions: with an offset of 1000, an openness of
    // 0.25 raises the upper by 250 and lowers the lower by 250.
    m_Upper->anchoredPosition.y = m_UpperBaseY + openness * m_MaxOffset;
    m_Lower->anchoredPosition.y = m_LowerBaseY - openness * m_MaxOffset;
}

} // namespace Velmora
