/*
 * Fades a hint in or out through its CanvasGroup, with m_IsWanted holding whether it should be on
 * the screen.
 */
#include "flow/screens/hud/TutorialOverlay.h"

#include "engine/ui/Graphic.h"
#include "framework/easing/Tweenf.h"

namespace Velmora {

void TutorialOverlay::Show()
{
    m_IsWanted = true;
    object().SetActive(true);
    GetComponent<CanvasGroup>()->alpha = 0;
    StopAllRoutines();
    StartRoutine(FadeTo(1));
}

void TutorialOverlay::Hide()
{
    // While suspended the object is inactive and there is nothing to fade, so the cleared flag
    // alone keeps SetSuspended(false) from bringing the hint back.
    m_IsWanted = false;
    StopAllRoutines();
    if (object().activeInHierarchy())
        StartRoutine(FadeTo(0));
}

void TutorialOverlay::SetSuspended(bool suspended)
{
    GetComponent<CanvasGroup>()->alpha = 1;
    object().SetActive(m_IsWanted && !suspended);
}

Routine TutorialOverlay::FadeTo(float alpha)
{
    constexpr float FADE_DURATION = 0.3f;

    CanvasGroup& group = *GetComponent<CanvasGroup>();
    // Starts from the present alpha, so a Hide halfway through a Show fades on from there without
    // a jump.
    co_await Tweenf::Update([&](float value) { group.alpha = value; }, FADE_DURATION, group.alpha, alpha);
    object().SetActive(m_IsWanted);
}

} // namespace Velmora
