#pragma once

#include <cstdint>
#include <string>

namespace Velmora {

class Texture;

// The way to the plug-in that shares pictures. Notifications go through another one: see Notifications.
class MobileNative {
public:
    // The plug-in takes no address, so url is not passed on.
    static void ShareImageAndText(const std::string& title, const std::string& message, const Texture& image,
                                  const std::string& url = {});

    static void ScheduleLocalNotification() {}
    static void ScheduleRepeatingLocalNotification() {}
    static void CancelAndroidNotification(int32_t /*id*/) { Init(); }
    static void CancelAllAndroidNotifications() { Init(); }

private:
    // Only the first call does anything.
    static void Init();

    static inline bool m_Initialized = false;
};

} // namespace Velmora
