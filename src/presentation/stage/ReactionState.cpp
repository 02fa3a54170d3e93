/*
 * Fades the animator's expression layer down when a reaction begins and up again as it ends.
 * OnStateEnter resets the fade, OnStateUpdate waits out the entering transition, then advances the
 * fade and turns it round once IsEnding reports true. OnStateExit restores the full weight, even
 * if the state is left mid-fade.
 */
#include "presentation/stage/ReactionState.h"

namespace Velmora {

namespace {

constexpr size_t BASE_LAYER = 0;
constexpr size_t EXPRESSION_LAYER = 1;

void SetExpressionWeight(Animator& animator, float weight)
{
    if (animator.layerCount() > EXPRESSION_LAYER)
        animator.SetLayerWeight(EXPRESSION_LAYER, weight);
}

std::unique_ptr<StateBehaviour> Make(const JsonValue& settings)
{
    auto behaviour = std::make_unique<ReactionState>();
    if (!settings.isNull())
        ReadJson(settings, *behaviour);
    return behaviour;
}

const StateBehaviourType REGISTRATION("ReactionState", &Make);

} // namespace

void ReactionState::OnStateEnter(Animator&, const AnimatorStateInfo&)
{
    m_Time = 0;
    m_FadeInOrOut = true;
    m_IsInStartTransition = true;
    m_IsInEndTransition = false;
}

void ReactionState::OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, float deltaTime)
{
    // While entering, the base layer is in transition too, and IsEnding would take that for the
    // way out.
    if (m_IsInStartTransition && animator.IsInTransition(BASE_LAYER))
        return;
    m_IsInStartTransition = false;

    if (m_Time < 1)
        AdvanceFade(animator, deltaTime);
    if (!m_IsInEndTransition && IsEnding(animator, state)) {
        m_IsInEndTransition = true;
        m_FadeInOrOut = false;
        m_Time = 0;
    }
}

void ReactionState::OnStateExit(Animator& animator, const AnimatorStateInfo&)
{
    SetExpressionWeight(animator, 1);
}

void ReactionState::AdvanceFade(Animator& animator, float deltaTime)
{
    const float duration = m_FadeInOrOut ? m_BlendingInDuration : m_BlendingOutDuration;
    // With 0.3 seconds, a frame of 0.03 adds 0.1. A duration of zero finishes at once instead of
    // dividing by zero.
    m_Time = duration > 0 ? m_Time + deltaTime / duration : 1;
    SetExpressionWeight(animator, m_FadeInOrOut ? 1 - m_Time : m_Time);
}

bool ReactionState::IsEnding(const Animator& animator, const AnimatorStateInfo& state) const
{
    // By default the end begins past 0.8 - 0.06 = 0.74.
    return (m_HasExitTime && state.normalizedTime > m_ExitTime - m_BlendingOutOffset)
           || animator.IsInTransition(BASE_LAYER);
}

} // namespace Velmora
