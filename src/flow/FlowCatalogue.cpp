/*
 * Decides from the game's episode list which main episodes can be played, and finds the nearest
 * substitute for one that cannot. Episodes noted in m_EpisodesMissingContent count as unplayable
 * though they are listed. Without a GameDB nothing is playable.
 */
#include "flow/FlowManager.h"
#include "player/GameDBUtils.h"

#include <algorithm>
#include <tuple>

namespace Velmora {

bool FlowManager::IsPlayable(uint32_t season, uint32_t episode) const
{
    const std::shared_ptr<GameDB> gameDB = GameDBUtils::GetGameDB();
    if (!gameDB)
        return false;
    const auto isThat = [&](const EpisodeInfo& listed) {
        return !listed.sideEpisode && listed.season == season && listed.episode == episode;
    };
    return std::ranges::any_of(gameDB->episodes, isThat)
           && !m_EpisodesMissingContent.contains(EpisodeInfo::FormatId(season, episode));
}

std::optional<EpisodeInfo> FlowManager::PlayableInsteadOf(uint32_t season, uint32_t episode) const
{
    const std::shared_ptr<GameDB> gameDB = GameDBUtils::GetGameDB();
    if (!gameDB)
        return std::nullopt;

    // Going on is better than playing again what lies behind; going back is better than nothing.
    const auto place = std::tuple(season, episode);
    // Tuples compare the season first, so 2.1 comes after 1.9. Asked for 1.5 with 1.3, 1.4, 1.7
    // and 2.1 playable, the loop ends with 1.7 after and 1.4 before, whatever the list's order.
    // The place asked for fits neither side, so it is not offered.
    std::optional<EpisodeInfo> after;
    std::optional<EpisodeInfo> before;
    for (const EpisodeInfo& listed : gameDB->episodes) {
        if (!IsPlayable(listed.season, listed.episode))
            continue;
        const auto listedPlace = std::tuple(listed.season, listed.episode);
        if (listedPlace > place && (!after || listedPlace < std::tuple(after->season, after->episode)))
            after = listed;
        else if (listedPlace < place && (!before || listedPlace > std::tuple(before->season, before->episode)))
            before = listed;
    }
    return after ? after : before;
}

} // namespace Velmora
