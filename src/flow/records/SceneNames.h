/*
 * Holds the scene names as shared constants, so that callers need not repeat the strings.
 */
#pragma once

namespace Velmora::SceneNames {

inline constexpr const char* FIRST = "Splash";
inline constexpr const char* HOME = "GameOpening";
inline constexpr const char* EPISODE_LOADING = "EpisodeLoadScreen";
inline constexpr const char* GAME = "Game";

} // namespace Velmora::SceneNames
