#include "player/AchievementsManager.h"

#include "engine/device/Preferences.h"
#include "player/Player.h"

#include <algorithm>

namespace Velmora {

namespace {

// The last souvenir achievement asks for every souvenir of the season: one that asked for more could never be earned.
constexpr int SEASON_SOUVENIRS = 6;
constexpr int SOME_SOUVENIRS = 4;
// Rounded up, or the sum of the shares would fall short of complete.
constexpr float SHARE_OF_ALL_SOUVENIRS = Achievement::COMPLETE / SEASON_SOUVENIRS + 0.01f;

} // namespace

void AchievementsManager::LoadAchievements()
{
    if (Player::Instance().IsConnectedToGameCenter())
        GameServices::Get().LoadAchievements(Bind(this, &AchievementsManager::OnAchievementsLoaded));
}

void AchievementsManager::OnAchievementsLoaded(const std::vector<Achievement>& achievements)
{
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
    IncreaseProgression(AchievementsID::SOUVENIR_UNLOCKED_3, SHARE_OF_ALL_SOUVENIRS);
}

} // namespace Velmora
