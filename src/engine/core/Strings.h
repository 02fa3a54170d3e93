#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Operations on text that know no language: for ids, keys and file formats.
namespace Velmora::Strings {

std::vector<std::string> Split(std::string_view text, char separator); // empty pieces are kept
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
std::string_view Trim(std::string_view text);
std::string ToLowerAscii(std::string_view text);

// Everything but letters, digits and -._~ becomes %XX.
std::string PercentEncode(std::string_view text);

// None unless the whole text is a number of that type, written with "." in every language.
template <class Number>
std::optional<Number> Parse(std::string_view text)
{
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace Velmora::Strings
