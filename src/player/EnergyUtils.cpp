/*
 * Runs the countdown to the next energy refill as a routine that wakes about once a second, and
 * words the refill time for the menus. RefillTimer sets the state that RefillLine reads and
 * StopRefill ends.
 */
#include "player/EnergyUtils.h"

#include "engine/core/Time.h"
#include "framework/records/LocalizableString.h"

#include <utility>

namespace Velmora {
namespace {

constexpr double DAY_MILLISECONDS = 24.0 * 60 * 60 * 1000;

} // namespace

Routine EnergyUtils::RefillTimer(std::string federatedID, int64_t serverTime, int64_t refillTime, Action onRefillTime)
{
    // The flag alone cannot end an old countdown: if one is stopped and another started within the
    // same second, the flag is true again, but the number differs.
    const uint32_t countdown = ++m_LatestCountdown;
    m_FederatedID = std::move(federatedID);
    m_NextRefillTime = DateTime::FromMilliseconds(refillTime).ToLocalTime();
    m_RemainingTime = refillTime - serverTime;
    m_HasStarted = true;

    int64_t lastReading = Time::UnixMilliseconds();
    while (m_RemainingTime > 0) {
        co_await RealSeconds(1);
        if (!m_HasStarted || countdown != m_LatestCountdown)
            co_return;
        const int64_t reading = Time::UnixMilliseconds();
        // Subtracts the time that really passed, so a wait longer than a second counts in full.
        m_RemainingTime -= reading - std::exchange(lastReading, reading);
    }
    // Cleared before the call, so that a countdown started by it keeps its flag.
    m_HasStarted = false;
    onRefillTime();
}

std::string EnergyUtils::RefillLine(uint32_t dailyEnergy, uint32_t maxDailyEnergy) const
{
    if (!m_HasStarted || m_RemainingTime <= 0 || dailyEnergy >= maxDailyEnergy)
        return "";
    const DateTime today = DateTime::Now().date();
    const DateTime day = m_NextRefillTime.date();
    if (day == today)
        return Localize("PV.Store.Daily", m_NextRefillTime);
    if (day == today.AddMilliseconds(DAY_MILLISECONDS))
        return Localize("PV.Store.DailyTomorrow", m_NextRefillTime);
    return Localize("PV.Store.DailyOn", m_NextRefillTime);
}

void EnergyUtils::StopRefill(const std::string& federatedID)
{
    if (federatedID == m_FederatedID)
        m_HasStarted = false;
}

} // namespace Velmora
