#pragma once

#include "engine/core/Strings.h"

// The same on the content server, on the device and in the LoadManager. An episode's is its id in lower case.
namespace Velmora::BundleNames {

inline constexpr const char* EMBEDDED = "embedded";
inline constexpr const char* CHARACTERS = "dlc_characters";
inline constexpr const char* SOUVENIRS = "dlc_souvenirs";
inline constexpr const char* SOUNDS = "dlc_sounds";
inline constexpr const char* BACKGROUND_PREFIX = "dlc_background_";
inline constexpr const char* LEGACY_BACKGROUNDS = "dlc_backgrounds"; // all in one, as older versions kept them

inline std::string OfBackground(std::string_view backgroundName)
{
    return BACKGROUND_PREFIX + Strings::ToLowerAscii(backgroundName);
}

inline std::string OfEpisode(std::string_view episodeId)
{
    return Strings::ToLowerAscii(episodeId);
}

} // namespace Velmora::BundleNames
