#pragma once

#include "framework/Singleton.h"

namespace Velmora {

// What happens when the player leaves the application, and when they come back.
class LifecycleManager : public Singleton<LifecycleManager> {
public:
    bool HasFocus() const { return m_HasFocus; }

    // Tries an application link of the settings, and opens the web page unless an application has taken over.
    void OpenURLWithApp(const std::string& applicationLink, std::string webPage);

protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    void OnReturn();
    void RefreshNotifInbox();
    Routine FallBackOn(std::string webPage);

    bool m_HasFocus = true;
    bool m_AppPaused = false;
    double m_LastLostFocusTime = 0;
};

} // namespace Velmora
