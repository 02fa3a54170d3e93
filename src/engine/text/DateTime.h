#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Velmora {

// A reading of a clock and a calendar, to the millisecond, in the years 1 to 9999 (anything beyond is clamped).
// Comparing and subtracting use the readings as they stand, whatever their kinds.
class DateTime {
public:
    enum class Kind { Utc, Local };

    static constexpr int64_t SECOND = 1000;
    static constexpr int64_t MINUTE = 60 * SECOND;
    static constexpr int64_t HOUR = 60 * MINUTE;
    static constexpr int64_t DAY = 24 * HOUR;

    // 1970-01-01 00:00 UTC.
    DateTime() = default;
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, Kind kind = Kind::Utc);

    // The reading that lies so many milliseconds after 1970-01-01 00:00.
    static DateTime FromMilliseconds(int64_t milliseconds, Kind kind = Kind::Utc);
    static DateTime UtcNow();
    static DateTime Now();

    // Patterns are made of yyyy, yy, MM, M, dd, d, HH, H, mm, m, ss, s and fff; anything else stands for itself.
    // None unless the whole text has the pattern's form and names a date that exists.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view pattern, Kind kind = Kind::Utc);
    std::string ToString(std::string_view pattern) const;

    // Of the reading, since 1970-01-01 00:00: a Unix time stamp when the kind is Utc.
    int64_t milliseconds() const { return m_Milliseconds; }
    Kind kind() const { return m_Kind; }

    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int millisecond() const;
    // The midnight at which this day began, and the milliseconds since.
    DateTime date() const;
    int64_t timeOfDay() const;

    DateTime ToLocalTime() const;

    DateTime AddMilliseconds(double count) const;
    DateTime AddDays(double count) const { return AddMilliseconds(count * DAY); }

    // In milliseconds.
    int64_t operator-(const DateTime& earlier) const { return m_Milliseconds - earlier.m_Milliseconds; }
    bool operator==(const DateTime& other) const { return m_Milliseconds == other.m_Milliseconds; }
    std::strong_ordering operator<=>(const DateTime& other) const { return m_Milliseconds <=> other.m_Milliseconds; }

private:
    int64_t m_Milliseconds = 0;
    Kind m_Kind = Kind::Utc;
};

} // namespace Velmora
