/*
 * Animates the box that states a decision's outcome. ShowPositive and ShowNegative go through
 * Begin, which ends the previous text, and then start a routine that brings the box in, holds it
 * and takes it out. Release runs the caller's callback as the box leaves. A passed check leaves
 * through Burst, which also sets off a particle effect; that object lives under the effects
 * camera, so Finish and OnDestroy handle it separately.
 */
#include "presentation/choices/DecisionFeedbackText.h"

#include "engine/core/Time.h"
#include "engine/gfx/Camera.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "framework/easing/Tweenf.h"
#include "framework/utils/UIHelper.h"
#include "presentation/choices/ChoiceFXController.h"

#include <glm/common.hpp>
#include <utility>

namespace Velmora {
namespace {

constexpr float UP = 1;
constexpr float DOWN = -1;
constexpr Vec2 REST_PIVOT{0, 0.5f};
constexpr double EFFECT_TIME = 2;
constexpr float EFFECT_CUE = 0.2f; // of the shrinking

float Smooth(float t)
{
    return glm::smoothstep(0.0f, 1.0f, t);
}

} // namespace

void DecisionFeedbackText::OnAttach()
{
    if (!s_Active)
        s_Active = this;
}

void DecisionFeedbackText::OnDestroy()
{
    if (m_AffinityCheckFX)
        m_AffinityCheckFX->Destroy();
}

void DecisionFeedbackText::ShowPositive(std::string text, bool isAffinityCheck, Action onBoxDisappear)
{
    Begin(std::move(text), m_PositiveColor, std::move(onBoxDisappear));
    StartRoutine(PlayPositive(isAffinityCheck));
}

void DecisionFeedbackText::ShowNegative(std::string text, Action onBoxDisappear)
{
    Begin(std::move(text), m_NegativeColor, std::move(onBoxDisappear));
    StartRoutine(PlayNegative());
}

void DecisionFeedbackText::Fade(float alpha)
{
    m_Text->color = Color::WHITE.WithAlpha(alpha);
    m_Background->color.a = m_BGAlpha * alpha;
}

void DecisionFeedbackText::Begin(std::string text, Color color, Action onBoxDisappear)
{
    // The old routine ends and the old callback runs before the new one is stored; otherwise the
    // earlier caller would never be released.
    Finish();
    Release();
    m_OnBoxDisappear = std::move(onBoxDisappear);
    m_Background->color = color;
    m_Text->setText(text);

    RectTransform& rect = m_Background->rectTransform();
    // Burst leaves the pivot in the centre, so it is put back before the position is set.
    rect.pivot = REST_PIVOT;
    rect.anchoredPosition = m_RestPosition;
    rect.sizeDelta.x = std::min(Layout::Measure(rect, AXIS_X).preferred, m_MaxWidth);
    object().SetActive(true);
}

void DecisionFeedbackText::Release()
{
    // The member is emptied before the call, so a callback that shows another text is not run
    // again by the Release in Begin.
    std::exchange(m_OnBoxDisappear, nullptr)();
}

// Also ends the running routine.
void DecisionFeedbackText::Finish()
{
    if (m_AffinityCheckFX)
        m_AffinityCheckFX->SetActive(false);
    // Burst shrinks the width to 0, which would leave the next text invisible.
    transform().localScale = Vec3(1);
    object().SetActive(false);
}

Routine DecisionFeedbackText::PlayPositive(bool isAffinityCheck)
{
    co_await Appear(UP);
    // Set ahead of time, so the wait below ends four seconds from here, unless ReleaseEffect
    // resets the clock: then it ends two seconds after the effect began. Finish hides the effect,
    // so it has to come after that.
    m_EffectClock = Time::time() + EFFECT_TIME;
    co_await Seconds(isAffinityCheck ? m_AffinityCheckDisplayDuration : m_DisplayDuration);
    if (isAffinityCheck)
        co_await Burst();
    else
        co_await Disappear(UP);
    co_await Until([this] { return Time::time() - m_EffectClock > EFFECT_TIME; });
    Finish();
}

Routine DecisionFeedbackText::PlayNegative()
{
    co_await Appear(DOWN);
    co_await Seconds(m_DisplayDuration);
    co_await Disappear(DOWN);
    Finish();
}

Routine DecisionFeedbackText::Appear(float direction)
{
    // Good news starts 10 units below its place and bad news 10 above; at t 1 the offset is gone.
    const auto arrive = [&](float t) {
        Fade(t);
        m_Background->rectTransform().anchoredPosition.y =
            m_RestPosition.y - direction * m_MoveOffset * (1 - Smooth(t));
        SlideText(direction, 1 - t);
    };
    co_await Tweenf::Update(arrive, m_AppearanceDuration);
}

Routine DecisionFeedbackText::Disappear(float direction)
{
    // The caller goes on as the box begins to leave; after a Burst it waits until the box has
    // closed.
    Release();
    const auto leave = [&](float t) {
        Fade(1 - t);
        m_Background->rectTransform().anchoredPosition.y = m_RestPosition.y + direction * m_MoveOffset * t;
        SlideText(direction, t);
    };
    co_await Tweenf::Update(leave, m_AppearanceDuration);
}

// Draws the text back against the direction of travel.
void DecisionFeedbackText::SlideText(float direction, float amount)
{
    // An amount of 0.5 gives -20, and truncation keeps the padding whole. The exact comparison
    // works because callers pass UP or DOWN on unchanged.
    const float padding = std::trunc(-m_TextOffsetY * amount);
    m_HLG->padding.bottom = direction == UP ? padding : 0;
    m_HLG->padding.top = direction == UP ? 0 : padding;
}

Routine DecisionFeedbackText::Burst()
{
    const Color color = m_Background->color;
    // 0.8 / 0.4 gives 2, so the panel is white halfway through, after 0.4 seconds. The weight then
    // passes 1, and Lerp has to hold it there.
    const float haste = m_FadeToWhiteDuration / m_AppearanceDuration;
    co_await Tweenf::Update([&](float t) { m_Background->color = Lerp(color, Color::WHITE, t * haste); },
                            m_FadeToWhiteDuration);
    co_await Seconds(m_StayWhiteDuration);

    // Makes the box close towards its middle instead of its left edge.
    UIHelper::SetPivotInPlace(Vec2(0.5f), m_Background->rectTransform());
    bool isReleased = false;
    const auto shrink = [&](float t) {
        transform().localScale.x = 1 - Smooth(t);
        // A frame can step over 0.2, hence the comparison, and the flag lets the effect start just
        // once.
        if (t >= EFFECT_CUE && !std::exchange(isReleased, true))
            ReleaseEffect();
    };
    co_await Tweenf::Update(shrink, m_ShrinkDuration);
    Release();
}

void DecisionFeedbackText::ReleaseEffect()
{
    m_EffectClock = Time::time();
    const Ref<Camera> camera = Camera::main();
    if (!camera)
        return;
    const Vec3 point(m_Background->rectTransform().screenRect().center(), ChoiceFXController::BackgroundDistance() - 1);
    ChoiceFXController::PlaceEffect(m_AffinityCheckFX, m_AffinityCheckFXTemplate, camera->ScreenToWorldPoint(point));
}

} // namespace Velmora
