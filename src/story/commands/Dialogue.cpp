/*
 * Says one line of the story and keeps the player's furthest position. OnEnter decides whether the
 * line may still be said, then SayLine waits if told to, updates the statistics and the camera,
 * and gives the text to the SayDialog together with the continuation that moves the story on.
 * Other commands prepare a line through MarkAsBefore or setWaitBeforeDisplay, which must happen
 * before SayLine reads those flags. The remaining methods serve the editor and localization.
 */
#include "story/commands/Dialogue.h"

#include "content/AssetManager.h"
#include "engine/core/Strings.h"
#include "flow/FlowManager.h"
#include "framework/settings/LeToolSettings.h"
#include "framework/utils/StringUtils.h"
#include "player/Player.h"
#include "player/Stats.h"
#include "presentation/dialogue/SayDialog.h"
#include "presentation/stage/CameraController.h"
#include "presentation/stage/Character.h"
#include "presentation/stage/CharacterData.h"
#include "presentation/stage/CharacterManager.h"
#include "story/CommandType.h"
#include "story/Node.h"
#include "story/Scenery.h"
#include "story/Story.h"
#include "story/StoryEditorAssets.h"
#include "story/commands/Choice.h"

#include <regex>

namespace Velmora {

namespace {

const CommandType TYPE(std::type_identity<Dialogue>(),
                       {"Narrative", "Dialogue", "Writes text in a dialog box.", StoryEditingMode::Narrative});

constexpr std::string_view PLAYER_NAME = "Player";
constexpr const char* UNKNOWN_NAME = "???";
constexpr char NAME_MARK = ';';

// Season, episode and step: they compare in that order.
using StoryPosition = std::array<int64_t, 3>;

// Reads a position written by UpdateMaximumProgression: "S01E02C015T007" gives {1, 2, 7}. The
// number after C is matched but left out, so it plays no part in comparisons. Text that does not
// fit gives nullopt.
std::optional<StoryPosition> ParsePosition(const std::string& text)
{
    static const std::regex MAX_PROGRESSION_REGEX("S([0-9]{2})E([0-9]{2})C([0-9]*)T([0-9]{3})");
    std::smatch groups;
    if (!std::regex_search(text, groups, MAX_PROGRESSION_REGEX))
        return std::nullopt;
    return StoryPosition{std::stoi(groups[1]), std::stoi(groups[2]), std::stoi(groups[4])};
}

// The result is the last part of GetStringId, so a change here changes the ids of the lines
// concerned.
std::string_view SpeakerKey(std::string_view characterName)
{
    if (characterName == PLAYER_NAME)
        return "You";
    return characterName == "Anonymous_Chara" ? "Unknown" : characterName;
}

} // namespace

Dialogue* Dialogue::GetLastDialogue(const Node& node, int32_t commandIndex)
{
    const std::vector<Ref<Command>>& commands = node.commandList();
    // The index is clamped to the list and the command at commandIndex is not looked at: with 3
    // commands, an index of 5 starts at 2, and an index of 0 finds nothing. The counter is signed
    // so that it can pass below 0 and end the loop.
    for (auto index = std::min<ptrdiff_t>(commandIndex, std::ssize(commands)) - 1; index >= 0; --index) {
        if (auto* line = dynamic_cast<Dialogue*>(commands[static_cast<size_t>(index)].get()))
            return line;
    }
    return nullptr;
}

Ref<Character> Dialogue::characterInstance() const
{
    return CharacterManager::active()->GetCharacterInstance(m_CharacterName);
}

bool Dialogue::isPlayer() const
{
    const auto speaker = AssetManager::Instance().GetCharacter(m_CharacterName);
    // The character's data decides; the name is compared only when there is no such data.
    return speaker ? speaker->isPlayer : m_CharacterName == PLAYER_NAME;
}

void Dialogue::MarkAsBefore(Choice& choice)
{
    m_FollowingChoice = choice;
    m_FadeWhenDone = false;
    m_WaitForClick = false;
}

void Dialogue::OnCreate()
{
    // Only the player can think a line, so the flag is dropped for other speakers.
    m_IsThinking = m_IsThinking && isPlayer();
}

void Dialogue::OnEnter()
{
    // SayLine raises the count, so with a showCount of 1 the first visit finds 0 and speaks, and
    // the second finds 1 and passes straight on to the next command.
    if (!showAlways && m_ExecutionCount >= showCount)
        return Continue();
    Player::Instance().CheckDailyRewardOnRefill(false);
    StartRoutine(SayLine());
}

Routine Dialogue::SayLine()
{
    // Passes at once unless the line is to be held back. Nothing below, the counting included,
    // happens before Resume.
    co_await Until([this] { return !m_WaitBeforeDisplay || !m_Waiting; });

    Stats::setTextOrder(Stats::textOrder() + 1);
    if (!FlowManager::Instance().isPlayingSideEpisode())
        UpdateMaximumProgression();
    if (isPlayer())
        Scenery::MainCamera().StartSwipePan();
    else
        Scenery::MainCamera().StopSwipePan();
    ++m_ExecutionCount;

    // Replaces even a name the author gave this line.
    if (!m_IsKnown)
        m_OverridingName = UNKNOWN_NAME;
    if (m_FollowingChoice)
        m_FollowingChoice->SetPlayerIssueSummaryFlag(*this);

    SayDialog& presenter = *SayDialog::GetSayDialog();
    presenter.object().SetActive(true);
    // SayLine never calls Continue itself: the story moves on through the continuation passed
    // here.
    presenter.Say(SayDialog::InsertNames(storyText), AssetManager::Instance().GetCharacter(m_CharacterName),
                  m_OverridingName, m_WaitForClick, m_FadeWhenDone, m_IsThinking, continuation(), m_IsAfterChoice);
}

void Dialogue::UpdateMaximumProgression() const
{
    const Story& story = *GetStory();
    // Arrays compare from the first element, so {1, 3, 1} is ahead of {1, 2, 9}. An empty optional
    // ranks below any position, so a missing or unreadable record is replaced. An equal position
    // is written again, with this line's itemId.
    if (ParsePosition(Stats::maximumProgression()) > StoryPosition{story.season(), story.episode(), story.stepNumber()})
        return;
    // The padding must keep to the pattern in ParsePosition, which wants two digits for season and
    // episode and three for the step.
    Stats::setMaximumProgression(
        fmt::format("S{:02}E{:02}C{:03}T{:03}", story.season(), story.episode(), itemId, story.stepNumber()));
}

std::string Dialogue::GetStandardText() const
{
    return m_OverridingName.empty() ? storyText : NAME_MARK + m_OverridingName + NAME_MARK + storyText;
}

void Dialogue::SetStandardText(const std::string& text)
{
    if (!text.starts_with(NAME_MARK)) {
        storyText = text;
        return;
    }
    const size_t nameEnd = text.rfind(NAME_MARK);
    // ";Bob;Hi" has its last mark at 4, giving the name "Bob" and the text "Hi". With a single
    // mark, as in ";Hi", the name is cleared.
    m_OverridingName = nameEnd == 0 ? "" : text.substr(1, nameEnd - 1);
    storyText = text.substr(nameEnd + 1);
}

std::string Dialogue::GetStringId() const
{
    return fmt::format("DIALOGUE.{}.{}.{}", GetStoryLocalizationId(), itemId, SpeakerKey(m_CharacterName));
}

std::string Dialogue::GetSummary() const
{
    const std::string quoted = '"' + Strings::Replace(Strings::Replace(storyText, "{", "<"), "}", ">") + '"';
    if (extendPrevious)
        return "EXTEND: " + quoted;
    if (m_CharacterName.empty())
        return quoted;
    const auto speaker = StoryEditorAssets::Instance().GetAsset(m_CharacterName).As<CharacterData>();
    return (speaker && speaker->isPlayer ? "Player" : StoryEditorAssets::StandardNameOf(m_CharacterName)) + ": "
           + quoted;
}

std::string Dialogue::GetError() const
{
    if (m_CharacterName.empty())
        return "No Character";
    // A text exactly at the limit passes; 103 characters against a limit of 100 are reported as 3
    // too long.
    const int excess = StringUtils::RichTextLength(storyText) - LeToolSettings::dialogueMaxCharacter();
    return excess > 0 ? fmt::format("The text is {} character(s) too long.", excess) : "";
}

Color Dialogue::GetButtonColor() const
{
    return Color::FromBytes(47, 168, 152);
}

bool Dialogue::Find(std::string_view searchText) const
{
    return ContainsIgnoringCase(storyText, searchText);
}

} // namespace Velmora
