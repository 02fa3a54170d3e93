/*
 * Gives each interface icon one word that serves both its drawing and the data that refers to it.
 * The numbers follow from position, starting with 0 for Back, so an insertion in the middle shifts
 * all that come after it.
 */
#pragma once

#include "engine/core/Enum.h"

#include <cstdint>

namespace Velmora {

// Each is assets/ui/icons/<name>.svg. Server texts name them by these words.
enum class PopupIcons : int32_t {
    Back,
    Boutique,
    Close,
    Community,
    Energy,
    Hand,
    Inbox,
    Menu,
    NewAdventure,
    Play,
    Plus,
    Settings,
    Share,
    Souvenirs,
    Support,
    Gift,
    Macaron1,
    Macaron2,
    Macaron3,
    PackMacaron1,
    PackMacaron2,
    PackMacaron3,
    PackMacaron4,
    TodaysDeal_Day1,
    TodaysDeal_Day2,
    TodaysDeal_Day3,
    TodaysDeal_Day4,
    HardCurrency,
    PackDiamonds1,
    PackDiamonds2,
    PackDiamonds3,
    Rewarded,
    BingePack,
};
// Repeats the enumerators in the same order; a new icon has to be entered in both lists.
ENUM_NAMES(PopupIcons, Back, Boutique, Close, Community, Energy, Hand, Inbox, Menu, NewAdventure, Play, Plus, Settings,
           Share, Souvenirs, Support, Gift, Macaron1, Macaron2, Macaron3, PackMacaron1, PackMacaron2, PackMacaron3,
           PackMacaron4, TodaysDeal_Day1, TodaysDeal_Day2, TodaysDeal_Day3, TodaysDeal_Day4, HardCurrency,
           PackDiamonds1, PackDiamonds2, PackDiamonds3, Rewarded, BingePack)

} // namespace Velmora
