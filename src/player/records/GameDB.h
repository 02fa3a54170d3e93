#pragma once

#include "engine/core/Record.h"
#include "online/records/ZEMLiveLocalizedText.h"
#include "player/records/EpisodeInfo.h"
#include "store/records/Bundle.h"
#include "store/records/CustomVendorProduct.h"
#include "store/records/DynamicFeaturing.h"
#include "store/records/DynamicOffer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Velmora {

// A day of the daily reward calendar that gives more than the daily energy.
struct BonusDay {
    uint8_t day = 0;
    uint32_t amount = 0;

    RECORD(day, amount)
};

// Carried by the game database; the game shows no advertisements.
struct AdSettings {
    bool interstitialsEnabled = false;
    int32_t interstitialsRefillCount = 0;
    bool rewardedVideosEnabled = false;
    int32_t rewardedVideosRefillCount = 0;
    int32_t rewardedVideosCountPerSession = 0;
    int32_t rewardedVideosLoadThreshold = 0;
    int32_t rewardedVideosClaimAmount = 0;
    std::string rewardedVideosClaimType;
    bool cp2Enabled = false;

    RECORD(interstitialsEnabled, interstitialsRefillCount, rewardedVideosEnabled, rewardedVideosRefillCount,
           rewardedVideosCountPerSession, rewardedVideosLoadThreshold, rewardedVideosClaimAmount,
           rewardedVideosClaimType, cp2Enabled)
};

// The server-driven configuration of the game: episodes, energy rules, offers, and where content lives.
struct GameDB {
    int32_t version = 0;
    std::string storeBuildNumber; // The application version in the store; a database without one is unusable.
    uint32_t startEnergy = 0;     // Bonus energy of a new account.
    std::string refillTime;       // For the server: the time between two refills, as "HH:MM:SS".
    uint32_t decisionCost = 0;
    uint32_t maxDailyEnergy = 0;
    uint32_t displayedMaxDailyEnergy = 0;
    int32_t saveSlotAmount = 0;
    uint32_t claimAmount = 0;      // Gems for both souvenirs of an episode.
    uint32_t endEpisodeReward = 0; // Gems.
    std::vector<EpisodeInfo> episodes;
    std::vector<Bundle> bundles;
    std::string bundleBestOffer;
    std::string bundleBestSeller;
    std::string epReleaseDate; // "dd/MM/yyyy", as is the next.
    std::string sideEpReleaseDate;
    bool forceUpdate = false;
    uint32_t referralReward = 0;
    uint32_t refillRemindTime = 0; // Seconds before the refill.
    uint32_t freePackReward = 0;
    int32_t gameServicesTimeout = 0; // Seconds.
    std::vector<BonusDay> bonusDays;
    std::vector<DynamicOffer> offers;
    std::string dlcPath;
    std::vector<DynamicOffer> hcOffers;
    std::vector<EpisodeInfo> sideEpisodes;
    std::optional<std::vector<CustomVendorProduct>> customVendorProducts;
    uint32_t startHC = 0;
    AdSettings adSettings;
    std::vector<DynamicFeaturing> featurings;
    bool sceneChangeFree = false;
    bool contentUpdateEnded = false;
    bool noMoreSideEps = false;
    std::vector<ZEMLiveLocalizedText> mainEpisodesMsg;
    std::vector<ZEMLiveLocalizedText> sideEpisodesMsg;

    RECORD(version, storeBuildNumber, startEnergy, refillTime, decisionCost, maxDailyEnergy, displayedMaxDailyEnergy,
           saveSlotAmount, claimAmount, endEpisodeReward, episodes, bundles, bundleBestOffer, bundleBestSeller,
           epReleaseDate, sideEpReleaseDate, forceUpdate, referralReward, refillRemindTime, freePackReward,
           gameServicesTimeout, bonusDays, offers, dlcPath, hcOffers, sideEpisodes, customVendorProducts, startHC,
           adSettings, featurings, sceneChangeFree, contentUpdateEnded, noMoreSideEps, mainEpisodesMsg, sideEpisodesMsg)
};

} // namespace Velmora
