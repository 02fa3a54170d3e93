/*
 * Writes numbers with a culture's separators, and amounts of money through ICU. A number first
 * becomes plain decimal text, and the rounding, padding and grouping then work on those digits.
 * FormatPlain picks a section if the form has semicolons, reads the form as a letter or else as a
 * picture, and hands the resulting Picture to Write. Hexadecimal, NaN and infinity leave this path
 * early. An empty optional means that the value cannot take the form.
 */
#include "engine/text/NumberFormat.h"

#include "engine/core/Strings.h"
#include "engine/text/Culture.h"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/unistr.h>

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace Velmora {
namespace {

constexpr size_t DEFAULT_DECIMALS = 2;
constexpr size_t GROUP_SIZE = 3;
// The greatest double has 309 digits before its point, and the tiniest ones need about 330
// characters with their leading zeros, so either fits.
constexpr size_t MAX_DIGITS = 400; // a double written out in full

// How a number is to be written.
struct Picture {
    // Zeros are put in front until the whole part has this many digits. With 0 there, as "#.##"
    // gives, 0.5 is written as ".5".
    size_t minWhole = 1;
    size_t minDecimals = 0;
    size_t maxDecimals = MAX_DIGITS;
    bool grouped = false;
    std::string_view prefix{};
    std::string_view suffix{};
};

// A letter and up to two digits.
struct StandardForm {
    char letter = 'G';
    std::optional<size_t> precision{};
};

// None means only that the form is not of this kind, and the caller may still read it as a
// picture. An empty form counts as G.
std::optional<StandardForm> ReadStandardForm(std::string_view form)
{
    if (form.empty())
        return StandardForm{};
    if (form.size() > 3 || !std::isalpha(static_cast<unsigned char>(form[0])))
        return std::nullopt;
    if (form.size() == 1)
        return StandardForm{form[0]};
    size_t precision = 0;
    const char* end = form.data() + form.size();
    // The digits must run to the very end: "F12" gives 12, while "GB" stops at once and is
    // refused.
    if (std::from_chars(form.data() + 1, end, precision).ptr != end)
        return std::nullopt;
    return StandardForm{form[0], precision};
}

// Translates a letter into the same Picture that a custom form yields, so that Write needs to know
// only one kind. G keeps every decimal, and D is refused for a real number.
std::optional<Picture> PictureOf(StandardForm form, bool isInteger)
{
    const size_t decimals = form.precision.value_or(DEFAULT_DECIMALS);
    switch (std::toupper(form.letter)) {
    case 'G': return Picture{};
    case 'F': return Picture{.minDecimals = decimals, .maxDecimals = decimals};
    case 'N': return Picture{.minDecimals = decimals, .maxDecimals = decimals, .grouped = true};
    case 'D':
        // The precision counts digits without the sign, so D2 writes 5 as "05" and -5 as "-05". D0
        // still writes one digit.
        if (isInteger)
            return Picture{.minWhole = std::max<size_t>(form.precision.value_or(1), 1)};
        return std::nullopt;
    default: return std::nullopt;
    }
}

// The picture runs from the first of 0 # . to the last 0 or #, and what lies outside becomes
// prefix and suffix. "#,##0 MB" gives one whole digit at least, no decimals, grouping, and the
// suffix " MB".
std::optional<Picture> ReadPicture(std::string_view form)
{
    const size_t first = form.find_first_of("0#.");
    const size_t last = form.find_last_of("0#");
    if (last == std::string_view::npos)
        return std::nullopt;
    const std::string_view digits = form.substr(first, last + 1 - first);
    if (digits.find_first_not_of("0#.,") != std::string_view::npos)
        return std::nullopt;

    // Without a point this is the length of the digits, which leaves the decimals empty.
    const size_t point = std::min(digits.find('.'), digits.size());
    const std::string_view whole = digits.substr(0, point);
    const std::string_view decimals = digits.substr(std::min(point + 1, digits.size()));
    return Picture{
        .minWhole = static_cast<size_t>(std::ranges::count(whole, '0')),
        .minDecimals = static_cast<size_t>(std::ranges::count(decimals, '0')),
        .maxDecimals = decimals.size(),
        .grouped = whole.find(',') != std::string_view::npos,
        .prefix = form.substr(0, first),
        .suffix = form.substr(last + 1),
    };
}

// Rounding the decimal digits, not the binary value, makes 2.675 come out as a reader expects.
void Round(std::string& whole, std::string& decimals, size_t maxDecimals)
{
    if (decimals.size() <= maxDecimals)
        return;
    // The first dropped digit alone decides. The carry then runs leftwards through the decimals
    // into the whole part: 9.996 to two decimals becomes 10.00, with the leading 1 inserted at the
    // end.
    bool carry = decimals[maxDecimals] >= '5';
    decimals.resize(maxDecimals);
    for (std::string* part : {&decimals, &whole}) {
        for (auto digit = part->rbegin(); carry && digit != part->rend(); ++digit) {
            carry = *digit == '9';
            *digit = carry ? '0' : static_cast<char>(*digit + 1);
        }
    }
    if (carry)
        whole.insert(0, "1");
}

// `plain` is the number as C writes it without an exponent.
std::string Write(std::string_view plain, const Picture& picture, const Culture& culture)
{
    const bool hasSign = plain.starts_with('-');
    plain.remove_prefix(hasSign ? 1 : 0);
    const size_t point = std::min(plain.find('.'), plain.size());
    std::string whole(plain.substr(0, point));
    std::string decimals(plain.substr(std::min(point + 1, plain.size())));

    Round(whole, decimals, picture.maxDecimals);
    // Both parts are stripped to their significant digits, so zero leaves two empty strings. The
    // minimum lengths are filled up again below.
    whole.erase(0, whole.find_first_not_of('0'));
    decimals.erase(decimals.find_last_not_of('0') + 1);
    // Decided after rounding, so -0.004 under F2 comes out as "0.00" and not "-0.00".
    const bool isNegative = hasSign && !(whole.empty() && decimals.empty());

    whole.insert(0, picture.minWhole - std::min(picture.minWhole, whole.size()), '0');
    decimals.resize(std::max(decimals.size(), picture.minDecimals), '0');
    // Separators go in from the right, so the positions still to come do not move: 1234567 is cut
    // at 4 and then at 1. Padding zeros are already there and are grouped too.
    for (size_t end = whole.size(); picture.grouped && end > GROUP_SIZE; end -= GROUP_SIZE)
        whole.insert(end - GROUP_SIZE, culture.groupSeparator);

    std::string text = isNegative ? "-" : "";
    text.append(picture.prefix).append(whole);
    if (!decimals.empty())
        text.append(culture.decimalSeparator).append(decimals);
    return text.append(picture.suffix);
}

// A picture may have up to three sections, "positive;negative;zero". An empty or missing one falls back on the first,
// and one with no digit is written as it stands, so that "0 MB;;under 1 MB" can say what a zero means.
std::string_view SectionFor(std::string_view plain, std::string_view form)
{
    std::string_view sections[3];
    size_t count = 0;
    for (std::string_view rest = form; count < std::size(sections); ++count) {
        const size_t end = rest.find(';');
        sections[count] = rest.substr(0, end);
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    // Looking for a digit other than 0 also takes "-0" for a zero, not for a negative number.
    const bool isZero = plain.find_first_of("123456789") == std::string_view::npos;
    const bool isNegative = plain.starts_with('-') && !isZero;
    const std::string_view chosen = isZero ? sections[2] : isNegative ? sections[1] : sections[0];
    return chosen.empty() ? sections[0] : chosen;
}

// Recurses at most once, since a section holds no semicolon.
std::optional<std::string> FormatPlain(std::string_view plain, bool isInteger, std::string_view form,
                                       const Culture& culture)
{
    if (form.find(';') != std::string_view::npos) {
        const std::string_view section = SectionFor(plain, form);
        if (section.find_first_of("0#") == std::string_view::npos)
            return std::string(section);
        // A section of its own for the negatives writes their sign itself, if it wants one.
        const bool dropsSign = plain.starts_with('-') && section.data() != form.data();
        // The section's address tells whether it is the first. With "0;(0)", -5 becomes "(5)";
        // with "0;;none" the empty second section falls back on the first, and -5 keeps its minus.
        return FormatPlain(dropsSign ? plain.substr(1) : plain, isInteger, section, culture);
    }
    const std::optional<StandardForm> standard = ReadStandardForm(form);
    // A letter alone or with digits never falls through to a picture: an unknown letter gives
    // none, not a prefix.
    const std::optional<Picture> picture = standard ? PictureOf(*standard, isInteger) : ReadPicture(form);
    if (!picture)
        return std::nullopt;
    return Write(plain, *picture, culture);
}

// Stays in the type of the number, because to_chars writes the shortest digits that read back as
// the same value of that type: 0.1f gives "0.1", where its double would show a long tail. NaN and
// infinities ignore the form.
template <typename Real>
std::optional<std::string> FormatReal(Real number, std::string_view form, const Culture& culture)
{
    if (std::isnan(number))
        return "NaN";
    if (std::isinf(number))
        return number < 0 ? "-Infinity" : "Infinity";
    char plain[MAX_DIGITS];
    const char* end = std::to_chars(plain, plain + MAX_DIGITS, number, std::chars_format::fixed).ptr;
    return FormatPlain({plain, end}, false, form, culture);
}

std::string FormatHexadecimal(uint64_t number, StandardForm form)
{
    const std::string_view digits = form.letter == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    // Digits are added from the lowest up. The precision only pads, so 255 under X4 is "00FF", and
    // zero still gets one digit.
    for (; number != 0 || text.empty() || text.size() < form.precision.value_or(0); number /= digits.size())
        text.insert(text.begin(), digits[number % digits.size()]);
    return text;
}

} // namespace

std::optional<std::string> FormatNumber(int64_t number, std::string_view form, const Culture& culture)
{
    // Taken before the decimal path, since it needs the bits: a negative number shows its 64-bit
    // two's complement, so -1 is sixteen F's.
    if (const auto standard = ReadStandardForm(form); standard && std::toupper(standard->letter) == 'X')
        return FormatHexadecimal(static_cast<uint64_t>(number), *standard);
    return FormatPlain(std::to_string(number), true, form, culture);
}

std::optional<std::string> FormatNumber(float number, std::string_view form, const Culture& culture)
{
    return FormatReal(number, form, culture);
}

std::optional<std::string> FormatNumber(double number, std::string_view form, const Culture& culture)
{
    return FormatReal(number, form, culture);
}

std::string FormatMoney(double amount, std::string_view currencyCode, std::string_view locale)
{
    UErrorCode status = U_ZERO_ERROR;
    // ICU reads language tags with hyphens, so "fr_FR" becomes "fr-FR".
    const std::string tag = Strings::Replace(locale, "_", "-");
    icu::Locale where = icu::Locale::forLanguageTag(tag, status);
    if (U_FAILURE(status)) {
        // ICU calls do nothing once the status holds a failure, so it must be reset before the
        // currency is made.
        status = U_ZERO_ERROR;
        where = icu::Locale::getRoot();
    }
    icu::UnicodeString code = icu::UnicodeString::fromUTF8(std::string(currencyCode));
    const icu::CurrencyUnit currency(code.getTerminatedBuffer(), status);
    if (U_FAILURE(status))
        return fmt::format("{:.2f} {}", amount, currencyCode);

    std::string text;
    icu::number::NumberFormatter::withLocale(where)
        .unit(currency)
        .formatDouble(amount, status)
        .toString(status)
        .toUTF8String(text);
    // A failure at any step of the chain stays in the status, so one check at the end is enough.
    // The fallback writes "1.99 EUR".
    return U_SUCCESS(status) ? text : fmt::format("{:.2f} {}", amount, currencyCode);
}

} // namespace Velmora
