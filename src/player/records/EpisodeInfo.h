#pragma once

#include "engine/core/Record.h"

#include <fmt/core.h>

#include <cstdint>
#include <string>
#include <utility>

namespace Velmora {

// An entry of the episode catalogue.
struct EpisodeInfo {
    static constexpr bool LOCK_EPISODE_ON_ERROR = true;

    std::string title; // For a side episode a localisation id, as is its description.
    uint32_t season = 0;
    uint32_t episode = 0;
    std::string surveyURL;
    std::string id; // May be empty for a main episode: read it through ToString.
    std::string thumbnailPath;
    std::string description;
    uint32_t requiredSeason = 0;
    uint32_t requiredEpisode = 0;
    bool sideEpisode = false;

    EpisodeInfo() = default;

    // Giving an id makes it a side episode.
    EpisodeInfo(std::string title, uint32_t season, uint32_t episode, std::string surveyURL = {},
                const std::string& id = {}, std::string thumbnailPath = {})
        : title(std::move(title)),
          season(season),
          episode(episode),
          surveyURL(std::move(surveyURL)),
          id(id.empty() ? FormatId(season, episode) : id),
          thumbnailPath(std::move(thumbnailPath)),
          sideEpisode(!id.empty())
    {
    }

    static std::string FormatId(uint32_t season, uint32_t episode)
    {
        return fmt::format("S{:02}E{:02}", season, episode);
    }

    std::string ToString() const { return id.empty() && !sideEpisode ? FormatId(season, episode) : id; }

    // Also keeps the id that it makes up for a main episode.
    std::string ToString() { return id = std::as_const(*this).ToString(); }

    bool Equals(const EpisodeInfo& other) const
    {
        if (sideEpisode != other.sideEpisode)
            return false;
        return sideEpisode ? id == other.id : season == other.season && episode == other.episode;
    }

    // Of the object, not of its value.
    size_t GetHashCode() const { return reinterpret_cast<uintptr_t>(this); }

    // Whether a player whose furthest completed episode is the given one has yet to unlock this one.
    bool IsLocked(uint32_t maxSeason, uint32_t maxEpisode) const
    {
        return std::pair(maxSeason, maxEpisode) < std::pair(requiredSeason, requiredEpisode);
    }

    RECORD(title, season, episode, surveyURL, id, thumbnailPath, description, requiredSeason, requiredEpisode,
           sideEpisode)
};

} // namespace Velmora
