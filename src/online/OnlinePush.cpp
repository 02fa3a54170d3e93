#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "online/Notifications.h"
#include "online/OnlineManager.h"
#include "online/OnlineUtils.h"

namespace Velmora {

void OnlineManager::GetPushNotificationRegistration(std::string UDID, std::string version, std::string lang,
                                                    std::string timeZone, TextCallback onSuccess, TextCallback onError)
{
    StartRoutine(RegisterForNotifications(std::move(UDID), std::move(version), std::move(lang), std::move(timeZone),
                                          std::move(onSuccess), std::move(onError)));
}

Routine OnlineManager::RegisterForNotifications(std::string UDID, std::string version, std::string lang,
                                                std::string timeZone, TextCallback onSuccess, TextCallback onError)
{
    constexpr double TOKEN_PATIENCE = 5;
    Notifications::RequestToken();
    const double end = Time::unscaledTime() + TOKEN_PATIENCE;
    co_await Until([end] { return !Notifications::token().empty() || Time::unscaledTime() > end; });
    if (Notifications::token().empty())
        co_return onError("", "Could not retreive notifications FCM token.");

    const std::string platform = "&gcm_regid=" + Strings::PercentEncode(Notifications::token());
    co_await GET(OnlineUtils::GetPushNotifURL(UDID, version, lang, timeZone, platform), onSuccess, onError, {},
                 TimeoutSetting::DEFAULT);
}

} // namespace Velmora
