#pragma once

#include "engine/core/Record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Velmora {

// An offer that was bought, claimed or declined.
struct ConsumedPack {
    std::string id;
    int32_t count = 0;
    int64_t timestamp = 0;

    RECORD(id, count, timestamp)
};

// When an offer that expires after being shown was first shown.
struct DisplayedPack {
    std::string id;
    int64_t date = 0;

    bool operator==(const DisplayedPack&) const = default;

    RECORD(id, date)
};

// Something bought with gems.
struct Item {
    static constexpr const char* SPECIAL_EPISODE = "SpecialEpisode";

    std::string type;
    std::string id;
    int32_t count = 0;

    RECORD(type, id, count)
};

// The time of the last purchase of energy (SC), of gems (HC) and of a side episode, and the refill count back then.
struct Statistics {
    int64_t lastSCPurchaseTimestamp = 0;
    int32_t lastSCPurchaseRefillstamp = 0;
    int64_t lastHCPurchaseTimestamp = 0;
    int32_t lastHCPurchaseRefillstamp = 0;
    int64_t lastSideEpPurchaseTimestamp = 0;
    int32_t lastSideEpPurchaseRefillstamp = 0;

    RECORD(lastSCPurchaseTimestamp, lastSCPurchaseRefillstamp, lastHCPurchaseTimestamp, lastHCPurchaseRefillstamp,
           lastSideEpPurchaseTimestamp, lastSideEpPurchaseRefillstamp)
};

// The account save, which the game server owns. Time stamps are milliseconds since 1970 (UTC).
struct SaveGameDataType {
    uint32_t currentDailyEnergy = 0;
    uint32_t currentBonusEnergy = 0;
    uint32_t currentHardCurrency = 0;
    int64_t timestamp = 0; // 0 means that there is no save.
    int64_t nextRefillTime = 0;
    uint32_t currentSlotSave = 0; // 0 in a save from before story slots.
    int32_t timeZone = 0;         // UTC minus local time, in hours.
    std::vector<ConsumedPack> consumedPacks;
    std::vector<DisplayedPack> displayedPacks;
    std::vector<std::string> unlockedSouvenirs;
    std::vector<std::string> claimedSouvenirs; // Episode ids, as are the three lists of rewards.
    std::vector<std::string> slot1Rewards;
    std::vector<std::string> slot2Rewards;
    std::vector<std::string> slot3Rewards;
    std::vector<Item> unlockedItems;
    std::string settings; // CloudSettings as JSON text.
    uint8_t rewardDay = 0;
    bool seenDaily = true;
    int32_t remainingBoostedDays = 0; // Not counting today.
    int32_t boostedDays = 0;          // Bit d - 1 stands for day d of the calendar.
    int32_t energyBoostAmount = 0;
    std::string lastBoostPack;
    int32_t refillCount = 0;
    bool hasReceivedHard = false;
    uint32_t maxCompletedSeason = 0;
    uint32_t maxCompletedEpisode = 0;
    uint32_t rewardedVideosLeft = 0;
    int64_t lastPurchaseTimestamp = 0;
    std::optional<Statistics> statistics;
    int64_t saveCreationTimestamp = 0;
    // The transaction ids of the payments that the server holds as granted to this account. Only the server fills it
    // in: a device that saw one of its own granted and finds it missing here meets a server that has gone back.
    std::vector<std::string> grantedTransactions;

    bool isEmpty() const { return timestamp == 0; }

    // The episodes whose end reward was claimed in a numbered slot; null for any other number.
    std::vector<std::string>* RewardsOfSlot(uint32_t slotNumber)
    {
        switch (slotNumber) {
        case 1: return &slot1Rewards;
        case 2: return &slot2Rewards;
        case 3: return &slot3Rewards;
        default: return nullptr;
        }
    }

    RECORD(currentDailyEnergy, currentBonusEnergy, currentHardCurrency, timestamp, nextRefillTime, currentSlotSave,
           timeZone, consumedPacks, displayedPacks, unlockedSouvenirs, claimedSouvenirs, slot1Rewards, slot2Rewards,
           slot3Rewards, unlockedItems, settings, rewardDay, seenDaily, remainingBoostedDays, boostedDays,
           energyBoostAmount, lastBoostPack, refillCount, hasReceivedHard, maxCompletedSeason, maxCompletedEpisode,
           rewardedVideosLeft, lastPurchaseTimestamp, statistics, saveCreationTimestamp, grantedTransactions)
};

} // namespace Velmora
