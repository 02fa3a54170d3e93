/*
 * Gives each achievement id a compile-time name and gathers them in one list, so that code can
 * refer to a single achievement or walk through them all.
 */
#pragma once

#include <array>

// The ids under which the game's achievements are set up at the game-services platform.
namespace Velmora::AchievementsID {

constexpr const char* WELCOME = "achievement_welcome";
constexpr const char* EPISODE_COMPLETED_1 = "achievement_episode_completed_1";
constexpr const char* EPISODE_COMPLETED_2 = "achievement_episode_completed_2";
constexpr const char* EPISODE_COMPLETED_3 = "achievement_episode_completed_3";
constexpr const char* DECISION_MADE_1 = "achievement_decision_made_1";
constexpr const char* DECISION_MADE_2 = "achievement_decision_made_2";
constexpr const char* DECISION_MADE_3 = "achievement_decision_made_3";
constexpr const char* SOUVENIR_UNLOCKED_1 = "achievement_souvenir_unlocked_1";
constexpr const char* SOUVENIR_UNLOCKED_2 = "achievement_souvenir_unlocked_2";
constexpr const char* SOUVENIR_UNLOCKED_3 = "achievement_souvenir_unlocked_3";

// The length, ten here, is deduced from the entries. An id declared above is not picked up by
// itself: without an entry here, code that walks the list misses it.
constexpr std::array ALL = {
    WELCOME,         EPISODE_COMPLETED_1, EPISODE_COMPLETED_2, EPISODE_COMPLETED_3, DECISION_MADE_1,
    DECISION_MADE_2, DECISION_MADE_3,     SOUVENIR_UNLOCKED_1, SOUVENIR_UNLOCKED_2, SOUVENIR_UNLOCKED_3};

} // namespace Velmora::AchievementsID
