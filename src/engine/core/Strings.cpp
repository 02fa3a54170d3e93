/*
 * Cuts, joins and converts strings byte by byte, with no state and no regard to the locale.
 */
#include "engine/core/Strings.h"

#include <fmt/core.h>

namespace Velmora::Strings {

std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> pieces;
    // "a,,b" gives "a", "" and "b". The rest after the last separator is always added, so an empty
    // text gives one empty piece.
    for (size_t end = text.find(separator); end != text.npos; end = text.find(separator)) {
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator)
{
    std::string text;
    for (size_t i = 0; i < pieces.size(); ++i)
        text.append(i == 0 ? "" : separator).append(pieces[i]);
    return text;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to)
{
    std::string result;
    // An empty from would be found at the start for ever without shortening the text. Inserted
    // text is not searched again, so replacing "a" with "aa" ends.
    for (size_t found = text.find(from); !from.empty() && found != text.npos; found = text.find(from)) {
        result.append(text.substr(0, found)).append(to);
        text.remove_prefix(found + from.size());
    }
    return result.append(text);
}

std::string_view Trim(std::string_view text)
{
    constexpr std::string_view BLANKS = " \t\r\n";
    const size_t first = text.find_first_not_of(BLANKS);
    if (first == text.npos)
        return {};
    // The result points into the caller's text, which has to outlive it. For "  ab ", first is 2
    // and the last is 3, giving length 2.
    return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

std::string ToLowerAscii(std::string_view text)
{
    std::string lower(text);
    for (char& letter : lower) {
        if (letter >= 'A' && letter <= 'Z')
            letter += 'a' - 'A';
    }
    return lower;
}

std::string PercentEncode(std::string_view text)
{
    constexpr std::string_view UNRESERVED = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    std::string encoded;
    for (const char byte : text) {
        if (UNRESERVED.find(byte) != UNRESERVED.npos)
            encoded += byte;
        else
            encoded += fmt::format("%{:02X}", static_cast<unsigned char>(byte));
    }
    return encoded;
}

} // namespace Velmora::Strings
