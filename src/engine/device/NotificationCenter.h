#pragma once

#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/core/Record.h"

namespace Velmora {

struct LocalNotification {
    int32_t id = 0;
    std::string group;
    std::string title;
    std::string text;
    int64_t dueTime = 0; // milliseconds since 1970

    RECORD(id, group, title, text, dueTime)
};

enum class NotificationChange { Scheduled, Cancelled, Shown };
ENUM_NAMES(NotificationChange, Scheduled, Cancelled, Shown)

// Keeps notifications in a file of the data folder until they are due, and then has the device show them.
namespace NotificationCenter {

// The application installs this: it shows the sheet on which the player allows notifications or not.
inline Action showSettingsPage;

Event<NotificationChange, const LocalNotification&>& onChange();

// It takes the place of one with the same id.
void Schedule(const LocalNotification& notification);
void Cancel(int32_t id);
void CancelAll();

// While they are not allowed, those that fall due are dropped.
bool isAllowed();
void setAllowed(bool allowed);

// Nothing is shown to a player who is looking at the game.
void SetPlayerAway(bool isAway);
// The engine calls this every frame.
void ShowDue();

} // namespace NotificationCenter
} // namespace Velmora
