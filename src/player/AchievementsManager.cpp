/*
 * Adds up achievement progress in the device's preferences and reports an achievement to the game
 * services when it stands at complete. OnAchievementsLoaded has to fill the map first, because
 * IncreaseProgression drops counts for ids that it does not find there. The two counting methods
 * turn one event into a share for each of three achievements.
 */
#include "player/AchievementsManager.h"

#include "engine/device/Preferences.h"
#include "player/GameDBUtils.h"
#include "player/Player.h"
#include "player/Souvenir.h"

#include <algorithm>

namespace Velmora {

namespace {

constexpr int SOME_SOUVENIRS = 4;
// The episode achievements are for 1, 4 and 8 episodes.
constexpr int SOME_EPISODES = 4;
constexpr int MANY_EPISODES = 8;
// Rounded up, or the sum of the shares would fall short of complete.
constexpr float ROUNDING = 0.01f;

// The device's mark that an episode has counted towards the episode achievements.
std::string CountedKey(const std::string& episodeId)
{
    return episodeId + "_Counted";
}

// The last souvenir achievement asks for every souvenir of the catalogue, as many as the gallery shows.
float ShareOfAllSouvenirs()
{
    // A game database has to be held by now, since the pointer is used at once.
    const size_t catalogued = Souvenir::PER_EPISODE * GameDBUtils::GetGameDB()->episodes.size();
    return catalogued == 0 ? 0 : Achievement::COMPLETE / static_cast<float>(catalogued) + ROUNDING;
}

} // namespace

void AchievementsManager::LoadAchievements()
{
    if (Player::Instance().IsConnectedToGameCenter())
        GameServices::Get().LoadAchievements(Bind(this, &AchievementsManager::OnAchievementsLoaded));
}

void AchievementsManager::OnAchievementsLoaded(const std::vector<Achievement>& achievements)
{
    // Each id of the list gets an entry, even one that the platform did not send, or its progress
    // could not be counted.
    for (const std::string id : AchievementsID::ALL) {
        const auto loaded = std::ranges::find(achievements, id, &Achievement::id);
        m_Achievements[id] = loaded == achievements.end() ? Achievement{.id = id} : *loaded;
    }
}

void AchievementsManager::IncreaseProgression(const std::string& id, float percent)
{
    const auto found = m_Achievements.find(id);
    if (found == m_Achievements.end() || !Player::Instance().IsConnectedToGameCenter())
        return;

    Achievement& achievement = found->second;
    // The sum starts from the preference stored under the id, not from the loaded percentage. With
    // four episodes asked for, each adds a quarter and the fourth completes it; a fifth is clamped
    // to complete and sends the report again.
    achievement.percentCompleted = std::clamp(Preferences::GetFloat(id) + percent, 0.0f, Achievement::COMPLETE);
    Preferences::SetFloat(id, achievement.percentCompleted);
    if (achievement.percentCompleted < Achievement::COMPLETE)
        return;
    GameServices::Get().ReportProgress(achievement, [](bool success) {
        if (!success)
            Log::Error("An achievement's progression report failed.");
    });
}

void AchievementsManager::CountNewSouvenir()
{
    IncreaseProgression(AchievementsID::SOUVENIR_UNLOCKED_1, Achievement::COMPLETE);
    IncreaseProgression(AchievementsID::SOUVENIR_UNLOCKED_2, Achievement::COMPLETE / SOME_SOUVENIRS);
    IncreaseProgression(AchievementsID::SOUVENIR_UNLOCKED_3, ShareOfAllSouvenirs());
}

void AchievementsManager::CountFinishedEpisode(const std::string& episodeId)
{
    // Checked before the mark is set. Otherwise an episode finished while signed out would be
    // marked although nothing was added, and could not count later.
    if (m_Achievements.empty() || !Player::Instance().IsConnectedToGameCenter())
        return;
    const std::string key = CountedKey(episodeId);
    if (Preferences::GetInt(key) > 0)
        return;
    Preferences::SetInt(key, 1);
    IncreaseProgression(AchievementsID::EPISODE_COMPLETED_1, Achievement::COMPLETE);
    IncreaseProgression(AchievementsID::EPISODE_COMPLETED_2, Achievement::COMPLETE / SOME_EPISODES);
    IncreaseProgression(AchievementsID::EPISODE_COMPLETED_3, Achievement::COMPLETE / MANY_EPISODES);
}

} // namespace Velmora
