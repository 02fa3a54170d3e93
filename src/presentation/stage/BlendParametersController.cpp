/*
 * Poses a model by moving weight between animator floats, separately for the expression and the
 * stance. Instant changes find the character on the active stage by name and switch its weights
 * within the call. Fading changes first cut short a running reaction, then give the old and new
 * parameters to a CrossFade, which OnUpdate moves on frame by frame. The current expression and
 * stance name the weight to take away, so they are overwritten after the fade has been set up.
 */
#include "presentation/stage/BlendParametersController.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "presentation/stage/AnimatorParameters.h"
#include "presentation/stage/Character.h"
#include "presentation/stage/CharacterManager.h"
#include "presentation/stage/ReactionState.h"

namespace Velmora {

namespace {

constexpr std::array STANCE_HASHES{Animator::StringToHash("Stance1"), Animator::StringToHash("Stance2"),
                                   Animator::StringToHash("Stance3")};

int HashOf(ExpressionType expression)
{
    return Animator::StringToHash(ToString(expression));
}

} // namespace

BlendParametersController::BlendParametersController(Animator& animator) : m_Animator(animator) {}

int BlendParametersController::GetStanceHash(int stance)
{
    // A stance out of range lands on the nearest end: 5 becomes 3 and so index 2, 0 becomes 1 and
    // so index 0.
    return STANCE_HASHES[static_cast<size_t>(std::clamp(stance, FIRST_STANCE, LAST_STANCE) - FIRST_STANCE)];
}

void BlendParametersController::OnCreate()
{
    // The cross-fades begin idle and would not raise these two weights by themselves.
    m_Animator->SetFloat(HashOf(m_CurrentExpression), 1);
    m_Animator->SetFloat(GetStanceHash(m_CurrentStance), 1);
}

void BlendParametersController::OnUpdate()
{
    const float distance = BLEND_SPEED * Time::deltaTime();
    m_ExpressionFade.Step(*m_Animator, distance);
    m_StanceFade.Step(*m_Animator, distance);
}

BlendParametersController* BlendParametersController::FindOnStage(std::string_view characterName)
{
    const Ref<CharacterManager> stage = CharacterManager::active();
    const Ref<Character> character = stage ? stage->GetCharacterInstance(characterName) : nullptr;
    if (character && character->blendParametersController())
        return character->blendParametersController().get();
    Log::Error("\"{}\" has no model on the stage to pose.", characterName);
    return nullptr;
}

void BlendParametersController::SetExpression(std::string_view characterName, ExpressionType expression)
{
    BlendParametersController* blender = FindOnStage(characterName);
    if (!blender)
        return;
    blender->m_ExpressionFade.Cut(*blender->m_Animator, HashOf(blender->m_CurrentExpression), HashOf(expression));
    blender->m_CurrentExpression = expression;
    blender->m_IsExpressionReset = false;
}

void BlendParametersController::SetStance(std::string_view characterName, int stance)
{
    BlendParametersController* blender = FindOnStage(characterName);
    if (!blender)
        return;
    blender->m_StanceFade.Cut(*blender->m_Animator, GetStanceHash(blender->m_CurrentStance), GetStanceHash(stance));
    blender->m_CurrentStance = std::clamp(stance, FIRST_STANCE, LAST_STANCE);
}

void BlendParametersController::SetExpression(ExpressionType expression, Action onExpressionStarted)
{
    // A reset took the current expression's weight away. It is put back so that the fade has
    // something to start from, and so that asking for the same expression shows it.
    if (std::exchange(m_IsExpressionReset, false)) {
        Log::Warning("SetExpression with fading should not be called if expression is reset");
        m_Animator->SetFloat(HashOf(m_CurrentExpression), 1);
    }
    if (expression == m_CurrentExpression)
        onExpressionStarted();
    else
        AfterReaction(onExpressionStarted, Bind(this, &BlendParametersController::StartExpressionFade, expression));
}

void BlendParametersController::SetStance(int stance, Action onStanceStarted)
{
    if (stance == m_CurrentStance)
        onStanceStarted();
    else
        AfterReaction(onStanceStarted, Bind(this, &BlendParametersController::StartStanceFade, stance));
}

void BlendParametersController::ResetExpressionParams()
{
    // A fade left running would raise its target again on the next update.
    m_ExpressionFade.Stop(*m_Animator);
    m_Animator->SetFloat(HashOf(m_CurrentExpression), 0);
    m_IsExpressionReset = true;
}

// The callback runs just before the fade, either within this call or once the reaction is over.
// startFade reads the current value when it runs, so a change made during the wait is what it
// fades from.
void BlendParametersController::AfterReaction(Action onStarted, Action startFade)
{
    const Action start = [onStarted, startFade] {
        onStarted();
        startFade();
    };
    if (m_Animator->GetBool(ReactionState::hash()))
        StartRoutine(AbortReaction(start));
    else
        start();
}

Routine BlendParametersController::AbortReaction(Action onAborted)
{
    m_Animator->SetTrigger(AnimatorParameters::ABORT_PARAMETER_ID);
    co_await Until([this] { return !m_Animator->GetBool(ReactionState::hash()); });
    // A trigger that no transition has used up would stay set and could cut short a later
    // reaction.
    m_Animator->ResetTrigger(AnimatorParameters::ABORT_PARAMETER_ID);
    onAborted();
}

void BlendParametersController::StartExpressionFade(ExpressionType expression)
{
    m_ExpressionFade.Start(*m_Animator, HashOf(m_CurrentExpression), HashOf(expression));
    m_CurrentExpression = expression;
}

void BlendParametersController::StartStanceFade(int stance)
{
    m_StanceFade.Start(*m_Animator, GetStanceHash(m_CurrentStance), GetStanceHash(stance));
    m_CurrentStance = stance;
}

void BlendParametersController::CrossFade::Start(Animator& animator, int from, int to)
{
    // Two stances beyond the last are one parameter, which must not fade itself out.
    if (from == to)
        return;
    Stop(animator);
    // Stop left the incoming weight where it was, so an interrupted fade turns round without a
    // jump: a parameter that had reached 0.6 goes down from 0.6 while the next one comes up.
    m_Old = {from, animator.GetFloat(from)};
    m_Target = {to, animator.GetFloat(to)};
}

void BlendParametersController::CrossFade::Step(Animator& animator, float distance)
{
    // The weights move independently. From 0.6 the old one is gone after 0.3 s, while a new one
    // starting at 0 takes 0.5 s.
    if (m_Old.value > 0) {
        m_Old.value = std::max(m_Old.value - distance, 0.0f);
        animator.SetFloat(m_Old.hash, m_Old.value);
    }
    if (m_Target.value < 1) {
        m_Target.value = std::min(m_Target.value + distance, 1.0f);
        animator.SetFloat(m_Target.hash, m_Target.value);
    }
}

void BlendParametersController::CrossFade::Stop(Animator& animator)
{
    if (m_Old.value > 0)
        animator.SetFloat(m_Old.hash, 0);
    *this = {};
}

void BlendParametersController::CrossFade::Cut(Animator& animator, int from, int to)
{
    Stop(animator);
    // When both are the same parameter, this order leaves it at 1; the reverse would put it out.
    animator.SetFloat(from, 0);
    animator.SetFloat(to, 1);
}

} // namespace Velmora
