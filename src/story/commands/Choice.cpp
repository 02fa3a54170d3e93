/*
 * Offers the player the answers of a decision, saves the one picked and lets the story go on. At
 * the start it marks the dialogue lines around the decision; on entry it updates the progression
 * and fills the menu, which reports the pick to SelectChoice. The pick is then posted: success
 * leads to Continue, lack of energy to a wait and a new post, and an error to a popup that can
 * retry. The picked index is kept throughout, so each retry saves the same answer.
 */
#include "story/commands/Choice.h"

#include "engine/core/Strings.h"
#include "flow/screens/pause/PauseView.h"
#include "framework/animation/InputManager.h"
#include "online/OnlineManager.h"
#include "player/AchievementsManager.h"
#include "player/Player.h"
#include "player/Stats.h"
#include "player/records/AchievementsID.h"
#include "presentation/choices/MenuDialog.h"
#include "presentation/dialogue/SayDialog.h"
#include "story/CommandType.h"
#include "story/Node.h"
#include "story/Story.h"
#include "story/StoryBuilder.h"
#include "story/commands/Dialogue.h"

namespace Velmora {

namespace {

const CommandType TYPE(std::type_identity<Choice>(),
                       {"Narrative", "Choice", "Displays a button in a multiple choice menu", StoryEditingMode::Full});

constexpr float BUBBLE_MOVE_DURATION = 0.2f;
// Should the server go on refusing while the energy seems to suffice, it is not asked every frame.
constexpr float REPOST_DELAY = 1;
constexpr char SEPARATOR = ';';

// The share of the way already covered, in percent and rounded down: 3 blocks before and 1 after
// give 75, 1 before and 2 after give 33. A block with no way on, or not measured, gives 0, which
// also rules out a division by zero.
uint32_t ProgressionAt(const Node& node)
{
    if (node.maxNextNode <= 0)
        return 0;
    const auto behind = static_cast<float>(node.maxPreviousNode);
    return static_cast<uint32_t>(behind / (static_cast<float>(node.maxNextNode) + behind) * 100);
}

} // namespace

void Choice::OnStart()
{
    for (const Ref<Node>& block : targets()) {
        if (Dialogue* line = block ? block->FindCommand<Dialogue>() : nullptr)
            line->MarkAsAfterChoice();
    }
    MarkLinesBefore();
}

// Looks in the choice's own block first, and only without a line there in the blocks that lead to
// it, one step back.
void Choice::MarkLinesBefore()
{
    if (Dialogue* line = Dialogue::GetLastDialogue(*node(), commandIndex))
        return line->MarkAsBefore(*this);

    for (const Ref<Node>& input : node()->inputs()) {
        // The last command is taken for the jump that leads here: with 5 commands the search gets
        // index 4.
        const auto jumpIndex = static_cast<int32_t>(input->commandList().size()) - 1;
        if (Dialogue* line = Dialogue::GetLastDialogue(*input, jumpIndex))
            line->MarkAsBefore(*this);
    }
}

// Unlike MarkLinesBefore, this does not look into the blocks before, and callers must expect null.
Dialogue* Choice::FindLineForEffect() const
{
    Dialogue* line = Dialogue::GetLastDialogue(*node(), commandIndex);
    if (!line)
        Log::Error("There is no Dialogue before the decision in {}.", StoryBuilder::Describe(*this));
    return line;
}

void Choice::SetPlayerIssueSummaryFlag(const Dialogue& line)
{
    // Once set, it stays set: if several blocks lead here, one that ends on a player's line is
    // enough.
    m_DisplayPlayerBox = m_DisplayPlayerBox || line.isPlayer();
}

void Choice::OnEnter()
{
    // Also true when there are no targets at all, as both counts are then 0.
    if (std::ranges::count(targets(), Ref<Node>()) == std::ssize(targets()))
        return Link::OnEnter(); // with no answer to offer, all that is left is to say so and go on

    ++sessionChoiceCount;
    // Must be up to date before an answer is picked, since the story is handed over to be saved
    // then.
    GetStory()->currentProgression = ProgressionAt(*node());
    if (setMenuDialog)
        MenuDialog::activeMenuDialog = setMenuDialog;
    if (m_DisplayPlayerBox)
        StartRoutine(RaiseBubbleThenShowChoices());
    else
        ShowChoices();
}

Routine Choice::RaiseBubbleThenShowChoices()
{
    SayDialog::GetSayDialog()->bubble()->MoveToBaseHeight(BUBBLE_MOVE_DURATION);
    co_await Seconds(BUBBLE_MOVE_DURATION);
    ShowChoices();
}

void Choice::ShowChoices()
{
    StartRoutine(AddOptions());
}

Routine Choice::AddOptions()
{
    const Ref<MenuDialog> menu = MenuDialog::GetMenuDialog();
    menu->object().SetActive(true);
    for (size_t index = 0; index < targets().size(); ++index) {
        // Unlinked answers are skipped but keep their number: if only the second of three is
        // missing, the menu shows indexes 0 and 2.
        if (!target(index))
            continue;
        AddOption(*menu, index);
        co_await Seconds(displayIntervalDelay());
    }
}

void Choice::AddOption(MenuDialog& menu, size_t index)
{
    // A target without a text still gets its button, with an empty label.
    menu.AddOption(index < m_Texts.size() ? m_Texts[index] : "", target(index), static_cast<int16_t>(index),
                   Bind(this, &Choice::SelectChoice), m_SelectionDuration);
}

void Choice::SelectChoice(int16_t index)
{
    // Must be set before chosenBlock is used, because the initial -1 would turn into a huge index
    // there.
    m_SelectedIndex = index;
    CheckSaveBeforeContinue();
}

Command* Choice::FindSavePoint(const Node& target) const
{
    return target.FindCommand<Dialogue>();
}

// Also the entry point for each retry, so it must be able to run repeatedly for one pick.
void Choice::CheckSaveBeforeContinue()
{
    const Command* savePoint = FindSavePoint(*chosenBlock());
    if (!savePoint) {
        // The story goes on without a save; the achievements advance, but the choice statistics do
        // not.
        Log::Error("The decision is not saved: {} has no save point.", StoryBuilder::Describe(*chosenBlock()));
        return OnProgressionSaved();
    }
    // Locked while the request is under way. Both callbacks unlock the buttons, and an added way
    // out must do so too.
    PauseView::GetView()->SetButtonsInteractable(false);
    Player::Instance().SaveProgression(*GetStory(), *savePoint, true, Bind(this, &Choice::OnProgressionPosted),
                                       Bind(this, &Choice::OnPostProgressionError), TimeoutSetting::CHOICE);
}

void Choice::OnProgressionPosted(bool isOutOfEnergy)
{
    PauseView::GetView()->SetButtonsInteractable(true);
    if (isOutOfEnergy) {
        // Nothing is counted yet; the statistics and achievements wait for a post that goes
        // through.
        StartRoutine(SaveOnceEnergySuffices());
        return;
    }
    SendChoiceMadeEvent();
    OnProgressionSaved();
}

// The answer stays chosen meanwhile, and the player is free to go to the store or home.
Routine Choice::SaveOnceEnergySuffices()
{
    InputManager::EnableInput();
    PauseView::GetView()->ShowOutOfEnergy();
    co_await Seconds(REPOST_DELAY);
    // Both must hold at the same moment: enough energy, and the pause view closed again.
    co_await Until([] { return Player::Instance().hasEnoughEnergy() && !PauseView::GetView()->isPaused(); });
    CheckSaveBeforeContinue();
}

void Choice::OnPostProgressionError()
{
    PauseView::GetView()->SetButtonsInteractable(true);
    OnlineManager::Instance().ShowFailurePopup(Bind(this, &Choice::CheckSaveBeforeContinue));
}

void Choice::SendChoiceMadeEvent()
{
    Stats::setChoiceOrder(Stats::choiceOrder() + 1);
    Stats::setSessionCountChoice(Stats::sessionCountChoice() + 1);
}

// An override has to end here or in Continue itself, or the story stops at the decision.
void Choice::OnProgressionSaved()
{
    // They are complete after 25, 50 and 200 decisions.
    AchievementsManager& achievements = AchievementsManager::Instance();
    achievements.IncreaseProgression(AchievementsID::DECISION_MADE_1, 4);
    achievements.IncreaseProgression(AchievementsID::DECISION_MADE_2, 2);
    achievements.IncreaseProgression(AchievementsID::DECISION_MADE_3, 0.5f);
    Continue();
}

std::string Choice::GetStandardText() const
{
    // The separator is a single char without a terminator, so its length is given explicitly.
    return Strings::Join(m_Texts, {&SEPARATOR, 1});
}

// The number of answers never changes: given "A;B" for three answers, the third keeps its text,
// and surplus parts are dropped. An answer that contains the separator would shift those after it.
void Choice::SetStandardText(const std::string& text)
{
    const std::vector<std::string> parts = Strings::Split(text, SEPARATOR);
    std::copy_n(parts.begin(), std::min(parts.size(), m_Texts.size()), m_Texts.begin());
}

// Built from the item id, so giving the command another id detaches it from its translations.
std::string Choice::GetStringId() const
{
    return fmt::format("CHOICE.{}.{}", GetStoryLocalizationId(), itemId);
}

std::string Choice::GetSummary() const
{
    std::string summary;
    // Stops at the shorter list, as texts and targets may differ in number while an author is
    // editing.
    for (size_t index = 0; index < std::min(targets().size(), m_Texts.size()); ++index)
        summary +=
            fmt::format("\"{}\" -> [{}]\n", m_Texts[index], target(index) ? target(index)->nodeName() : "NO TARGET");
    return summary;
}

Color Choice::GetButtonColor() const
{
    return Color::FromBytes(124, 194, 149);
}

bool Choice::Find(std::string_view searchText) const
{
    return std::ranges::any_of(m_Texts,
                               [&](const std::string& text) { return ContainsIgnoringCase(text, searchText); });
}

} // namespace Velmora
