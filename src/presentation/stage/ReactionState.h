#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Record.h"

namespace Velmora {

// Goes with each reaction's state: fades the layer of the kept expression out while the reaction plays, and back in.
class ReactionState : public StateBehaviour {
public:
    // The id of the animator's flag that is up while a reaction plays.
    static constexpr int hash() { return Animator::StringToHash("Reaction"); }

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, float deltaTime) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state) override;

    RECORD(m_HasExitTime, m_ExitTime, m_BlendingInDuration, m_BlendingOutDuration, m_BlendingOutOffset)

private:
    void AdvanceFade(Animator& animator, float deltaTime);
    bool IsEnding(const Animator& animator, const AnimatorStateInfo& state) const;

    bool m_HasExitTime = false;
    float m_ExitTime = 0.8f;           // normalized
    float m_BlendingInDuration = 0.3f; // seconds
    float m_BlendingOutDuration = 0.3f;
    float m_BlendingOutOffset = 0.06f; // normalized

    float m_Time = 0;           // of the running fade, 0 to 1
    bool m_FadeInOrOut = false; // true while the reaction takes over, false while it gives way
    bool m_IsInStartTransition = false;
    bool m_IsInEndTransition = false;
};

} // namespace Velmora
