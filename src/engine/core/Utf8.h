#pragma once

#include <string>
#include <string_view>

// Text is UTF-8 everywhere, and counted in code points. Bytes that are not UTF-8 read as REPLACEMENT.
namespace Velmora::Utf8 {

inline constexpr char32_t REPLACEMENT = 0xFFFD;

// The code point at offset, which moves on past it.
char32_t Next(std::string_view text, size_t& offset);
void Append(std::string& text, char32_t codePoint);

size_t Length(std::string_view text);
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view codePoints);

} // namespace Velmora::Utf8
