/*
 * Looks up one of five fixed cultures and does text work by its rules: dates go through DateTime
 * with the culture's pattern, while case, digits and sorting go to ICU. The table's entries are
 * constants, so references to them and the pointer to the current culture stay valid for the whole
 * run. A name that is not in the table falls back to the first entry, the invariant culture.
 */
#include "engine/text/Culture.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <array>
#include <map>
#include <memory>

namespace Velmora {
namespace {

constexpr std::array<Culture, 5> CULTURES{{
    {"", "MM/dd/yyyy", ".", ","},
    {"en-US", "M/d/yyyy", ".", ","},
    {"fr-FR", "dd/MM/yyyy", ",", "\u00A0"},
    {"es-ES", "dd/MM/yyyy", ",", "."},
    {"zh-CN", "yyyy/M/d", ".", ","},
}};

const Culture* s_Current = CULTURES.data();

icu::Locale LocaleOf(const Culture& culture)
{
    return {std::string(culture.name).c_str()};
}

// Collators are slow to make, and sorting asks for one at every comparison.
const icu::Collator* CollatorOf(const Culture& culture, CompareOptions options)
{
    // The key holds a view of the culture's name, so the name must outlive the map, as the table's
    // literals do.
    static std::map<std::pair<std::string_view, CompareOptions>, std::unique_ptr<icu::Collator>> collators;
    std::unique_ptr<icu::Collator>& collator = collators[{culture.name, options}];
    if (!collator) {
        UErrorCode status = U_ZERO_ERROR;
        collator.reset(icu::Collator::createInstance(LocaleOf(culture), status));
        // This strength still tells accents apart: "e" equals "E" but not "é".
        if (collator && options == CompareOptions::IgnoreCase)
            collator->setStrength(icu::Collator::SECONDARY);
    }
    return collator.get();
}

} // namespace

const Culture& Culture::Invariant()
{
    return CULTURES.front();
}

const Culture& Culture::Get(std::string_view name)
{
    for (const Culture& culture : CULTURES) {
        if (culture.name == name)
            return culture;
    }
    return Invariant();
}

const Culture& Culture::Current()
{
    return *s_Current;
}

void Culture::SetCurrent(const Culture& culture)
{
    // Looking the name up again makes the pointer refer to the table even when the caller passes a
    // temporary copy.
    s_Current = &Get(culture.name);
}

std::string Culture::ShortDate(const DateTime& date) const
{
    return date.ToString(shortDatePattern);
}

std::optional<DateTime> Culture::ParseShortDate(std::string_view text) const
{
    return DateTime::ParseExact(text, shortDatePattern);
}

std::string Culture::ToUpper(std::string_view text) const
{
    std::string upper;
    // Case mapping can change the length, as "ß" becomes "SS".
    return icu::UnicodeString::fromUTF8(text).toUpper(LocaleOf(*this)).toUTF8String(upper);
}

std::string Culture::ToLower(std::string_view text) const
{
    std::string lower;
    return icu::UnicodeString::fromUTF8(text).toLower(LocaleOf(*this)).toUTF8String(lower);
}

std::optional<int> Culture::DigitValue(char32_t character)
{
    const auto codePoint = static_cast<UChar32>(character);
    return u_isdigit(codePoint) ? std::optional(u_charDigitValue(codePoint)) : std::nullopt;
}

int Culture::Compare(std::string_view a, std::string_view b, CompareOptions options) const
{
    const icu::Collator* collator = CollatorOf(*this, options);
    // Without a collator the order is that of the bytes, which puts "Z" before "a".
    if (!collator)
        return (a > b) - (a < b);
    UErrorCode status = U_ZERO_ERROR;
    return collator->compareUTF8(a, b, status);
}

} // namespace Velmora
