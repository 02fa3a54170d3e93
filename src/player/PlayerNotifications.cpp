/*
 * Opens the notification settings prompt, marking it as shown first so that the registration check
 * does not ask again.
 */
#include "online/NotificationsManager.h"
#include "player/Player.h"
#include "story/commands/PromptCommands.h"

namespace Velmora {

void Player::PromptNotificationsSettingsPage()
{
    AllowNotif::setShownNotif(true);
    NotificationsManager::Instance().PromptNotificationSettingsPage();
}

void Player::PromptNotificationsPopup()
{
    PromptNotificationsSettingsPage();
}

void Player::CheckNotificationsRegistration()
{
    // OnSaveGet sets the first-save flag when the server has no save.
    if (!firstSaveInstall() && !AllowNotif::shownNotif())
        PromptNotificationsSettingsPage();
}

} // namespace Velmora
