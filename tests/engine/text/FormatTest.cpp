/*
 * Checks how numbers, money, dates and text are written for a culture, and how dates are read
 * back. Most tests run a table of inputs through one call and compare the exact string, down to
 * the kind of space. The rest cover the edges of DateTime, the change to summer time, and the case
 * and sorting rules of French.
 */
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"

#include "tests/support/EngineTest.h"

namespace Velmora {
namespace {

using FormatTest = EngineTest;

TEST_F(FormatTest, FillsItemsInTheCulturesForms)
{
    // Day and month differ and the time has single digits, so a swapped order or a lost zero
    // shows.
    const DateTime date(2026, 3, 7, 9, 5, 1);
    // Some rows hold finer rules. An inserted "{0}" is not filled again. Padding counts code
    // points, so "é猫" gets two spaces at width 4, and a width of 1 cuts nothing. 2.675 gives 2.68
    // although its double lies just below, and -0.04 loses its sign once it rounds to 0.0.
    // Sections stand for positive, negative and zero; an empty second one falls back to the first
    // with a minus, as -4 shows.
    const struct {
        const char* culture;
        const char* format;
        std::vector<FormatArg> args;
        const char* expected;
    } cases[] = {
        {"", "S{0:00}E{1:00}T{2:000}", {1, 123, 7}, "S01E123T007"},
        {"", "{1} {0} {{{0}}}", {"a", "{0}"}, "{0} a {a}"},
        {"", "[{0,4}][{0,-4}][{0,1}]", {"é猫"}, "[  é猫][é猫  ][é猫]"},
        {"", "{0:D2}:{1:D2} {2:X2}{3:x}", {5, -5, 10, 255}, "05:-05 0Aff"},
        {"", "{0:0.##} {1:0.##} {2:0.##} {3:0.##}", {2.5, 1.99f, 3.0, 9.999}, "2.5 1.99 3 10"},
        {"", "{0:0.00} {1:F1} {2:F0} {3}", {2.675, -0.04, 0.5, 0.1f}, "2.68 0.0 1 0.1"},
        {"", "{0:0 MB;;under 1 MB} {1:0 MB;;under 1 MB} {2:0 MB;;under 1 MB}", {0, 12, -3}, "under 1 MB 12 MB -3 MB"},
        {"", "{0:+0;(0.0);none} {1:+0;(0.0);none} {2:+0;(0.0);none} {3:0;}", {7, -2.5, 0.0, -4}, "+7 (2.5) none -4"},
        {"en-US", "{0:N0} {1:#,##0.0} {2}", {1234567, 999.96, INT64_MIN}, "1,234,567 1,000.0 -9223372036854775808"},
        {"fr-FR", "{0:N2} {1} {2:d}", {1234.5, 2.5, date}, "1\u00A0234,50 2,5 07/03/2026"},
        {"es-ES", "{0:N0} {1:d}", {12345, date}, "12.345 07/03/2026"},
        {"en-US", "{0:d} {0:HH:mm:ss}", {date}, "3/7/2026 09:05:01"},
        {"zh-CN", "{0:d}", {date}, "2026/3/7"},
        {"de-DE", "{0:d}", {date}, "03/07/2026"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(TryFormat(test.format, test.args, Culture::Get(test.culture)), test.expected);
}

TEST_F(FormatTest, MoneyIsWrittenAsTheLocaleWritesIt)
{
    struct Case {
        double amount;
        const char* currency;
        const char* locale;
        const char* written;
    };
    // Locales come with a hyphen or an underscore. Thousands in French money are parted by U+202F,
    // while N2 above uses U+00A0. The floats are a little off, as 0.99f is as a double, and must
    // still round to the cent.
    const Case cases[] = {
        {0.99f, "EUR", "en", "€0.99"},
        {1.99f, "EUR", "fr_FR", "1,99\u00A0€"},
        {1.99f, "EUR", "es-ES", "1,99\u00A0€"},
        {4.99f, "EUR", "zh-Hans", "€4.99"},
        {2, "USD", "en_US", "$2.00"},
        {14.99f, "USD", "fr_CA", "14,99\u00A0$\u00A0US"},
        {1234.5, "EUR", "fr", "1\u202F234,50\u00A0€"},
    };
    for (const Case& money : cases)
        EXPECT_EQ(FormatMoney(money.amount, money.currency, money.locale), money.written) << money.locale;
}

TEST_F(FormatTest, AnInvalidFormatIsShownAsItStands)
{
    // There is one argument, so {1} is out of range; -2147483648 has no positive counterpart in 32
    // bits; and D2 wants a whole number, which 1.5 is not.
    for (const char* format : {"{", "a}", "{}", "{1}", "{-1}", "{x}", "{0,}", "{0,-2147483648}", "{0:D2}", "{0:Q}"}) {
        EXPECT_EQ(Format(format, 1.5), format);
        EXPECT_EQ(TakeLog(Log::Level::Warning).size(), 1u) << format;
    }
}

TEST_F(FormatTest, ShortDatesAreReadExactly)
{
    const Culture& french = Culture::Get("fr-FR");
    EXPECT_EQ(french.ParseShortDate("29/02/2024"), DateTime(2024, 2, 29));
    // Refused in turn: nothing at all, a 29 February outside a leap year, a one-digit day, month
    // 13, a two-digit year, a trailing space and the year 0.
    for (const char* text : {"", "29/02/2023", "1/02/2024", "01/13/2024", "01/02/24", "01/02/2024 ", "01/01/0000"})
        EXPECT_EQ(french.ParseShortDate(text), std::nullopt) << text;
}

TEST_F(FormatTest, DatesCountFrom1970AndStayInTheCalendar)
{
    // The fixture holds the clock at this moment.
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2026, 3, 2, 12));
    // One millisecond before 1970 belongs to the day before, so the division into days must round
    // down, not towards zero.
    EXPECT_EQ(DateTime::FromMilliseconds(-1).ToString("yyyy-MM-dd HH:mm:ss.fff"), "1969-12-31 23:59:59.999");
    EXPECT_EQ(DateTime(2024, 2, 28, 23).AddMilliseconds(1.5 * DateTime::HOUR).date(), DateTime(2024, 2, 29));
    // Sums beyond the calendar stop in its last year instead of overflowing.
    EXPECT_EQ(DateTime::FromMilliseconds(INT64_MAX).AddDays(1e300).year(), 9999);
}

TEST_F(FormatTest, LocalTimeFollowsTheChangeOfTheClocks)
{
    // Central European time by rule: summer time starts on the last Sunday of March, here the
    // 29th, at 01:00 UTC. So 00:30 UTC is 01:30, and 01:30 UTC is already 03:30.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    for (const auto& [utcHour, localHour] : {std::pair{0, 1}, {1, 3}}) {
        const DateTime utc(2026, 3, 29, utcHour, 30);
        EXPECT_EQ(utc.ToLocalTime().hour(), localHour);
    }
    // The zone belongs to the whole process, so it is put back for the tests that follow.
    unsetenv("TZ");
    tzset();
}

TEST_F(FormatTest, CulturesChangeCaseAndSort)
{
    const Culture& french = Culture::Get("fr-FR");
    EXPECT_EQ(french.ToUpper("été 猫"), "ÉTÉ 猫");
    EXPECT_EQ(french.ToLower("ŒUF"), "œuf");
    // By bytes "é" would come after "Z"; a reader of French expects it beside "e".
    EXPECT_EQ(french.Compare("été", "Zoo"), -1);
    EXPECT_NE(french.Compare("a", "A"), 0);
    EXPECT_EQ(french.Compare("a", "A", CompareOptions::IgnoreCase), 0);
}

} // namespace
} // namespace Velmora
