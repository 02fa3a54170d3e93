#pragma once

#include <cstdint>

// The game's random numbers. Main thread only, and not for secrets.
namespace Velmora::Random {

void Seed(uint64_t seed);

float Range(float min, float max);
int Range(int min, int maxExclusive); // min when the range is empty

} // namespace Velmora::Random
