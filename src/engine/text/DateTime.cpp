/*
 * Keeps a reading as one count of milliseconds and derives each calendar field from it on request.
 * The constructor from fields, the parser and the arithmetic all end in FromMilliseconds, which
 * clamps the count to the years 1 to 9999. Parsing and writing share one table of tokens, so both
 * understand the same patterns. A local reading is the UTC count shifted by the zone's offset, so
 * its fields need no zone when they are read.
 */
#include "engine/text/DateTime.h"

#include "engine/core/Time.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <ctime>

namespace Velmora {
namespace {

constexpr int64_t EARLIEST = -62'135'596'800'000; // 0001-01-01 00:00:00.000
constexpr int64_t LATEST = 253'402'300'799'999;   // 9999-12-31 23:59:59.999
constexpr int CENTURY = 2000;                     // of a year written with two digits

// FieldsOf and the defaults in ParseExact fill the array in this order, so a reordering must reach
// them too.
enum Field { Year, Month, Day, Hour, Minute, Second, Millisecond, FIELD_COUNT };
using Fields = std::array<int, FIELD_COUNT>;

struct Token {
    std::string_view text;
    Field field;
    size_t maxDigits;
};

// Longer tokens come first. A token is written with at least as many digits as it has letters.
constexpr Token TOKENS[] = {
    {"yyyy", Year, 4}, {"yy", Year, 2},  {"MM", Month, 2},        {"M", Month, 2},   {"dd", Day, 2},
    {"d", Day, 2},     {"HH", Hour, 2},  {"H", Hour, 2},          {"mm", Minute, 2}, {"m", Minute, 2},
    {"ss", Second, 2}, {"s", Second, 2}, {"fff", Millisecond, 3},
};

const Token* TokenAtStart(std::string_view pattern)
{
    for (const Token& token : TOKENS) {
        if (pattern.starts_with(token.text))
            return &token;
    }
    return nullptr;
}

// Rounding down matters before 1970: -1 ms belongs to 1969-12-31, where dropping the fraction
// would give 1970-01-01.
std::chrono::sys_days DayOf(int64_t milliseconds)
{
    return std::chrono::sys_days(std::chrono::floor<std::chrono::days>(std::chrono::milliseconds(milliseconds)));
}

Fields FieldsOf(const DateTime& date)
{
    return {date.year(), date.month(), date.day(), date.hour(), date.minute(), date.second(), date.millisecond()};
}

// tm_gmtoff is in seconds east of UTC, with daylight saving as it applies at that moment; 0 stands
// in when the conversion fails.
int64_t LocalOffsetAt(int64_t utcMilliseconds)
{
    const std::time_t seconds = utcMilliseconds / DateTime::SECOND;
    std::tm local{};
    return localtime_r(&seconds, &local) ? local.tm_gmtoff * DateTime::SECOND : 0;
}

// Takes as many digits as it can, up to the token's limit: from "123", "M" takes 12 and leaves
// "3". Too few digits leave the text as it was.
std::optional<int> TakeNumber(std::string_view& text, const Token& token)
{
    int value = 0;
    size_t digits = 0;
    for (; digits < std::min(token.maxDigits, text.size()) && text[digits] >= '0' && text[digits] <= '9'; ++digits)
        value = value * 10 + (text[digits] - '0');
    if (digits < token.text.size())
        return std::nullopt;
    text.remove_prefix(digits);
    return token.text == "yy" ? CENTURY + value : value;
}

} // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, Kind kind)
{
    // Adding months and days to the first of January lets both run over: month 13 of 2023 is
    // January 2024, and 30 February 2023 is 2 March.
    const auto firstOfMonth = std::chrono::year(year) / std::chrono::January / 1 + std::chrono::months(month - 1);
    const int64_t days = std::chrono::sys_days(firstOfMonth).time_since_epoch().count() + day - 1;
    *this = FromMilliseconds(days * DAY + hour * HOUR + minute * MINUTE + second * SECOND, kind);
}

DateTime DateTime::FromMilliseconds(int64_t milliseconds, Kind kind)
{
    DateTime date;
    date.m_Milliseconds = std::clamp(milliseconds, EARLIEST, LATEST);
    date.m_Kind = kind;
    return date;
}

DateTime DateTime::UtcNow()
{
    return FromMilliseconds(Time::UnixMilliseconds());
}

DateTime DateTime::Now()
{
    return UtcNow().ToLocalTime();
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view pattern, Kind kind)
{
    // What the pattern leaves out keeps these defaults, with the time at 0.
    Fields fields{1970, 1, 1};
    while (!pattern.empty()) {
        if (const Token* token = TokenAtStart(pattern)) {
            const std::optional<int> value = TakeNumber(text, *token);
            if (!value)
                return std::nullopt;
            fields[token->field] = *value;
            pattern.remove_prefix(token->text.size());
        } else if (text.starts_with(pattern.front())) {
            text.remove_prefix(1);
            pattern.remove_prefix(1);
        } else {
            return std::nullopt;
        }
    }

    // A field out of its range carries into the next one, so a date that does not exist reads back differently.
    const DateTime date =
        DateTime(fields[Year], fields[Month], fields[Day], fields[Hour], fields[Minute], fields[Second], kind)
            .AddMilliseconds(fields[Millisecond]);
    // 30 February 2023 comes back as 2 March and is refused; so is year 0, which the clamp turns
    // into year 1.
    if (!text.empty() || FieldsOf(date) != fields)
        return std::nullopt;
    return date;
}

std::string DateTime::ToString(std::string_view pattern) const
{
    const Fields fields = FieldsOf(*this);
    std::string text;
    while (!pattern.empty()) {
        const Token* token = TokenAtStart(pattern);
        // The token's length is the least width: month 5 is "05" for MM and "5" for M.
        if (token)
            text += fmt::format("{:0{}}", token->text == "yy" ? fields[Year] % 100 : fields[token->field],
                                token->text.size());
        else
            text += pattern.front();
        pattern.remove_prefix(token ? token->text.size() : 1);
    }
    return text;
}

int DateTime::year() const
{
    return static_cast<int>(std::chrono::year_month_day(DayOf(m_Milliseconds)).year());
}

int DateTime::month() const
{
    return static_cast<int>(static_cast<unsigned>(std::chrono::year_month_day(DayOf(m_Milliseconds)).month()));
}

int DateTime::day() const
{
    return static_cast<int>(static_cast<unsigned>(std::chrono::year_month_day(DayOf(m_Milliseconds)).day()));
}

int DateTime::hour() const
{
    return static_cast<int>(timeOfDay() / HOUR);
}

int DateTime::minute() const
{
    return static_cast<int>(timeOfDay() % HOUR / MINUTE);
}

int DateTime::second() const
{
    return static_cast<int>(timeOfDay() % MINUTE / SECOND);
}

int DateTime::millisecond() const
{
    return static_cast<int>(timeOfDay() % SECOND);
}

DateTime DateTime::date() const
{
    return FromMilliseconds(m_Milliseconds - timeOfDay(), m_Kind);
}

int64_t DateTime::timeOfDay() const
{
    // Counting from the earliest reading, itself a midnight, keeps the remainder from going
    // negative: -1 ms gives 86,399,999.
    return (m_Milliseconds - EARLIEST) % DAY;
}

DateTime DateTime::ToLocalTime() const
{
    // A second shift would add the offset twice.
    if (m_Kind == Kind::Local)
        return *this;
    return FromMilliseconds(m_Milliseconds + LocalOffsetAt(m_Milliseconds), Kind::Local);
}

DateTime DateTime::AddMilliseconds(double count) const
{
    // The limit comes before the rounding, as a huge count would not fit the integer; a step
    // longer than the whole range ends at the clamp anyway. A count that is not a number becomes
    // the lower limit.
    constexpr auto WHOLE_RANGE = static_cast<double>(LATEST - EARLIEST);
    return FromMilliseconds(m_Milliseconds + std::llround(std::fmin(std::fmax(count, -WHOLE_RANGE), WHOLE_RANGE)),
                            m_Kind);
}

} // namespace Velmora
