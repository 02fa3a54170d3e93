#pragma once

namespace Velmora::NotificationSheet {

// A desktop's stand-in for the phone's notification settings: a pop-up that turns them on or off.
void Show();

} // namespace Velmora::NotificationSheet
