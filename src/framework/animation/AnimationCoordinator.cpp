/*
 * Plays a list of other animations on a timetable and raises a single end event when the tracked
 * ones are over. Play hands the chosen stack to PlayEntries, where each entry must lead to one
 * OnEntryEnd call: from its target's end event, or directly if it is skipped or not tracked. Those
 * calls count m_RemainingCallbacks down, and the last one makes the coordinator idle and tells the
 * listeners. Stop breaks this off by silencing the targets and forcing the count to its end.
 */
#include "framework/animation/AnimationCoordinator.h"

#include "engine/core/SceneObject.h"

#include <utility>

namespace Velmora {

void AnimationCoordinator::Play(AnimationStack stack, bool isRootCall)
{
    object().SetActive(true);
    m_CurrentPlayingStack = stack;
    // The object was just switched on, so only an inactive parent leads here. The end is told at
    // once, so that listeners do not wait for a play that never starts.
    if (!object().activeInHierarchy()) {
        EndEvent(stack)(this);
        return;
    }
    if (isRootCall)
        Register();
    StartRoutine(PlayEntries(EntriesOf(stack)));
}

// The list is taken by value, so a change to the stack during the play does not disturb the loop.
Routine AnimationCoordinator::PlayEntries(Stack entries)
{
    m_RemainingCallbacks = entries.size();
    m_TriggerEndAnimationCallback = true;
    // With no entries the count is already zero, and this call goes straight to the end.
    if (entries.empty())
        OnEntryEnd(nullptr);

    for (const AnimationCoordinatorData& entry : entries) {
        // The delay of a missing or disabled target is left out, so a skipped entry holds up
        // nothing.
        if (entry.target && entry.target->enabled() && entry.delay > 0)
            co_await Seconds(entry.delay, useUnscaledTime);

        if (!entry.target)
            Log::Warning("The animation coordinator {} has a target null!", name());
        if (!entry.target || !entry.target->enabled() || entry.type == AnimationStack::None) {
            OnEntryEnd(nullptr);
            continue;
        }
        const float duration = entry.target->GetDuration(entry.type);
        StartEntry(entry);
        // If the first entry has delay 0.2, duration 0.5 and wait, a second one with delay 0.1
        // starts at 0.8 seconds; without wait it starts at 0.3.
        if (entry.wait)
            co_await Seconds(duration, useUnscaledTime);
    }
}

void AnimationCoordinator::StartEntry(const AnimationCoordinatorData& entry)
{
    if (!entry.dontTrack) {
        // A play that died with its object has left its listener behind.
        AnimationEnd& end = entry.target->EndEvent(entry.type);
        end -= Bind(this, &AnimationCoordinator::OnEntryEnd);
        // Added before Play, because a target can end within that very call, as a coordinator
        // under an inactive parent does.
        end += Bind(this, &AnimationCoordinator::OnEntryEnd);
    }
    entry.target->Play(entry.type, false);
    // An untracked entry counts as over as soon as it starts, so the count still reaches zero.
    if (entry.dontTrack)
        OnEntryEnd(nullptr);
}

void AnimationCoordinator::OnEntryEnd(Ref<BaseAnimation> finished)
{
    if (finished) {
        // Which of the three events fired is not known here, so the listener is taken off all of
        // them.
        for (AnimationEnd* end : {&finished->onShow, &finished->onHide, &finished->onClick})
            *end -= Bind(this, &AnimationCoordinator::OnEntryEnd);
    }
    // With three entries the first two calls return here, at 2 and 1; the third reaches 0 and ends
    // the play.
    if (m_RemainingCallbacks > 0 && --m_RemainingCallbacks > 0)
        return;

    // Idle before the listeners hear of it, since they may play another stack.
    const AnimationStack ended = std::exchange(m_CurrentPlayingStack, AnimationStack::None);
    Unregister();
    // A late call finds None here and raises nothing a second time.
    if (ended != AnimationStack::None && m_TriggerEndAnimationCallback)
        EndEvent(ended)(this);
}

void AnimationCoordinator::Stop(bool triggerEndAnimationCallback, bool isRootCall)
{
    if (m_CurrentPlayingStack == AnimationStack::None || m_RemainingCallbacks == 0)
        return;
    m_TriggerEndAnimationCallback = triggerEndAnimationCallback;
    // The timetable stops first, or it would go on to start further entries.
    StopAllRoutines();

    for (const AnimationCoordinatorData& entry : EntriesOf(m_CurrentPlayingStack)) {
        if (!entry.target)
            continue;
        // Cleared before the target stops, so that no end event comes back to OnEntryEnd. This
        // drops listeners added by others as well.
        entry.target->onShow.Clear();
        entry.target->onHide.Clear();
        entry.target->onClick.Clear();
        entry.target->Stop(false, true);
    }
    if (isRootCall) {
        // However many entries are outstanding, a count of 1 makes the next call the last one.
        m_RemainingCallbacks = 1;
        OnEntryEnd(nullptr);
    }
}

void AnimationCoordinator::Reset(AnimationStack stack)
{
    Stop(false, true);
    for (const AnimationCoordinatorData& entry : EntriesOf(stack)) {
        if (entry.target && entry.type != AnimationStack::None)
            entry.target->Reset(entry.type);
    }
}

// An entry without a target adds its delay alone.
float AnimationCoordinator::ComputeDuration(AnimationStack stack) const
{
    Timeline timeline;
    for (const AnimationCoordinatorData& entry : EntriesOf(stack))
        timeline.Add(entry.delay + (entry.target ? entry.target->GetDuration(entry.type) : 0), entry.wait);
    return timeline.length();
}

} // namespace Velmora
