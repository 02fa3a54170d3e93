/*
 * Runs one of three step stacks as a routine on the component's object. Reset must come first: it
 * binds the steps, clears their done flags and applies their start values. Play then walks the
 * stack and ends in Finish, while Stop cuts it short.
 */
#include "framework/animation/AnimationGraphic.h"

#include "engine/ui/RectTransform.h"

#include <utility>

namespace Velmora {

void AnimationGraphic::Play(AnimationStack stack, bool isRootCall)
{
    if (isRootCall)
        Register();
    object().SetActive(true);
    m_CurrentPlayingStack = stack;
    // Routines need an active object, so under an inactive parent the stack ends at once and its
    // listeners still hear of it.
    if (object().activeInHierarchy())
        StartRoutine(PlaySteps(stack, EndEvent(stack)));
    else
        Finish(stack, EndEvent(stack));
}

Routine AnimationGraphic::PlaySteps(AnimationStack stack, AnimationEnd listeners)
{
    Stack& steps = StepsOf(stack);
    for (AnimationStep& step : steps) {
        if (step.wait)
            co_await step.Process(1);
        else
            StartRoutine(step.Process(1));
    }
    // Steps that were not waited for may still be running here.
    co_await Until([&steps] { return std::ranges::all_of(steps, &AnimationStep::Done); });
    Finish(stack, listeners);
}

void AnimationGraphic::Finish(AnimationStack stack, const AnimationEnd& listeners)
{
    // State and registration are cleared before the listeners run, so a listener can start the
    // next animation without this one undoing it.
    m_CurrentPlayingStack = AnimationStack::None;
    Unregister();
    if (stack == AnimationStack::Hide && disableObjectOnHide)
        object().SetActive(false);
    listeners(this);
}

void AnimationGraphic::Stop(bool triggerEndAnimationCallback, bool /*isRootCall*/)
{
    StopAllRoutines();
    const AnimationStack stopped = std::exchange(m_CurrentPlayingStack, AnimationStack::None);
    Unregister();
    if (stopped != AnimationStack::None && triggerEndAnimationCallback)
        EndEvent(stopped)(this);
}

void AnimationGraphic::Reset(AnimationStack stack)
{
    Stop(false, true);
    // Backwards, so that of several steps on one value the first one's start is what stays.
    Stack& steps = StepsOf(stack);
    for (auto step = steps.rbegin(); step != steps.rend(); ++step)
        step->Reset(RectTransform::Of(object()), *this);
}

float AnimationGraphic::ComputeDuration(AnimationStack stack) const
{
    // A waiting 0.3 s step, a non-waiting 0.6 s one and a waiting 0.2 s one give max(0.3, 0.9,
    // 0.5) = 0.9 s.
    Timeline timeline;
    for (const AnimationStep& step : Pick(stack, showStack, hideStack, clickStack))
        timeline.Add(step.delay + step.duration, step.wait);
    return timeline.length();
}

} // namespace Velmora
