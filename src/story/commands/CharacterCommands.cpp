/*
 * Runs the commands that place and animate characters on the stage. Each looks up its character by
 * name, passes the work to the stage, the character or its animator, and goes on at once if there
 * is nobody to act on. Control returns to the story either through Continue or through a
 * continuation given to the stage, but not both.
 */
#include "story/commands/CharacterCommands.h"

#include "engine/animation/Animator.h"
#include "presentation/sound/SoundManager.h"
#include "presentation/stage/AnimatorParameters.h"
#include "presentation/stage/BlendParametersController.h"
#include "presentation/stage/CatStand.h"
#include "presentation/stage/Character.h"
#include "presentation/stage/CharacterManager.h"
#include "presentation/stage/ReactionState.h"
#include "story/CommandType.h"
#include "story/Scenery.h"
#include "story/StoryEditorAssets.h"

namespace Velmora {

namespace {

using Mode = StoryEditingMode;

const CommandType ENTER(std::type_identity<CharacterEnter>(),
                        {"Narrative", "CharacterEnter", "Makes a character enter the screen.", Mode::Narrative});
const CommandType LEAVE(std::type_identity<CharacterLeave>(),
                        {"Narrative", "CharacterLeave", "Makes a character leave from the screen.", Mode::Narrative});
const CommandType OFFSCREEN(std::type_identity<SetCharacterOffscreenPosition>(),
                            {"Narrative", "SetCharacterOffscreenPosition",
                             "Sets the Character to an Offscreen Position.", Mode::Narrative});
// The registered name is SetIdleExpression, while the class is called IdleExpression.
const CommandType EXPRESSION(std::type_identity<IdleExpression>(),
                             {"Animation", "SetIdleExpression", "Animates the face of the character", Mode::Animator});
const CommandType STANCE(std::type_identity<SetStance>(),
                         {"Animation", "SetStance", "Animates the body of the character", Mode::Animator});
const CommandType REACTION(std::type_identity<ReactionAnimation>(),
                           {"Animation", "ReactionAnimation", "Animates the character with a reaction",
                            Mode::Narrative | Mode::Animator});

// Default maps to None, which names no side.
CharacterPosition WingOf(CharacterLeave::LeavePosition direction)
{
    switch (direction) {
    case CharacterLeave::LeavePosition::OffscreenLeft: return CharacterPosition::OffscreenLeft;
    case CharacterLeave::LeavePosition::OffscreenRight: return CharacterPosition::OffscreenRight;
    default: return CharacterPosition::None;
    }
}

} // namespace

std::shared_ptr<Texture> CharacterCommand::GetThumbnail() const
{
    return StoryEditorAssets::PortraitOf(m_CharacterName);
}

std::string PlacementCommand::GetSummary() const
{
    return characterName().empty() ? "None" : StoryEditorAssets::StandardNameOf(characterName());
}

std::string PlacementCommand::GetError() const
{
    return characterName().empty() ? "No character or display selected" : "";
}

// An empty name is caught here, before the scene is searched.
Ref<Character> PlacementCommand::FindCharacter() const
{
    if (!characterName().empty())
        return Scenery::FindCharacter(characterName());
    Log::Error("No Character was set.");
    return nullptr;
}

std::string AnimationCommand::GetError() const
{
    return characterName().empty() ? "No character selected" : "";
}

// Null covers two cases: a character who is not found, passed on without a warning here, and one
// who is hidden, with a warning. Callers treat both alike and continue.
Ref<Character> AnimationCommand::FindVisibleCharacter(std::string_view what) const
{
    const Ref<Character> character = Scenery::FindCharacter(characterName());
    if (!character || character->isVisible())
        return character;
    Log::Warning("Setting {} on a non visible character", what);
    return nullptr;
}

std::string AnimationCommand::Summarize(std::string_view state) const
{
    return fmt::format("{} is {}", characterName().empty() ? "???" : characterName(), state);
}

void CharacterEnter::OnEnter()
{
    const Ref<Character> character = FindCharacter();
    if (!character)
        return Continue();

    // Props and model are set before the character is shown, so that it does not walk in with its
    // former look. None leaves the props untouched.
    if (m_CatStandType != CatStandType::None && character->propsController())
        character->propsController()->SetProps(m_CatStandType);
    CharacterManager& stage = *CharacterManager::active();
    stage.SetModel(characterName(), m_ModelIndex);
    if (m_EnterPosition == EnterPosition::Default)
        stage.Show(character, false, continuation());
    else
        stage.ShowCropped(character, m_EnterPosition == EnterPosition::CroppedRight, continuation());

    // These get no continuation, so the command's end depends on the entrance alone.
    BlendParametersController::SetExpression(characterName(), m_Expression);
    BlendParametersController::SetStance(characterName(), m_Stance);
}

// Works from the name alone, without looking the character up; an empty name would leave nobody to
// hide, so the story just goes on.
void CharacterLeave::OnEnter()
{
    if (characterName().empty())
        return Continue();
    CharacterManager::active()->Hide(characterName(), WingOf(m_LeaveDirection), continuation());
}

// The placing takes no continuation, so the command hands back straight after it.
void SetCharacterOffscreenPosition::OnEnter()
{
    const bool isRight = m_OffscreenPosition == OffscreenPosition::Right;
    CharacterManager::active()->PlaceCharacterToOffscreenPosition(FindCharacter(), isRight);
    Continue();
}

// With the default side, the text is the name followed by "is at Offscreen Right".
std::string SetCharacterOffscreenPosition::GetSummary() const
{
    if (characterName().empty())
        return "Please Set a Non-Player Character";
    return fmt::format("{} is at Offscreen {}", characterName(), ToString(m_OffscreenPosition));
}

Color SetCharacterOffscreenPosition::GetButtonColor() const
{
    return DESIGN_BUTTON_COLOR;
}

// The controller takes over the continuation, so Continue is called only when there is nobody to
// animate.
void IdleExpression::OnEnter()
{
    if (const Ref<Character> character = FindVisibleCharacter("expression"))
        character->blendParametersController()->SetExpression(m_Expression, continuation());
    else
        Continue();
}

// Follows IdleExpression: one path hands the continuation on, the other continues, and the story
// is never left hanging between them.
void SetStance::OnEnter()
{
    if (const Ref<Character> character = FindVisibleCharacter("stance"))
        character->blendParametersController()->SetStance(m_Stance, continuation());
    else
        Continue();
}

void ReactionAnimation::OnEnter()
{
    const Ref<Character> character = FindVisibleCharacter("reaction animation");
    if (!character)
        return Continue();

    Animator& animator = *character->animator();
    // A reaction still playing is aborted first, so that the new one can take its place.
    if (animator.GetBool(ReactionState::hash()))
        animator.SetTrigger(AnimatorParameters::ABORT_PARAMETER_ID);
    SoundManager::Instance().PlayVoice(characterName(), m_Reaction);
    // The trigger is the name of the enum value, so the animator needs a parameter of that name,
    // and renaming a value breaks the link.
    animator.SetTrigger(ToString(m_Reaction));

    // Zero hands back at once and leaves the gesture playing. The default of 3 waits three
    // seconds; a negative value, such as -1, waits for the length of the current state on layer 0.
    if (m_WaitTime == 0)
        return Continue();
    ContinueAfter(m_WaitTime < 0 ? animator.GetCurrentAnimatorStateInfo(0).length : m_WaitTime);
}

} // namespace Velmora
