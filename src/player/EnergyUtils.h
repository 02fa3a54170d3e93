#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Routine.h"
#include "engine/text/DateTime.h"

#include <cstdint>
#include <string>

namespace Velmora {

// The countdown to the next refill: the server says how long is left, and the device's clock lets it pass.
class EnergyUtils {
public:
    // In local time.
    const DateTime& nextRefillTime() const { return m_NextRefillTime; }

    // In milliseconds.
    int64_t remainingTime() const { return m_RemainingTime; }

    bool hasStarted() const { return m_HasStarted; }

    // What the menus say of the next refill: nothing while the daily energy is full or the refill is due, else its
    // time, with the day when that is not today.
    std::string RefillLine(uint32_t dailyEnergy, uint32_t maxDailyEnergy) const;

    // Both times are in milliseconds since 1970. It takes the place of any countdown that is running.
    Routine RefillTimer(std::string federatedID, int64_t serverTime, int64_t refillTime, Action onRefillTime);

    // Ends the running countdown, when it is that account's, without its call.
    void StopRefill(const std::string& federatedID);

private:
    DateTime m_NextRefillTime;
    int64_t m_RemainingTime = 0;
    bool m_HasStarted = false;
    std::string m_FederatedID;
    uint32_t m_LatestCountdown = 0;
};

} // namespace Velmora
