#pragma once

#include "engine/core/Enum.h"
#include "framework/utils/ColorPalette.h"

#include <array>
#include <string>

namespace Velmora {

enum class NotificationID : int32_t { EnergyRefill, EnergyRemaining, ComeBack1, ComeBack2, ComeBack3, Count };

enum class NotificationGroups : int32_t { Energy, ComeBack, Count };
ENUM_NAMES(NotificationGroups, Energy, ComeBack, Count)

enum class NotificationExecuteMode : int32_t { Inexact, Exact, ExactAndAllowWhileIdle };

// The way to the notification plug-in. Delays are in seconds.
class Notifications {
public:
    enum class Interval : int32_t { Second = 1, Minute = 60, Hour = 3600, Day = 86400, Week = 604800 };

    static constexpr const char* FULL_CLASS_NAME = "com.norvane.mobile.NotificationController";
    static constexpr const char* ICON_NAME = "app_icon";
    static constexpr bool SOUND = true;
    static constexpr bool VIBRATE = true;
    static constexpr bool LIGHT = true;
    static constexpr std::array<int64_t, 4> VIBRATION_PATTERN{300, 300, 300, 300};
    static constexpr Color32 BG_COLOR = ColorPalette::BLUE;

    // The plug-in chooses the mode itself.
    static void SendNotification(int32_t id, const std::string& group, const std::string& title,
                                 const std::string& text, int64_t delay,
                                 NotificationExecuteMode mode = NotificationExecuteMode::Inexact);
    // The plug-in has no repeating notifications, so this schedules nothing.
    static void SendRepeatingNotification(int32_t /*id*/, const std::string& /*group*/, const std::string& /*title*/,
                                          const std::string& /*text*/, int64_t /*delay*/, Interval)
    {
    }
    static void CancelNotification(int32_t id);
    static void CancelAllNotifications();
    static void NotifyApplicationState(bool paused);

    // Empty until the plug-in has answered RequestToken.
    static const std::string& token() { return s_Token; }
    static void RequestToken();
    static void RegisterForPushNotifications();

private:
    static void OnTokenReceived(const std::string& token);

    static inline std::string s_Token;
};

} // namespace Velmora
