/*
 * Connects libFuzzer to the one Fuzz function that each fuzzer defines, and gives them Expect,
 * which aborts on a broken promise because libFuzzer keeps the input of a run that dies.
 */
#include "tools/fuzz/Entry.h"

#include "engine/core/Log.h"

#include <cstdint>
#include <cstdlib>

void Velmora::Expect(bool holds, const char* promise)
{
    if (holds)
        return;
    fmt::print(stderr, "Broken promise: {}\n", promise);
    std::abort();
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Velmora::Log::SetSink([](Velmora::Log::Level, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const char* bytes, size_t size)
{
    Velmora::Fuzz({bytes, size});
    return 0;
}
