/*
 * Runs the four kinds of decision on top of Choice. Their OnStart sets the time allowed before the
 * base OnStart runs, and three of them also hang an effect on the line given by FindLineForEffect.
 * An affinity choice goes through three steps: SelectChoice stores the outcome, OnExit hooks the
 * feedback to the player's reply in the chosen block, and PlayFeedback reads the stored outcome
 * when that reply ends.
 */
#include "story/commands/Decisions.h"

#include "content/AssetManager.h"
#include "framework/settings/VelmoraSettings.h"
#include "player/Player.h"
#include "presentation/choices/ChoiceFXController.h"
#include "presentation/stage/CameraController.h"
#include "story/CommandType.h"
#include "story/Node.h"
#include "story/Scenery.h"
#include "story/Story.h"
#include "story/commands/Dialogue.h"

namespace Velmora {

namespace {

constexpr StoryEditingMode MODES = StoryEditingMode::Narrative;

const CommandType SIMPLE(std::type_identity<SimpleDecision>(), {"Narrative", "SimpleDecision", "Description", MODES});
const CommandType CRUCIAL(std::type_identity<CrucialChoice>(), {"Narrative", "CrucialChoice", "Description", MODES});
const CommandType CHOICE(std::type_identity<AffinityChoice>(), {"Narrative", "AffinityChoice", "Description", MODES});
const CommandType CHECK(std::type_identity<AffinityCheck>(), {"Narrative", "AffinityCheck", "Description", MODES});

// The player's line that opens the chosen block. If it opens otherwise, the error names this kind of decision.
Dialogue* FindReply(const Node& block, std::string_view decisionKind)
{
    Dialogue* line = block.FindCommand<Dialogue>();
    if (line && line->isPlayer())
        return line;
    // Also reached when the block holds no dialogue at all, so callers must expect null.
    Log::Error("The first dialogue after an {} should be spoken by the Player.", decisionKind);
    return nullptr;
}

// The first line in the block that the player does not speak, or null. Each new search starts one
// past the line just rejected; without the + 1 it would find the same line forever.
Dialogue* FindNPCLine(const Node& block)
{
    Dialogue* line = block.FindCommand<Dialogue>();
    while (line && line->isPlayer())
        line = block.FindCommand<Dialogue>(static_cast<size_t>(line->commandIndex) + 1);
    return line;
}

} // namespace

void Decision::OnEnter()
{
    // A player's line or a location may have left the swipe pan running.
    Scenery::MainCamera().StopSwipePan();
    Choice::OnEnter();
}

void SimpleDecision::OnStart()
{
    m_SelectionDuration = VelmoraSettings::simpleDecisionDuration();
    Decision::OnStart();
}

void CrucialChoice::OnStart()
{
    // Without a line the effect is skipped and the choice still starts.
    if (Dialogue* line = FindLineForEffect())
        ChoiceFXController::SetBranchingChoiceFX(target(0), target(1), line);
    m_SelectionDuration = VelmoraSettings::crucialChoiceDuration();
    Decision::OnStart();
}

void CrucialChoice::SelectChoice(int16_t index)
{
    // Answer 0 becomes branch 1 and answer 1 becomes branch 2. The branch is updated before the
    // base call, so whatever that sets off already finds the new one.
    GetStory()->UpdateBranch(static_cast<uint8_t>(index + 1));
    Decision::SelectChoice(index);
}

void AffinityChoice::OnStart()
{
    if (m_AffinityCharacterName.empty())
        Log::Error("No character has been selected for the Affinity Choice Decision.");
    else if (Dialogue* line = FindLineForEffect())
        line->onCommandStart += ChoiceFXController::StartAffinityChoiceSign;
    m_SelectionDuration = VelmoraSettings::affinityChoiceDuration();
    Decision::OnStart();
}

void AffinityChoice::SelectChoice(int16_t index)
{
    // PlayFeedback needs this after the choice is over. The loss is stored as a positive amount
    // and negated below: an m_DecreaseScore of 2 changes the affinity by -2, and the default of 0
    // by nothing.
    m_IsACSuccessfull = index == m_PositiveACIndex;
    if (const auto character = AssetManager::Instance().GetCharacter(m_AffinityCharacterName))
        Player::Instance().UpdateAffinity(*character, m_IsACSuccessfull ? m_IncreaseScore : -m_DecreaseScore);
    else
        Log::Error("The affinity with \"{}\" cannot change: there is no such character.", m_AffinityCharacterName);
    Decision::SelectChoice(index);
}

void AffinityChoice::OnExit()
{
    if (m_AffinityCharacterName.empty() || !chosenBlock())
        return;
    Dialogue* reply = FindReply(*chosenBlock(), "Affinity Choice");
    // Leaving here also keeps the NPC line from being held, since no feedback would come before
    // it.
    if (!reply)
        return;
    reply->onCommandEnd += ChoiceFXController::UndoAffinityChoiceSign;
    reply->onCommandEnd += Bind(this, &AffinityChoice::PlayFeedback);

    // The flag has to be set before that line starts, because SayLine tests it first. From then on
    // the line appears only after its Resume is called.
    m_NextNPCDialogue = FindNPCLine(*chosenBlock());
    if (m_NextNPCDialogue)
        m_NextNPCDialogue->setWaitBeforeDisplay(true);
    else
        Log::Error("There are no NPC dialogue in one of the Affinity Choice target nodes.");
}

void AffinityChoice::PlayFeedback(Command& reply)
{
    // OnExit hooks this anew for each choice. Left in place, it would play again whenever the same
    // reply is said.
    reply.onCommandEnd -= Bind(this, &AffinityChoice::PlayFeedback);
    ChoiceFXController::AffinityChoiceAnimation(
        m_AffinityCharacterName, m_IsACSuccessfull, m_NextNPCDialogue,
        Localize(m_IsACSuccessfull ? m_SuccessTextOverride : m_FailureTextOverride));
}

std::string AffinityChoice::GetSummary() const
{
    return m_AffinityCharacterName.empty() ? GetError() : Decision::GetSummary();
}

std::string AffinityChoice::GetError() const
{
    return m_AffinityCharacterName.empty() ? "No character selected" : "";
}

void AffinityCheck::OnStart()
{
    if (Dialogue* line = FindLineForEffect())
        line->onCommandStart += ChoiceFXController::StartAffinityCheckSign;
    m_SelectionDuration = VelmoraSettings::affinityCheckDuration();
    Decision::OnStart();
}

void AffinityCheck::OnExit()
{
    // FindReply takes a reference, so a missing block is ruled out first.
    if (Dialogue* reply = chosenBlock() ? FindReply(*chosenBlock(), "Affinity Check") : nullptr)
        reply->onCommandEnd += ChoiceFXController::UndoAffinityCheckSign;
}

Color AffinityCheck::GetButtonColor() const
{
    return DESIGN_BUTTON_COLOR;
}

} // namespace Velmora
