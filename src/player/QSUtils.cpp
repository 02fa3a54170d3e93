/*
 * Gathers the values that every tracking event shares and keeps the played time and the maximum
 * choice in Stats up to date. GetQSCommons first adds the newly played time, then reads the
 * player, the game rules and the current position into one array. The position comes from the
 * running story, else from the current save slot, else from a fixed start. SetQSMaximumChoice
 * stores a text that IsStoredChoiceFurther parses at the next call, so the format of the one and
 * the pattern of the other must change together.
 */
#include "player/QSUtils.h"

#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "framework/localization/LocalizationManager.h"
#include "player/GameDBUtils.h"
#include "player/Player.h"
#include "player/Stats.h"
#include "player/records/GameDB.h"
#include "story/Command.h"
#include "story/Story.h"

#include <regex>

namespace Velmora::QSUtils {
namespace {

struct Position {
    std::string episodeId;
    std::string stepId;
    std::string stepType;
    int64_t branch = 0;
};

// Pads to two digits but never cuts: season 1, episode 2 gives "S01E02", and episode 100 gives
// "S01E100".
std::string EpisodeCode(uint32_t season, uint32_t episode)
{
    return fmt::format("S{:02}E{:02}", season, episode);
}

// Episode code "S01E02", command 5 and step 12 give "S01E02C005T012".
std::string StepId(const std::string& episodeCode, int32_t commandId, int32_t stepNumber)
{
    return fmt::format("{}C{:03}T{:03}", episodeCode, commandId, stepNumber);
}

Position CurrentPosition()
{
    if (const Ref<Story> story = Story::activeStory()) {
        const Command* command = story->executingCommand();
        // A story can be active while no command executes; then only the episode is known, and the
        // branch keeps its default of 0.
        if (!command)
            return {story->ID(), "", ""};
        const std::string code = EpisodeCode(story->season(), story->episode());
        return {story->ID(), StepId(code, command->itemId, story->stepNumber()), command->className(),
                story->currentBranch()};
    }
    if (const SaveSlotType* slot = Player::Instance().currentSaveSlot()) {
        const std::string code = EpisodeCode(slot->seasonNumber, slot->episodeNumber);
        return {code + "_" + slot->episodeTitle, StepId(code, slot->commandId, Stats::stepNumber()), "N/A",
                slot->branch};
    }
    return {"S01E01_FirstSession", "S01E01C000T000", ""};
}

void CountPlayedTime()
{
    static uint64_t lastCheckTime = 0;
    // Leaves before lastCheckTime moves, so the time played until the settings are there is added
    // by a later call.
    if (!Stats::IsCloudSettingsAvailable())
        return;
    const auto now = static_cast<uint64_t>(Player::Instance().currentSessionPlaytime());
    // The min keeps the unsigned difference from wrapping when the session playtime has started
    // over: after a check at 50, a playtime of 80 adds 30, while a playtime of 5 adds 0 and
    // counting goes on from 5.
    Stats::setGlobalPlayedTime(Stats::globalPlayedTime() + now - std::min(now, lastCheckTime));
    lastCheckTime = now;
}

bool IsStoredChoiceFurther(const Story& story)
{
    static const std::regex MAX_CHOICE_REGEX("S([0-9]*)E([0-9]*)_([0-9]*)");

    const std::string stored = Stats::maximumChoice();
    std::smatch groups;
    // A stored text that does not match the pattern counts as not further, so the caller replaces
    // it.
    if (!std::regex_search(stored, groups, MAX_CHOICE_REGEX))
        return false;
    const auto season = Strings::Parse<uint32_t>(groups.str(1));
    const auto episode = Strings::Parse<uint32_t>(groups.str(2));
    const auto choice = Strings::Parse<int32_t>(groups.str(3));
    return season && episode && choice
           && (story.season() < *season || story.episode() < *episode || *choice >= Stats::choiceOrder());
}

} // namespace

Commons GetQSCommons()
{
    CountPlayedTime();
    const Player& player = Player::Instance();
    const bool hasRules = GameDBUtils::HasGameDBFile();
    // The rules are fetched only when their file exists; without it both the maximum and the
    // energy spent today are reported as 0.
    const int64_t maxEnergy = hasRules ? GameDBUtils::GetGameDB()->maxDailyEnergy : 0;
    const Position position = CurrentPosition();
    return {{
        {"Game_Center_Connection", player.IsConnectedToGameCenter()},
        {"Remaining_Bonus_Energy", player.currentBonusEnergy()},
        {"Remaining_Daily_Energy", player.currentDailyEnergy()},
        {"Current_Session_Playtime", player.currentSessionPlaytime()},
        {"Daily_Energy_Spent_Today", hasRules ? maxEnergy - player.currentDailyEnergy() : 0},
        {"Max_Energy", maxEnergy},
        {"Bonus_Energy_Spent_Today", currentBonusEnergySpentToday},
        {"Save_Slot", player.currentSlotNumber()},
        {"Build_Nb", std::string(Application::version())},
        {"Episode_ID", position.episodeId},
        {"Step_ID", position.stepId},
        {"Step_Type", position.stepType},
        {"Current_Branch", position.branch},
        {"Last_Choice_Displayed", Stats::choiceOrder()},
        {"Localization", LocalizationManager::currentLanguage()},
        {"Local_Played_Days", Stats::refillCount()},
    }};
}

void SetQSMaximumChoice()
{
    const Ref<Story> story = Story::activeStory();
    if (story && !IsStoredChoiceFurther(*story))
        Stats::setMaximumChoice(
            fmt::format("{}_{}", EpisodeCode(story->season(), story->episode()), Stats::choiceOrder()));
}

} // namespace Velmora::QSUtils
