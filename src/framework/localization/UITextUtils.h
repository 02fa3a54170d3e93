#pragma once

#include <functional>
#include <string>

namespace Velmora::UITextUtils {

// As dd/MM/yyyy; empty while nothing is announced.
struct ReleaseDates {
    std::string episode;
    std::string sideEpisode;
};

// The application installs this: the dates are the game database's.
inline std::function<ReleaseDates()> getReleaseDates;

// The sentence that announces the next episode, or an empty text.
std::string GetEpisodeAvailability();
std::string GetSideEpisodeAvailability();

} // namespace Velmora::UITextUtils
