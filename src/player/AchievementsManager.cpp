#include "player/AchievementsManager.h"

#include "engine/device/Preferences.h"
#include "player/Player.h"

#include <algorithm>

namespace Velmora {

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

} // namespace Velmora
