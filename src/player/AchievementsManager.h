#pragma once

#include "engine/device/GameServices.h"
#include "framework/Singleton.h"
#include "player/records/AchievementsID.h"

#include <map>
#include <string>

namespace Velmora {

// Counts the progress of the achievements on the device, and tells the game-services platform when one is complete.
class AchievementsManager : public Singleton<AchievementsManager> {
public:
    void LoadAchievements();
    void OnAchievementsLoaded(const std::vector<Achievement>& achievements);
    void UnloadAchievements() { m_Achievements.clear(); }

    // Does nothing while the player is signed out or the achievements are not loaded.
    void IncreaseProgression(const std::string& id, float percent);
    // One more souvenir found, for the three souvenir achievements.
    void CountNewSouvenir();
    // An episode whose end was shown, for the three episode achievements. Each episode counts once on a device, however
    // often its end is seen again.
    void CountFinishedEpisode(const std::string& episodeId);

private:
    std::map<std::string, Achievement> m_Achievements;
};

} // namespace Velmora
