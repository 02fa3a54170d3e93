#pragma once

#include "flow/records/LoadingState.h"
#include "framework/Singleton.h"
#include "player/records/EpisodeInfo.h"

#include <optional>

namespace Velmora {

// Knows how far the start-up or an episode's load has come, and which episode is in play.
class FlowManager : public Singleton<FlowManager> {
public:
    LoadingState state() const { return m_State; }
    void SetState(LoadingState state) { m_State = state; }

    // Null outside an episode.
    const EpisodeInfo* currentLevel() const { return m_CurrentLevel ? &*m_CurrentLevel : nullptr; }
    bool isPlayingSideEpisode() const { return m_CurrentLevel && m_CurrentLevel->sideEpisode; }

private:
    LoadingState m_State = LoadingState::None;
    std::optional<EpisodeInfo> m_CurrentLevel;
};

} // namespace Velmora
