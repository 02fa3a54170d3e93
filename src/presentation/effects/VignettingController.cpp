/*
 * Runs one routine that fades the vignette in, holds or pulses it until Hide raises a flag, then
 * fades it out and deactivates the object. Show replaces a running routine and activates the
 * object again, which is otherwise inactive from creation on.
 */
#include "presentation/effects/VignettingController.h"

#include "engine/core/Time.h"
#include "framework/easing/Tweenf.h"
#include "presentation/effects/UIVignetting.h"

namespace Velmora {

void VignettingController::OnCreate()
{
    // The first one created takes the shared place; later ones leave it alone.
    if (!s_ActiveVignetting)
        s_ActiveVignetting = this;
    m_UIVignetting = GetComponent<UIVignetting>();
    object().SetActive(false);
}

void VignettingController::SetColor(Color color)
{
    m_UIVignetting->color = color;
}

void VignettingController::SetIntensity(float intensity)
{
    m_UIVignetting->setIntensity(intensity);
}

void VignettingController::Show(float fadeInDuration, float fadeOutDuration, float targetIntensity, bool needToPulse,
                                float pulsingMin, float pulsingMax, float pulsingDuration, AnimationCurve pulsingCurve)
{
    std::optional<Pulse> pulse;
    if (needToPulse)
        pulse = Pulse{pulsingMin, pulsingMax, pulsingDuration, std::move(pulsingCurve)};

    // Hide only leaves this flag behind. If it were still raised from the last time, the new
    // vignette would fade out as soon as it had faded in.
    m_NeedToStopVignetting = false;
    StopAllRoutines();
    object().SetActive(true);
    StartRoutine(Play(fadeInDuration, fadeOutDuration, targetIntensity, std::move(pulse)));
}

Routine VignettingController::Play(float fadeInDuration, float fadeOutDuration, float targetIntensity,
                                   std::optional<Pulse> pulse)
{
    const Callback<float> setIntensity = Bind(this, &VignettingController::SetIntensity);
    co_await Tweenf::Update(setIntensity, fadeInDuration, 0.0f, targetIntensity);
    for (float elapsed = 0; !m_NeedToStopVignetting; elapsed += Time::deltaTime()) {
        // The curve runs over 0 to 1 in one pulse duration, and its value may overshoot the range.
        // From 0.5 to 1.5, a curve value of 0.5 gives an intensity of 1, in place of the target.
        if (pulse)
            SetIntensity(LerpUnclamped(pulse->min, pulse->max, pulse->curve.Evaluate(elapsed / pulse->duration)));
        co_await NextFrame();
    }
    // Starts from the present intensity, since a pulse may have left it far from the target;
    // starting at the target would show a jump.
    co_await Tweenf::Update(setIntensity, fadeOutDuration, m_UIVignetting->intensity(), 0.0f);
    object().SetActive(false);
}

} // namespace Velmora
