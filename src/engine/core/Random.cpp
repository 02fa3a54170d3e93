/*
 * Draws from one shared generator, seeded by the system's random device until Seed restarts its
 * sequence.
 */
#include "engine/core/Random.h"

#include <random>

namespace Velmora::Random {
namespace {

std::mt19937_64 s_Generator{std::random_device()()};

} // namespace

void Seed(uint64_t seed)
{
    s_Generator.seed(seed);
}

float Range(float min, float max)
{
    return min + (max - min) * std::uniform_real_distribution<float>()(s_Generator);
}

int Range(int min, int maxExclusive)
{
    // The distribution includes both ends, so Range(0, 3) gives 0, 1 or 2.
    return maxExclusive <= min ? min : std::uniform_int_distribution(min, maxExclusive - 1)(s_Generator);
}

} // namespace Velmora::Random
