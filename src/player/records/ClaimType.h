#pragma once

#include "engine/core/Enum.h"

#include <cstdint>

namespace Velmora {

// What a claim asks the game server to grant. It travels as its name.
enum class ClaimType : int32_t {
    EndEpisode,
    Inbox,
    Referral,
    Souvenir,
    FreePack,
    InApp,
    InAppFree,
    OneTimeOffer,
    OneTimeOfferFree,
    XDayBoost,
    ItemPurchase,
    StartHard,
    MopubRewardedVideo,
    ReferralRevised,
};

ENUM_NAMES(ClaimType, EndEpisode, Inbox, Referral, Souvenir, FreePack, InApp, InAppFree, OneTimeOffer, OneTimeOfferFree,
           XDayBoost, ItemPurchase, StartHard, MopubRewardedVideo, ReferralRevised)

} // namespace Velmora
