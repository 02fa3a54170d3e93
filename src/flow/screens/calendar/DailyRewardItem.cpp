/*
 * Runs a calendar cell: its labels, the looks of today's highlight and the stamp that marks a
 * claimed reward. Today's cell can be stamped with an animation or at once, and both ways end in
 * ShowStamped, so the final pose is the same. Disabling today's cell hides the stamp, and enabling
 * it brings the highlight back.
 */
#include "flow/screens/calendar/DailyRewardItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/animation/AnimationGraphic.h"
#include "framework/easing/Tweenf.h"
#include "framework/records/LocalizableString.h"

namespace Velmora {
namespace {

constexpr float HIGHLIGHT_FADE_TIME = 0.34f;
constexpr float FALL_TIME = 0.67f;
constexpr float REBOUND_TIME = 0.1f;
constexpr float RIPPLE_TIME = 0.67f;
constexpr float PRESSED_SCALE = 0.8f;
constexpr float REBOUND_SCALE = 0.95f;
constexpr float RESTING_SCALE = 0.9f;

Tweenf::Progress Over(float seconds)
{
    return Tweenf::GetEnumerable(seconds, TweenfType::Linear, false, true);
}

} // namespace

void DailyRewardItem::OnEnable()
{
    // Cells without a highlight animation have nothing to restore.
    if (!m_TodayAnimation)
        return;
    // Stamping leaves the highlight at zero alpha, so it has to be made visible again here.
    m_TodayCanvasGroup->alpha = 1;
    PlayTodayAnimation();
}

void DailyRewardItem::OnDisable()
{
    if (m_Type == Type::Today && m_Stamp)
        m_Stamp->object().SetActive(false);
}

void DailyRewardItem::PlayTodayAnimation()
{
    if (!isActiveAndEnabled())
        return;
    m_TodayAnimation->ResetShow();
    m_TodayAnimation->Show();
}

void DailyRewardItem::SetDayAndAmount(int day, int64_t amount)
{
    // The day number is written only on cells other than today's.
    if (m_Type != Type::Today)
        m_Day->setText(Localize("UI.DailyReward.Day", day));
    m_Amount->setText("x" + std::to_string(amount));
}

void DailyRewardItem::ShowStamped()
{
    m_TodayCanvasGroup->alpha = 0;
    PoseStamp(RESTING_SCALE, 1, 0);
}

Routine DailyRewardItem::StampAnimation(Action onComplete)
{
    for (const float t : Over(FALL_TIME)) {
        // The highlight fades on its own shorter time: it is gone at t = 0.34 / 0.67, about
        // halfway through the fall, and the clamp holds it there.
        m_TodayCanvasGroup->alpha = 1 - Clamp01(t * FALL_TIME / HIGHLIGHT_FADE_TIME);
        // While falling, the stamp turns opaque and straightens, reaching zero rotation as it
        // lands.
        PoseStamp(Tweenf::QuinticEaseIn(m_InitialStampScale, PRESSED_SCALE, t), t, m_InitialStampRotation * (1 - t));
        co_await NextFrame();
    }
    for (const float t : Over(REBOUND_TIME)) {
        PoseStamp(Lerp(PRESSED_SCALE, REBOUND_SCALE, t), 1, 0);
        co_await NextFrame();
    }
    // Settles the stamp from the rebound's 0.95 to its resting 0.9 before the ripple starts.
    ShowStamped();
    for (const float t : Over(RIPPLE_TIME)) {
        // The ripple grows from its normal size to double while it fades out.
        m_BackStamp->transform().localScale = Vec3(1 + t);
        m_BackStamp->color.a = 1 - t;
        co_await NextFrame();
    }
    co_await RealSeconds(m_WaitAfterStampAnim);
    // Reached only after the fall, rebound, ripple and wait, about 1.64 seconds with the default
    // wait.
    onComplete();
}

void DailyRewardItem::PoseStamp(float scale, float alpha, float rotation)
{
    // Needed on each pose, since OnDisable may have switched the stamp off.
    m_Stamp->object().SetActive(true);
    m_Stamp->color.a = alpha;
    m_Stamp->transform().localScale = Vec3(scale);
    m_Stamp->transform().localRotation = rotation;
}

} // namespace Velmora
