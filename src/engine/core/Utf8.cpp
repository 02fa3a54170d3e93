/*
 * Converts between UTF-8 and code points; Length and Decode step through Next, and Encode builds
 * on Append.
 */
#include "engine/core/Utf8.h"

#include <unicode/utf8.h>

namespace Velmora::Utf8 {

char32_t Next(std::string_view text, size_t& offset)
{
    UChar32 codePoint = 0;
    // The first byte is read without a check, so offset has to be below text.size().
    U8_NEXT_OR_FFFD(text.data(), offset, text.size(), codePoint);
    return static_cast<char32_t>(codePoint);
}

void Append(std::string& text, char32_t codePoint)
{
    // U8_APPEND_UNSAFE checks nothing, so surrogates such as 0xD800 and values past the Unicode
    // range are replaced beforehand.
    if (codePoint > 0x10FFFF || U_IS_SURROGATE(codePoint))
        codePoint = REPLACEMENT;
    char bytes[U8_MAX_LENGTH];
    size_t count = 0;
    U8_APPEND_UNSAFE(bytes, count, codePoint);
    text.append(bytes, count);
}

size_t Length(std::string_view text)
{
    size_t length = 0;
    for (size_t offset = 0; offset < text.size(); ++length)
        Next(text, offset);
    return length;
}

std::u32string Decode(std::string_view text)
{
    std::u32string codePoints;
    for (size_t offset = 0; offset < text.size();)
        codePoints += Next(text, offset);
    return codePoints;
}

std::string Encode(std::u32string_view codePoints)
{
    std::string text;
    for (const char32_t codePoint : codePoints)
        Append(text, codePoint);
    return text;
}

} // namespace Velmora::Utf8
