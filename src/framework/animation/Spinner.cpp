/*
 * Loops three squares through a staggered slide in, a rest and a slide out. Cycle sets the rhythm
 * and runs Arrive and Depart for each square, which take the square's present position as its
 * home. Each slide therefore has to leave the square at home, and OnDisable restores the positions
 * when it cuts one off.
 */
#include "framework/animation/Spinner.h"

#include "engine/ui/Graphic.h"
#include "framework/easing/Tweenf.h"

namespace Velmora {
namespace {

// Start beat plus slide is equal for all three: 0.07 + 0.27, 0.14 + 0.2 and 0.21 + 0.13 are each
// 0.34 s, so the squares land together.
constexpr float BEAT = 0.07f;
constexpr float REST = 0.33f;
constexpr float LEFT_SLIDE = 0.27f;
constexpr float MIDDLE_SLIDE = 0.2f;
constexpr float RIGHT_SLIDE = 0.13f;

Tweenf::Progress RealTime(float duration)
{
    return Tweenf::GetEnumerable(duration, TweenfType::Linear, false, true);
}

} // namespace

void Spinner::OnCreate()
{
    m_LeftX = leftSquare->rectTransform().anchoredPosition.x;
    m_RightX = rightSquare->rectTransform().anchoredPosition.x;
}

void Spinner::OnEnable()
{
    leftSquare->renderAlpha = middleSquare->renderAlpha = rightSquare->renderAlpha = 0;
    if (playOnEnable)
        Play();
}

void Spinner::OnDisable()
{
    m_IsPlaying = false;
    StopAllRoutines();
    leftSquare->rectTransform().anchoredPosition = {m_LeftX, 0};
    middleSquare->rectTransform().anchoredPosition = {0, 0};
    rightSquare->rectTransform().anchoredPosition = {m_RightX, 0};
}

void Spinner::Play()
{
    m_IsPlaying = true;
    StartRoutine(Cycle());
}

Routine Spinner::Cycle()
{
    while (m_IsPlaying) {
        co_await RealSeconds(BEAT);
        StartRoutine(Arrive(leftSquare, LEFT_SLIDE));
        co_await RealSeconds(BEAT);
        StartRoutine(Arrive(middleSquare, MIDDLE_SLIDE));
        co_await RealSeconds(BEAT);
        co_await Arrive(rightSquare, RIGHT_SLIDE);
        co_await RealSeconds(REST);

        StartRoutine(Depart(rightSquare, RIGHT_SLIDE));
        StartRoutine(Depart(middleSquare, MIDDLE_SLIDE));
        // The left slide is the longest, so waiting for it covers the other two.
        co_await Depart(leftSquare, LEFT_SLIDE);
        co_await RealSeconds(BEAT);
    }
}

Routine Spinner::Arrive(Ref<Graphic> square, float duration)
{
    const float target = square->rectTransform().anchoredPosition.x;
    for (const float t : RealTime(duration)) {
        square->renderAlpha = t;
        // With a distance of 75 the square starts 75 left of home; at t = 0.5 it is only about 2.3
        // away.
        square->rectTransform().anchoredPosition.x = Tweenf::QuinticEaseOut(-distance, 0, t) + target;
        if (t < 1)
            co_await NextFrame();
    }
}

Routine Spinner::Depart(Ref<Graphic> square, float duration)
{
    const float initial = square->rectTransform().anchoredPosition.x;
    for (const float t : RealTime(duration)) {
        square->renderAlpha = 1 - t;
        square->rectTransform().anchoredPosition.x = Tweenf::QuinticEaseIn(0, distance, t) + initial;
        if (t < 1)
            co_await NextFrame();
    }
    // The square is fully transparent by now, so the jump back home is not seen.
    square->rectTransform().anchoredPosition.x = initial;
}

} // namespace Velmora
