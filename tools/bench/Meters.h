#pragma once

#include <cstddef>

// Each is a running total: take the difference of two readings.
namespace Velmora::Bench {

// Of all the process's threads, the graphics driver's included.
double CpuMilliseconds();

// The time in which this thread has run or has waited, for the disk say, but not that in which other programs had
// its core.
double ThreadMilliseconds();

// This thread's calls to the heap, whether from the game or from a library.
size_t AllocationCount();

double ResidentMebibytes();
double PeakResidentMebibytes();

} // namespace Velmora::Bench
