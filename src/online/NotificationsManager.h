#pragma once

#include "framework/Singleton.h"

namespace Velmora {

// Opens the system's notification settings and passes on the push token. Unlike the other managers it goes with its
// scene.
class NotificationsManager final : public Singleton<NotificationsManager> {
public:
    Event<const std::string&> OnTokenReceived;

    // onBack is called when the application has the focus again.
    void PromptNotificationSettingsPage(Action onBack = {});
    void PromptNotificationPopup(const Action& onDone);
    bool popupAlreadyPrompted() const;
    bool IsNotificationsEnabled() const { return true; }

    void OnGcmTokenReceived(const std::string& token) { OnTokenReceived(token); }

private:
    void OnCreate() override;
    void OnApplicationFocus(bool focused) override { m_PromptPending = m_PromptPending && !focused; }

    void setPopupAlreadyPrompted(bool prompted);
    Routine AwaitReturn(Action onBack);

    bool m_PromptPending = false;
};

} // namespace Velmora
