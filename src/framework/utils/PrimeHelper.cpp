#include "framework/utils/PrimeHelper.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace Velmora::PrimeHelper {
namespace {

constexpr std::array<int32_t, 72> PRIMES{
    3,      7,       11,      17,      23,      29,      37,      47,      59,      71,      89,      107,
    131,    163,     197,     239,     293,     353,     431,     521,     631,     761,     919,     1103,
    1327,   1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,  14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,
    108631, 130363,  156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
    968897, 1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
constexpr int32_t LARGEST_SIZE = 0x7FEFFFFD;
constexpr int32_t HASH_PRIME = 101;

bool IsOddPrime(int64_t odd)
{
    for (int64_t divisor = 3; divisor * divisor <= odd; divisor += 2) {
        if (odd % divisor == 0)
            return false;
    }
    return true;
}

} // namespace

int32_t GetPrime(int32_t min)
{
    if (min < 0)
        throw std::invalid_argument("min < 0");
    if (min <= PRIMES.back())
        return *std::ranges::lower_bound(PRIMES, min);
    for (int32_t candidate = min | 1; candidate < INT32_MAX; candidate += 2) {
        if (IsOddPrime(candidate) && (candidate - 1) % HASH_PRIME != 0)
            return candidate;
    }
    return min;
}

int32_t ExpandPrime(int32_t oldSize)
{
    return oldSize > LARGEST_SIZE / 2 ? LARGEST_SIZE : GetPrime(2 * oldSize);
}

} // namespace Velmora::PrimeHelper
