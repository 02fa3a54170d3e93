#pragma once

#include "engine/core/Log.h"
#include "engine/text/Format.h"

// Logging with composite formats, for use while developing.
namespace Velmora::DevUtils {

struct AssertionFailedException : std::exception {};

inline void Log(std::string_view message)
{
    Log::Info("{}", message);
}

inline void LogWarning(std::string_view message)
{
    Log::Warning("{}", message);
}

inline void LogError(std::string_view message)
{
    Log::Error("{}", message);
}

void LogFormat(std::string_view format, const auto&... args)
{
    Log(Format(format, args...));
}

void LogWarningFormat(std::string_view format, const auto&... args)
{
    LogWarning(Format(format, args...));
}

void LogErrorFormat(std::string_view format, const auto&... args)
{
    LogError(Format(format, args...));
}

inline void Assert(bool condition, std::string_view /*message*/, bool throwException)
{
    if (!condition && throwException)
        throw AssertionFailedException();
}

} // namespace Velmora::DevUtils
