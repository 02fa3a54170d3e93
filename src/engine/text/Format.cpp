/*
 * Fills the braces of a format such as "{0,8:HH:mm}" with arguments, each written for a culture.
 * TryFormat copies the plain text and hands what stands between two braces to FormatItem, which
 * splits it into index, width and form and lets ValueWriter write the value by its type. One item
 * that fails leaves the whole call without a result; FormatList then logs a warning and returns
 * the format unchanged.
 */
#include "engine/text/Format.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/text/NumberFormat.h"

#include <charconv>

namespace Velmora {
namespace {

constexpr int MAX_WIDTH = 1000;

std::optional<int> ReadInteger(std::string_view text)
{
    while (text.starts_with(' '))
        text.remove_prefix(1);
    while (text.ends_with(' '))
        text.remove_suffix(1);
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The number must fill the text: "1x", nothing at all and a number too big for an int are
    // refused.
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// Removes the separator and what follows it from `text`, and returns the latter.
std::optional<std::string_view> CutAfter(std::string_view& text, char separator)
{
    const size_t at = text.find(separator);
    if (at == std::string_view::npos)
        return std::nullopt;
    const std::string_view rest = text.substr(at + 1);
    text = text.substr(0, at);
    return rest;
}

struct ValueWriter {
    std::string_view form;
    const Culture& culture;

    std::optional<std::string> operator()(const std::string& text) const { return text; }
    std::optional<std::string> operator()(auto number) const { return FormatNumber(number, form, culture); }

    std::optional<std::string> operator()(DateTime date) const
    {
        // A form of two or more characters is a pattern; a single one names a set form, so "d" is
        // the short date and not the day.
        if (form.size() > 1)
            return date.ToString(form);
        switch (form.empty() ? 'G' : form.front()) {
        case 'd': return culture.ShortDate(date);
        case 't': return date.ToString("HH:mm");
        case 'T': return date.ToString("HH:mm:ss");
        case 'g': return culture.ShortDate(date) + date.ToString(" HH:mm");
        case 'G': return culture.ShortDate(date) + date.ToString(" HH:mm:ss");
        default: return std::nullopt;
        }
    }
};

// `item` is what stands between the braces.
std::optional<std::string> FormatItem(std::string_view item, std::span<const FormatArg> args, const Culture& culture)
{
    // The form is cut off first, at the first colon, so it may hold colons and commas itself:
    // "0,8:HH:mm" gives the form "HH:mm", the width 8 and the index 0.
    const std::string_view form = CutAfter(item, ':').value_or("");
    const std::optional<int> width = ReadInteger(CutAfter(item, ',').value_or("0"));
    const std::optional<int> index = ReadInteger(item);
    if (!index || *index < 0 || *index >= std::ssize(args) || !width || *width < -MAX_WIDTH || *width > MAX_WIDTH)
        return std::nullopt;

    std::optional<std::string> text = std::visit(ValueWriter{form, culture}, args[static_cast<size_t>(*index)].value);
    if (!text)
        return std::nullopt;
    // A positive width pads on the left, a negative one on the right: "ab" gets three spaces
    // before it for 5 and after it for -5. Longer text is not cut.
    const int padding = std::abs(*width) - static_cast<int>(Utf8::Length(*text));
    if (padding > 0)
        text->insert(*width > 0 ? 0 : text->size(), static_cast<size_t>(padding), ' ');
    return text;
}

} // namespace

std::optional<std::string> TryFormat(std::string_view format, std::span<const FormatArg> args, const Culture& culture)
{
    std::string text;
    while (true) {
        const size_t brace = format.find_first_of("{}");
        text += format.substr(0, brace);
        if (brace == std::string_view::npos)
            return text;
        format.remove_prefix(brace);

        // Doubled braces must be taken before items, or "{{" would read as the start of one.
        if (format.starts_with("{{") || format.starts_with("}}")) {
            text += format.front();
            format.remove_prefix(2);
            continue;
        }
        const size_t close = format.find('}');
        // A closing brace at 0 stands alone; none means the item was left open.
        if (close == 0 || close == std::string_view::npos)
            return std::nullopt;
        const std::optional<std::string> item = FormatItem(format.substr(1, close - 1), args, culture);
        if (!item)
            return std::nullopt;
        text += *item;
        format.remove_prefix(close + 1);
    }
}

std::string FormatList(std::string_view format, std::span<const FormatArg> args, const Culture& culture)
{
    if (std::optional<std::string> text = TryFormat(format, args, culture))
        return std::move(*text);
    Log::Warning("\"{}\" is not a valid format for {} arguments", format, args.size());
    return std::string(format);
}

} // namespace Velmora
