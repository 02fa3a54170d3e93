#pragma once

#include "framework/animation/BaseAnimation.h"

namespace Velmora {

struct AnimationCoordinatorData {
    Ref<BaseAnimation> target;
    BaseAnimation::AnimationStack type = BaseAnimation::AnimationStack::Show; // which of the target's stacks
    float delay = 0;                                                          // holds up the later entries too
    bool wait = false;      // the next entry starts only after this one's duration
    bool dontTrack = false; // the coordinator's end does not wait for it
};

// Plays other animations as a timed list.
class AnimationCoordinator final : public BaseAnimation {
public:
    using Stack = std::vector<AnimationCoordinatorData>;

    Stack showStack;
    Stack hideStack;
    Stack clickStack;

    void Play(AnimationStack stack, bool isRootCall) override;
    void Stop(bool triggerEndAnimationCallback, bool isRootCall) override;
    void Reset(AnimationStack stack) override;

private:
    const Stack& EntriesOf(AnimationStack stack) const { return Pick(stack, showStack, hideStack, clickStack); }
    float ComputeDuration(AnimationStack stack) const override;

    Routine PlayEntries(Stack entries);
    void StartEntry(const AnimationCoordinatorData& entry);
    void OnEntryEnd(Ref<BaseAnimation> finished);

    bool m_TriggerEndAnimationCallback = true;
    size_t m_RemainingCallbacks = 0;
};

} // namespace Velmora
