#include "framework/utils/CompareNaturalSort.h"

#include "engine/core/Utf8.h"

#include <algorithm>

namespace Velmora::CompareNaturalSort {
namespace {

using Text = std::u32string_view;

// The zero of a digit's script; 0 for what is no digit.
char32_t ZeroOf(char32_t character)
{
    const std::optional<int> value = Culture::DigitValue(character);
    return value ? character - static_cast<char32_t>(*value) : 0;
}

// The number in one script, or the words without digits, that the text starts with.
Text FirstRun(Text text)
{
    const char32_t zero = ZeroOf(text.front());
    return {text.begin(), std::ranges::find_if(text, [&](char32_t character) { return ZeroOf(character) != zero; })};
}

int Sign(std::strong_ordering order)
{
    return std::is_gt(order) - std::is_lt(order);
}

// Of two equal numbers, the one with more leading zeros comes first.
int CompareNumbers(Text a, Text b)
{
    const auto magnitude = [](Text number) {
        const char32_t zero = ZeroOf(number.front());
        std::u32string digits(number.substr(std::min(number.find_first_not_of(zero), number.size())));
        for (char32_t& digit : digits)
            digit -= zero;
        return std::pair(digits.size(), digits);
    };
    const int order = Sign(magnitude(a) <=> magnitude(b));
    return order != 0 ? order : Sign(b.size() <=> a.size());
}

} // namespace

int CompareNatural(std::string_view strA, std::string_view strB, const Culture& culture, CompareOptions options)
{
    const auto compare = [&](Text a, Text b, const char* endOfA = "", const char* endOfB = "") {
        return culture.Compare(Utf8::Encode(a) + endOfA, Utf8::Encode(b) + endOfB, options);
    };
    const std::u32string wholeA = Utf8::Decode(strA);
    const std::u32string wholeB = Utf8::Decode(strB);
    Text a = wholeA;
    Text b = wholeB;

    // A slight difference, which counts only when all else is equal. The first of digit scripts outweighs any of
    // accents; of accents, the first is kept.
    constexpr int ACCENT_WEIGHT = 1;
    constexpr int SCRIPT_WEIGHT = 2;
    int slightOrder = 0;
    int slightWeight = 0;
    while (!a.empty() && !b.empty()) {
        const bool isNumber = ZeroOf(a.front()) != 0;
        if (isNumber != (ZeroOf(b.front()) != 0))
            return compare(a, b);

        const Text runA = FirstRun(a);
        const Text runB = FirstRun(b);
        if (isNumber) {
            if (const int order = CompareNumbers(runA, runB))
                return order;
            if (slightWeight < SCRIPT_WEIGHT && runA != runB) {
                slightOrder = compare(runA.substr(0, 1), runB.substr(0, 1));
                slightWeight = SCRIPT_WEIGHT;
            }
        } else if (const int order = compare(runA, runB)) {
            const bool outweighsWhatFollows = compare(runA, runB, "1", "2") == compare(runA, runB, "2", "1");
            if (outweighsWhatFollows)
                return compare(a, b);
            if (slightWeight < ACCENT_WEIGHT) {
                slightOrder = order;
                slightWeight = ACCENT_WEIGHT;
            }
        }
        a.remove_prefix(runA.size());
        b.remove_prefix(runB.size());
    }
    if (!a.empty() || !b.empty())
        return a.empty() ? -1 : 1;
    return slightOrder;
}

} // namespace Velmora::CompareNaturalSort
