/*
 * Lets callers name a mobile plug-in's class and method as text, and runs the desktop's
 * counterpart. CallStatic looks for a row of METHODS with the same class, name and number of
 * arguments, and that row's function unpacks the arguments by type. Nothing is returned: a call
 * that does not fit is only logged, and a push token arrives later through onPushToken.
 */
#include "engine/device/PluginBridge.h"

#include "engine/assets/Hash128.h"
#include "engine/core/Jobs.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/device/NotificationCenter.h"
#include "engine/device/ShareSheet.h"

namespace Velmora::PluginBridge {
namespace {

constexpr std::string_view NOTIFICATIONS = "com.norvane.mobile.NotificationController";
constexpr std::string_view MAIN_ACTIVITY = "com.norvane.androidnative.MainActivity";
constexpr std::string_view SHARING = "com.norvane.androidnative.Sharing";

struct Method {
    std::string_view className;
    std::string_view name;
    // CallStatic compares this with the call before it runs the function, so the functions index
    // their arguments without checking the size. It must cover the highest index they use.
    size_t argumentCount;
    // A plain function pointer, so a lambda in the table cannot capture anything.
    void (*run)(const Arguments&);
};

// Throws std::bad_variant_access if the argument is not a string; CallStatic catches it.
const std::string& TextAt(const Arguments& arguments, size_t index)
{
    return std::get<std::string>(arguments[index]);
}

// The later arguments are about icons, lights and vibration, which are the desktop's own business.
void Schedule(const Arguments& arguments)
{
    // The first five arguments are the id, group, title, text and a delay in milliseconds: 60000
    // makes it due a minute from now. Types must match exactly, as std::get does not convert, so a
    // 32-bit delay is refused. All are unpacked before the call, so a wrong type leaves the
    // pending list untouched.
    NotificationCenter::Schedule({std::get<int32_t>(arguments[0]), TextAt(arguments, 1), TextAt(arguments, 2),
                                  TextAt(arguments, 3), Time::UnixMilliseconds() + std::get<int64_t>(arguments[4])});
}

// Nothing pushes to a desktop; its token only tells one installation from another.
void Register(const Arguments& arguments)
{
    // The same argument gives the same token for as long as the device keeps its identifier.
    const std::string token = Hash128::Compute(TextAt(arguments, 0) + Device::uniqueIdentifier()).ToString();
    // Deferred, so that a caller who starts listening right after the call still gets the token.
    Jobs::Later([token] { onPushToken()(token); });
}

void Share(const Arguments& arguments)
{
    ShareSheet::Show(TextAt(arguments, 0), TextAt(arguments, 1), std::get<Bytes>(arguments[2]).data);
}

// The number is part of the match: ScheduleNotification with 16 arguments is not found, although
// only the first five are used.
constexpr Method METHODS[] = {
    {NOTIFICATIONS, "ScheduleNotification", 17, &Schedule},
    {NOTIFICATIONS, "CancelLocalNotification", 1,
     [](const Arguments& arguments) { NotificationCenter::Cancel(std::get<int32_t>(arguments[0])); }},
    {NOTIFICATIONS, "CancelLocalNotifications", 0, [](const Arguments&) { NotificationCenter::CancelAll(); }},
    {NOTIFICATIONS, "SetApplicationPause", 0, [](const Arguments&) { NotificationCenter::SetPlayerAway(true); }},
    {NOTIFICATIONS, "SetApplicationResume", 0, [](const Arguments&) { NotificationCenter::SetPlayerAway(false); }},
    {NOTIFICATIONS, "ShowSettingsPage", 0, [](const Arguments&) { NotificationCenter::showSettingsPage(); }},
    {NOTIFICATIONS, "Register", 1, &Register},
    {MAIN_ACTIVITY, "setCurrentActivity", 1, [](const Arguments&) {}}, // a desktop program has but one
    {SHARING, "shareImageAndText", 3, &Share},
};

} // namespace

void CallStatic(std::string_view className, std::string_view method, const Arguments& arguments)
{
    // Searching a plain array gives a pointer, which equals std::end when no row fits.
    const Method* found = std::ranges::find_if(METHODS, [&](const Method& known) {
        return known.className == className && known.name == method && known.argumentCount == arguments.size();
    });
    if (found == std::end(METHODS))
        return Log::Error("No plug-in has a method {}.{} of {} arguments", className, method, arguments.size());
    try {
        // Only a wrong argument type is caught here; other exceptions go on to the caller.
        found->run(arguments);
    } catch (const std::bad_variant_access&) {
        Log::Error("An argument of {}.{} is of the wrong type", className, method);
    }
}

Event<const std::string&>& onPushToken()
{
    static Event<const std::string&> event;
    return event;
}

} // namespace Velmora::PluginBridge
