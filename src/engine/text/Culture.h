#pragma once

#include "engine/text/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace Velmora {

enum class CompareOptions { None, IgnoreCase };

// How a language and region write dates and numbers, change case and sort. Cultures live for the whole run.
struct Culture {
    std::string_view name; // "en-US"; empty for the invariant culture
    std::string_view shortDatePattern;
    std::string_view decimalSeparator;
    std::string_view groupSeparator;

    static const Culture& Invariant();
    // "en-US", "fr-FR", "es-ES" or "zh-CN"; any other name gives the invariant culture.
    static const Culture& Get(std::string_view name);

    // The culture of formats that are given none; invariant until it is set.
    static const Culture& Current();
    static void SetCurrent(const Culture& culture);

    std::string ShortDate(const DateTime& date) const;
    std::optional<DateTime> ParseShortDate(std::string_view text) const;

    std::string ToUpper(std::string_view text) const;
    std::string ToLower(std::string_view text) const;

    // -1, 0 or 1, in the order of a dictionary.
    int Compare(std::string_view a, std::string_view b, CompareOptions options = CompareOptions::None) const;

    // Of a decimal digit in any script.
    static std::optional<int> DigitValue(char32_t character);

    bool operator==(const Culture& other) const { return name == other.name; }
};

} // namespace Velmora
