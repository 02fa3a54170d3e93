/*
 * Reads what the process and the calling thread have cost, from the C library, from /proc and from
 * a counter of heap calls. Under the address sanitizer its malloc hook raises that counter;
 * otherwise the malloc, calloc and realloc defined here do, before they pass the call on.
 */
#include "tools/bench/Meters.h"

#include "engine/device/Files.h"

#include <chrono>
#include <ctime>
#include <fstream>

namespace {

// One counter per thread needs no lock, and its constant initial value lets malloc use it before
// any constructor has run.
thread_local size_t s_Allocations = 0;

} // namespace

#if __has_feature(address_sanitizer)

extern "C" void __sanitizer_malloc_hook(const volatile void*, size_t)
{
    ++s_Allocations;
}

#else

// These stand in front of the C library's own, for every library of the process.
extern "C" {

void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);

void* malloc(size_t size) noexcept
{
    ++s_Allocations;
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) noexcept
{
    ++s_Allocations;
    return __libc_calloc(count, size);
}

void* realloc(void* block, size_t size) noexcept
{
    ++s_Allocations;
    return __libc_realloc(block, size);
}
}

#endif

namespace Velmora::Bench {
namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

double StatusInMebibytes(std::string_view field)
{
    const std::string status = *Files::Read("/proc/self/status");
    // From "VmRSS:   20480 kB", stod skips the blanks, stops at the unit and yields 20480, which
    // makes 20.
    return std::stod(status.substr(status.find(field) + field.size())) / 1024;
}

} // namespace

double CpuMilliseconds()
{
    return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

double ThreadMilliseconds()
{
    const auto queuedTime = [] {
        int64_t running = 0;
        int64_t queued = 0;
        std::ifstream("/proc/thread-self/schedstat") >> running >> queued;
        return std::chrono::nanoseconds(queued);
    };
    while (true) { // until the core was not taken away between the two readings
        // If 10 ms pass and the thread is queued for 4 of them, the result grows by 6. A changed
        // queue time would mean that the clock was read at another moment than the queue, so both
        // are read again.
        const auto queued = queuedTime();
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        if (queued == queuedTime())
            return Milliseconds(now - queued).count();
    }
}

size_t AllocationCount()
{
    return s_Allocations;
}

double ResidentMebibytes()
{
    return StatusInMebibytes("VmRSS:");
}

double PeakResidentMebibytes()
{
    return StatusInMebibytes("VmHWM:");
}

} // namespace Velmora::Bench
