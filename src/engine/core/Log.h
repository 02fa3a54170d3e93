#pragma once

#include <fmt/core.h>

#include <exception>
#include <functional>
#include <string_view>

namespace Velmora::Log {

enum class Level { Info, Warning, Error };

using Sink = std::function<void(Level, std::string_view)>;

// Messages go to standard error while no sink is set. Any thread may log; the sink is called by one at a time.
void SetSink(Sink sink);
void Write(Level level, std::string_view message);
std::string_view NameOf(Level level);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args)
{
    Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args)
{
    Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args)
{
    Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

// Runs game code on behalf of the engine: what it throws becomes an error in the log, and the frame goes on.
template <class Function>
void Guard(Function&& function)
{
    try {
        function();
    } catch (const std::exception& exception) {
        Write(Level::Error, exception.what());
    }
}

} // namespace Velmora::Log
