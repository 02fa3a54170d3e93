#pragma once

#include "engine/core/Record.h"

#include <cstdint>
#include <string>

namespace Velmora {

// The counters and flags that follow the player from device to device, inside the account save.
struct CloudSettings {
    bool notifications = false;
    bool hasAcceptedPrivacyPolicy = false;
    std::string trackingUid;
    bool hasMigratedUpsight = true;
    int32_t outOfEnergyCount = 0;   // Refill periods in which the player ran out of energy.
    std::string maximumProgression; // The furthest position reached, such as "S01E02C057T031".
    int32_t iapCount = 0;
    int32_t localPlayedDays = 0;
    uint64_t globalPlayedTime = 0;
    int32_t sessionCount = 0;
    std::string slot1LastEpisode;
    std::string slot2LastEpisode;
    std::string slot3LastEpisode;

    bool operator==(const CloudSettings&) const = default;

    RECORD(notifications, hasAcceptedPrivacyPolicy, trackingUid, hasMigratedUpsight, outOfEnergyCount,
           maximumProgression, iapCount, localPlayedDays, globalPlayedTime, sessionCount, slot1LastEpisode,
           slot2LastEpisode, slot3LastEpisode)
};

} // namespace Velmora
