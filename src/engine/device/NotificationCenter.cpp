/*
 * Keeps the pending notifications in memory and writes the whole list to a file after a change.
 * Schedule adds to the list, while cancelling and showing both remove through TakeOut. Events are
 * raised after the list and file were updated, so listeners find the new state.
 */
#include "engine/device/NotificationCenter.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/device/Folders.h"
#include "engine/device/Preferences.h"

namespace Velmora::NotificationCenter {
namespace {

constexpr const char* ALLOWED_KEY = "Notifications.Allowed";

using List = std::vector<LocalNotification>;

bool s_IsPlayerAway = false;

Path File()
{
    return Folders::data() / "Notifications.json";
}

List ReadFile()
{
    // A missing file reads as an empty list, and so does one that does not parse.
    const Result<std::string> text = Files::Read(File());
    const Result<List> list = FromJson<List>(text ? *text : "[]");
    return list ? *list : List();
}

List& Pending()
{
    // Loaded at the first use, so the data folder must be set before anything here is called.
    static List pending = ReadFile();
    return pending;
}

void WriteFile()
{
    if (const Result<> written = Files::Write(File(), ToJson(Pending())); !written)
        Log::Warning("{}", written.error());
}

// Hands back copies, so callers can loop over them while listeners change the pending list. The
// file is written only if something was removed, which spares a write in the frames where nothing
// is due.
List TakeOut(const std::function<bool(const LocalNotification&)>& matches)
{
    List taken;
    std::ranges::copy_if(Pending(), std::back_inserter(taken), matches);
    if (std::erase_if(Pending(), matches) > 0)
        WriteFile();
    return taken;
}

void CancelThose(const std::function<bool(const LocalNotification&)>& matches)
{
    for (const LocalNotification& notification : TakeOut(matches))
        onChange()(NotificationChange::Cancelled, notification);
}

} // namespace

Event<NotificationChange, const LocalNotification&>& onChange()
{
    static Event<NotificationChange, const LocalNotification&> event;
    return event;
}

void Schedule(const LocalNotification& notification)
{
    // When an id is used again, listeners hear Cancelled for the old notification before Scheduled
    // for the new one.
    Cancel(notification.id);
    Pending().push_back(notification);
    WriteFile();
    onChange()(NotificationChange::Scheduled, notification);
}

void Cancel(int32_t id)
{
    CancelThose([id](const LocalNotification& pending) { return pending.id == id; });
}

void CancelAll()
{
    CancelThose([](const LocalNotification&) { return true; });
}

bool isAllowed()
{
    // Until the player has chosen, the default of 1 means allowed.
    return Preferences::GetInt(ALLOWED_KEY, 1) == 1;
}

void setAllowed(bool allowed)
{
    Preferences::SetInt(ALLOWED_KEY, allowed);
    Preferences::Save();
}

void SetPlayerAway(bool isAway)
{
    s_IsPlayerAway = isAway;
}

void ShowDue()
{
    // What falls due while the player is here stays pending, and is shown at the first call after
    // they have gone away.
    if (!s_IsPlayerAway)
        return;
    const auto isDue = [](const LocalNotification& pending) { return pending.dueTime <= Time::UnixMilliseconds(); };
    for (const LocalNotification& notification : TakeOut(isDue)) {
        // The notification has already left the list, so skipping it drops it for good, with
        // neither a Shown nor a Cancelled event.
        if (!isAllowed())
            continue;
        Device::services().Notify(notification.title, notification.text);
        onChange()(NotificationChange::Shown, notification);
    }
}

} // namespace Velmora::NotificationCenter
