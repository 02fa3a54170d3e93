#pragma once

#include "engine/core/Event.h"

#include <string>
#include <variant>
#include <vector>

// Calls into a phone's plug-ins, by class and method name. On a desktop they lead to the NotificationCenter and the
// ShareSheet.
namespace Velmora::PluginBridge {

// The application's screen, as the plug-ins know it.
struct Activity {};

struct Bytes {
    std::string data;
};

using Argument = std::variant<bool, int32_t, int64_t, std::string, std::vector<int64_t>, Bytes, Activity>;
using Arguments = std::vector<Argument>;

inline Activity currentActivity()
{
    return {};
}

// A method that no plug-in has, or arguments that it does not take, are an error in the log.
void CallStatic(std::string_view className, std::string_view method, const Arguments& arguments = {});

// The notification plug-in's answer to "Register".
Event<const std::string&>& onPushToken();

} // namespace Velmora::PluginBridge
