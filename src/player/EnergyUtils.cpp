#include "player/EnergyUtils.h"

#include "engine/core/Time.h"

#include <utility>

namespace Velmora {

Routine EnergyUtils::RefillTimer(std::string federatedID, int64_t serverTime, int64_t refillTime, Action onRefillTime)
{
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
        m_RemainingTime -= reading - std::exchange(lastReading, reading);
    }
    m_HasStarted = false;
    onRefillTime();
}

void EnergyUtils::StopRefill(const std::string& federatedID)
{
    if (federatedID == m_FederatedID)
        m_HasStarted = false;
}

} // namespace Velmora
