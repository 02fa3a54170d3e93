#pragma once

#include "framework/animation/AnimationStep.h"
#include "framework/animation/BaseAnimation.h"

namespace Velmora {

// Plays lists of tweens on its own UI element. Do not add or remove steps while it plays.
class AnimationGraphic final : public BaseAnimation {
public:
    using Stack = std::vector<AnimationStep>;

    bool disableObjectOnHide = true;
    Stack showStack;
    Stack hideStack;
    Stack clickStack;

    void Play(AnimationStack stack, bool isRootCall) override;
    void Stop(bool triggerEndAnimationCallback, bool isRootCall) override;
    void Reset(AnimationStack stack) override;

private:
    Stack& StepsOf(AnimationStack stack) { return Pick(stack, showStack, hideStack, clickStack); }
    float ComputeDuration(AnimationStack stack) const override;

    // The listeners are those of the moment at which the stack was started.
    Routine PlaySteps(AnimationStack stack, AnimationEnd listeners);
    void Finish(AnimationStack stack, const AnimationEnd& listeners);
};

} // namespace Velmora
