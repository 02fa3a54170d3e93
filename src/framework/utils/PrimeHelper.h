#pragma once

#include <cstdint>

// The sizes of hash tables.
namespace Velmora::PrimeHelper {

// A prime that is at least min, and not always the nearest.
int32_t GetPrime(int32_t min);
// About twice the old size.
int32_t ExpandPrime(int32_t oldSize);

} // namespace Velmora::PrimeHelper
