#include "online/Notifications.h"

#include "engine/device/Application.h"
#include "engine/device/PluginBridge.h"
#include "engine/text/DateTime.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/settings/CustomProjectSettings.h"
#include "online/NotificationsManager.h"
#include "online/OnlineManager.h"

namespace Velmora {

class PushSettings : public CustomProjectSettings<PushSettings> {
public:
    static const std::string& GCM_SENDER_ID() { return values().m_SenderId; }

    RECORD(m_SenderId)

private:
    std::string m_SenderId;
};

void Notifications::SendNotification(int32_t id, const std::string& group, const std::string& title,
                                     const std::string& text, int64_t delay, NotificationExecuteMode)
{
    constexpr int64_t MILLISECONDS = 1000;
    constexpr int32_t COLOR = BG_COLOR.r << 16 | BG_COLOR.g << 8 | BG_COLOR.b;
    const std::string none;
    PluginBridge::CallStatic(
        FULL_CLASS_NAME, "ScheduleNotification",
        {id, group, title, text, delay * MILLISECONDS, int64_t{0}, std::string("notify_icon_small"), COLOR, SOUND, none,
         text, VIBRATE, std::vector(VIBRATION_PATTERN.begin(), VIBRATION_PATTERN.end()), LIGHT, none, none, none});
}

void Notifications::CancelNotification(int32_t id)
{
    PluginBridge::CallStatic(FULL_CLASS_NAME, "CancelLocalNotification", {id});
}

void Notifications::CancelAllNotifications()
{
    PluginBridge::CallStatic(FULL_CLASS_NAME, "CancelLocalNotifications");
}

void Notifications::NotifyApplicationState(bool paused)
{
    PluginBridge::CallStatic(FULL_CLASS_NAME, paused ? "SetApplicationPause" : "SetApplicationResume");
}

void Notifications::RequestToken()
{
    if (!s_Token.empty())
        return;
    NotificationsManager::Instance().OnTokenReceived += &OnTokenReceived;
    PluginBridge::CallStatic(FULL_CLASS_NAME, "Register", {PushSettings::GCM_SENDER_ID()});
}

void Notifications::RegisterForPushNotifications()
{
    const std::string& language = LocalizationManager::currentLanguage();
    // The "Etc" zones count their hours westwards.
    const DateTime now = DateTime::UtcNow();
    const std::string timeZone = fmt::format("Etc/GMT{:+}", (now - now.ToLocalTime()) / DateTime::HOUR);
    OnlineManager::Instance().GetPushNotificationRegistration(
        "", Application::version(), language == "zh-Hans" ? "zh" : language, timeZone, {}, {});
}

void Notifications::OnTokenReceived(const std::string& token)
{
    s_Token = token;
    NotificationsManager::Instance().OnTokenReceived -= &OnTokenReceived;
}

} // namespace Velmora
