/*
 * Derives both the seconds and the date from one atomic counter, so the two move together.
 */
#pragma once

#include "engine/core/Time.h"

#include <atomic>

namespace Velmora {

// A clock that moves only when told to.
class VirtualClock final : public Clock {
public:
    static constexpr double FRAME = 1.0 / 60;

    explicit VirtualClock(int64_t startDate) : m_StartDate(startDate) {}

    void Advance(double seconds) { m_Seconds = m_Seconds + seconds; }

    double Seconds() const override { return m_Seconds; }
    // Whole milliseconds only: after 1.5 s the date is m_StartDate + 1500, and any fraction is
    // dropped.
    int64_t UnixMilliseconds() const override { return m_StartDate + static_cast<int64_t>(m_Seconds * 1000); }

private:
    const int64_t m_StartDate;
    std::atomic<double> m_Seconds = 0;
};

} // namespace Velmora
