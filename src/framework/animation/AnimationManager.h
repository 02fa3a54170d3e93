#pragma once

#include "framework/animation/AnimationSingleton.h"

namespace Velmora {

class BaseAnimation;

// Knows the root animations that are playing, and keeps input off while any of them blocks it.
class AnimationManager final : public Framwork::UI::Animation::Utils::Singleton<AnimationManager> {
public:
    void RegisterPlayingAnimation(BaseAnimation& animation);
    void UnregisterPlayingAnimation(BaseAnimation& animation);
    void StopAllPlayingAnimations(bool triggerEndAnimationCallback);
    void DebugAnimationList() const;
    bool isInputBlocked() const;

private:
    std::vector<Ref<BaseAnimation>> m_PlayingAnimations;
};

} // namespace Velmora
