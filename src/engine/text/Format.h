#pragma once

#include "engine/text/Culture.h"
#include "engine/text/DateTime.h"

#include <array>
#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Velmora {

// A value that a composite format can show.
struct FormatArg {
    std::variant<std::string, int64_t, float, double, DateTime> value;

    FormatArg() = default;
    FormatArg(std::integral auto number) : value(static_cast<int64_t>(number)) {}
    FormatArg(float number) : value(number) {}
    FormatArg(double number) : value(number) {}
    FormatArg(std::string text) : value(std::move(text)) {}
    FormatArg(std::string_view text) : value(std::string(text)) {}
    FormatArg(const char* text) : value(std::string(text)) {}
    FormatArg(DateTime date) : value(date) {}

    bool operator==(const FormatArg&) const = default;
};

// Fills a composite format, as translators write them: items are {index[,width][:form]}, and {{ and }} are braces.
//   numbers: D2, X2, F1, N0, G, or a picture of 0 # , . with text around it ("00", "0.##", "#,##0"), in up to three
//            sections for positive, negative and zero numbers ("0 MB;;under 1 MB")
//   dates:   d (the culture's short date), t, T, g, G, or a pattern of DateTime
// None when the format is malformed, names an argument that is not there, or asks a form that its value cannot take.
std::optional<std::string> TryFormat(std::string_view format, std::span<const FormatArg> args,
                                     const Culture& culture = Culture::Current());

// As TryFormat, but a format that is not valid is returned as it stands, with a warning in the log.
std::string FormatList(std::string_view format, std::span<const FormatArg> args,
                       const Culture& culture = Culture::Current());

template <std::convertible_to<FormatArg>... Args>
std::string Format(const Culture& culture, std::string_view format, const Args&... args)
{
    return FormatList(format, std::array<FormatArg, sizeof...(Args)>{FormatArg(args)...}, culture);
}

// Format("S{0:00}E{1:00}", season, episode)
template <std::convertible_to<FormatArg>... Args>
std::string Format(std::string_view format, const Args&... args)
{
    return Format(Culture::Current(), format, args...);
}

} // namespace Velmora
