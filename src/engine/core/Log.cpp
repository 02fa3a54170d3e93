/*
 * Hands each message to the installed sink, or prints it to standard error, under the mutex that
 * SetSink also takes.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace Velmora::Log {
namespace {

std::mutex s_Mutex;
Sink s_Sink;

} // namespace

void SetSink(Sink sink)
{
    const std::lock_guard lock(s_Mutex);
    s_Sink = std::move(sink);
}

void Write(Level level, std::string_view message)
{
    // A sink must not log or call SetSink itself: this lock is held while it runs and is not
    // recursive.
    const std::lock_guard lock(s_Mutex);
    if (s_Sink)
        s_Sink(level, message);
    else
        std::fputs(fmt::format("{}: {}\n", NameOf(level), message).c_str(), stderr);
}

std::string_view NameOf(Level level)
{
    switch (level) {
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: break;
    }
    return "error";
}

} // namespace Velmora::Log
