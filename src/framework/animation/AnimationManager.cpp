/*
 * Keeps a list of running animations and turns input off and on as blocking ones come and go.
 * Animations enter and leave it through their own Register and Unregister, so stopping one also
 * changes the list.
 */
#include "framework/animation/AnimationManager.h"

#include "framework/animation/BaseAnimation.h"
#include "framework/animation/InputManager.h"

namespace Velmora {

void AnimationManager::RegisterPlayingAnimation(BaseAnimation& animation)
{
    // Asked before the animation is added, so only the first blocker sends the request.
    if (animation.disableInputDuringAnimation && !isInputBlocked())
        InputManager::DisableInput();
    m_PlayingAnimations.emplace_back(animation);
}

void AnimationManager::UnregisterPlayingAnimation(BaseAnimation& animation)
{
    if (const auto found = std::ranges::find(m_PlayingAnimations, Ref(animation)); found != m_PlayingAnimations.end())
        m_PlayingAnimations.erase(found);
    // Asked after the removal, so input returns only once no other listed animation blocks it.
    if (animation.disableInputDuringAnimation && !isInputBlocked())
        InputManager::EnableInput();
}

void AnimationManager::StopAllPlayingAnimations(bool triggerEndAnimationCallback)
{
    // Stop unregisters the animation and so erases from the list, hence the loop over a copy.
    for (const Ref<BaseAnimation>& animation : std::vector(m_PlayingAnimations)) {
        if (animation)
            animation->Stop(triggerEndAnimationCallback, true);
    }
}

void AnimationManager::DebugAnimationList() const
{
    std::string list;
    for (size_t i = 0; i < m_PlayingAnimations.size(); ++i)
        list += fmt::format("{}. {}\n", i, m_PlayingAnimations[i]->name());
    Log::Info("{}", list.empty() ? "No animations playing" : list);
}

bool AnimationManager::isInputBlocked() const
{
    return std::ranges::any_of(m_PlayingAnimations, [](const Ref<BaseAnimation>& animation) {
        return animation && animation->disableInputDuringAnimation;
    });
}

} // namespace Velmora
