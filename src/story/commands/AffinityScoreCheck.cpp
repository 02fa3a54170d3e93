/*
 * Branches the story on the player's affinity with a character and announces the outcome. On entry
 * it picks one of two targets, prepares the first dialogue line there to wait for the feedback
 * animation, and then hands back. The other methods describe the command in the editor.
 */
#include "story/commands/AffinityScoreCheck.h"

#include "content/AssetManager.h"
#include "framework/records/LocalizableString.h"
#include "player/Player.h"
#include "presentation/choices/ChoiceFXController.h"
#include "story/CommandType.h"
#include "story/Node.h"
#include "story/StoryEditorAssets.h"
#include "story/commands/Dialogue.h"

namespace Velmora {

namespace {

const CommandType TYPE(std::type_identity<AffinityScoreCheck>(),
                       {"Game Design", "AffinityScoreCheck", "Description",
                        StoryEditingMode::Full | StoryEditingMode::GameDesign | StoryEditingMode::Narrative});

// These index the targets, so the order in which an author links them decides which is which.
constexpr size_t SUCCESS = 0;
constexpr size_t FAILURE = 1;

} // namespace

void AffinityScoreCheck::OnEnter()
{
    const auto character = AssetManager::Instance().GetCharacter(m_CharacterName);
    if (!character)
        Log::Error("No character has been selected for the Affinity Check.");

    // The score itself is enough: with 5 required, 5 succeeds and 4 fails. An unknown character
    // counts as a failure, so the story still goes on.
    const bool isSuccess = character && Player::Instance().GetAffinity(*character) >= m_RequiredScore;
    const size_t outcome = isSuccess ? SUCCESS : FAILURE;
    JumpTo(outcome);
    if (character && target(outcome))
        PlayFeedback(*target(outcome), isSuccess);
    // Comes last, so that the line is already told to wait when this command hands back.
    Continue();
}

// The target must have a dialogue line, and the one found must not be the player's; otherwise the
// jump stands but no feedback plays.
void AffinityScoreCheck::PlayFeedback(const Node& block, bool isSuccess) const
{
    Dialogue* line = block.FindCommand<Dialogue>();
    if (!line)
        return Log::Error("There are no NPC dialogue in one of the Affinity Score Check target nodes.");
    if (line->isPlayer())
        return Log::Error("The first Dialogue after an Affinity Score Check must be an NPC's.");

    // Set only after both checks, so that no line is made to wait when there is no animation for
    // it.
    line->setWaitBeforeDisplay(true);
    ChoiceFXController::AffinityCheckAnimation(m_CharacterName, isSuccess, line,
                                               Localize(isSuccess ? m_SuccessTextOverride : m_FailureTextOverride));
}

std::string AffinityScoreCheck::GetSummary() const
{
    if (m_CharacterName.empty())
        return {};
    return fmt::format("Requires {} to succeed with {}", m_RequiredScore,
                       StoryEditorAssets::StandardNameOf(m_CharacterName));
}

std::shared_ptr<Texture> AffinityScoreCheck::GetThumbnail() const
{
    return StoryEditorAssets::PortraitOf(m_CharacterName);
}

std::string AffinityScoreCheck::GetError() const
{
    // A missing character hides any error of the links until it is set.
    return m_CharacterName.empty() ? "No character selected" : Link::GetError();
}

Color AffinityScoreCheck::GetButtonColor() const
{
    return DESIGN_BUTTON_COLOR;
}

} // namespace Velmora
