#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Velmora {

// A content hash (XXH3-128). Zero stands for "no hash".
struct Hash128 {
    uint64_t high = 0;
    uint64_t low = 0;

    static Hash128 Compute(std::string_view bytes);
    // Reads the text form; anything but 32 hexadecimal digits gives zero.
    static Hash128 Parse(std::string_view text);

    // 32 lower-case hexadecimal digits.
    std::string ToString() const;
    bool isValid() const { return high != 0 || low != 0; }

    bool operator==(const Hash128&) const = default;
};

} // namespace Velmora
