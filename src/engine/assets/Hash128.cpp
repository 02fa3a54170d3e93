/*
 * Computes a 128-bit content hash and converts it to and from text, high half first.
 */
#include "engine/assets/Hash128.h"

#include <charconv>
#include <fmt/format.h>
#include <xxhash.h>

namespace Velmora {

namespace {

constexpr size_t DIGITS_PER_HALF = 16;
constexpr int HEXADECIMAL = 16;

bool ParseHalf(std::string_view digits, uint64_t& half)
{
    const char* end = digits.data() + digits.size();
    // Parsing stops at the first character that is no hexadecimal digit, so anything short of the
    // end means a bad half.
    return std::from_chars(digits.data(), end, half, HEXADECIMAL).ptr == end;
}

} // namespace

Hash128 Hash128::Compute(std::string_view bytes)
{
    const XXH128_hash_t hash = XXH3_128bits(bytes.data(), bytes.size());
    return {.high = hash.high64, .low = hash.low64};
}

Hash128 Hash128::Parse(std::string_view text)
{
    Hash128 hash;
    const bool isHash = text.size() == 2 * DIGITS_PER_HALF && ParseHalf(text.substr(0, DIGITS_PER_HALF), hash.high)
                        && ParseHalf(text.substr(DIGITS_PER_HALF), hash.low);
    // A fresh zero, because the high half may already be filled when the low one fails.
    return isHash ? hash : Hash128{};
}

std::string Hash128::ToString() const
{
    // Padded with zeros, since Parse insists on the full length.
    return fmt::format("{:016x}{:016x}", high, low);
}

} // namespace Velmora
