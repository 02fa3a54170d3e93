/*
 * Takes the player to the notification settings through the plug-in and calls back once the
 * application has the focus again. The settings call and the return are joined only by
 * m_PromptPending, which AwaitReturn sets and OnApplicationFocus clears.
 */
#include "online/NotificationsManager.h"

#include "engine/device/PluginBridge.h"
#include "engine/device/Preferences.h"
#include "online/Notifications.h"

namespace Velmora {
namespace {

constexpr const char* PROMPTED_KEY = "NotificationPopupAlreadyPrompted";

} // namespace

void NotificationsManager::OnCreate()
{
    PluginBridge::onPushToken() += Bind(this, &NotificationsManager::OnGcmTokenReceived);
}

void NotificationsManager::PromptNotificationSettingsPage(Action onBack)
{
    StartRoutine(AwaitReturn(std::move(onBack)));
    PluginBridge::CallStatic(Notifications::FULL_CLASS_NAME, "ShowSettingsPage");
}

Routine NotificationsManager::AwaitReturn(Action onBack)
{
    m_PromptPending = true;
    // Losing the focus leaves the flag set; only gaining it ends the wait.
    co_await Until([this] { return !m_PromptPending; });
    onBack();
}

void NotificationsManager::PromptNotificationPopup(const Action& onDone)
{
    setPopupAlreadyPrompted(true);
    onDone();
}

bool NotificationsManager::popupAlreadyPrompted() const
{
    // The key's presence is the answer, not its value, so unsetting must delete it.
    return Preferences::HasKey(PROMPTED_KEY);
}

void NotificationsManager::setPopupAlreadyPrompted(bool prompted)
{
    if (prompted)
        Preferences::SetInt(PROMPTED_KEY, 1);
    else
        Preferences::DeleteKey(PROMPTED_KEY);
    Preferences::Save();
}

} // namespace Velmora
