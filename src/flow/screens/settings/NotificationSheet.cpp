/*
 * Opens a pop-up whose text and action button depend on whether notifications are allowed at that
 * moment; the button then sets the opposite of the state read on opening.
 */
#include "flow/screens/settings/NotificationSheet.h"

#include "engine/device/NotificationCenter.h"
#include "flow/PopupView.h"
#include "framework/localization/LocaleCommons.h"

namespace Velmora::NotificationSheet {

void Show()
{
    const bool isOn = NotificationCenter::isAllowed();
    PopupView::GetView()->CreatePopup(
        Localize("Settings.Notifications"), Localize(isOn ? "Settings.Notifications.On" : "Settings.Notifications.Off"),
        PopupIcons::Settings,
        {{LocaleCommons::CLOSE},
         {Localize(isOn ? "Settings.TurnOff" : "Settings.TurnOn"), [isOn] { NotificationCenter::setAllowed(!isOn); }}});
}

} // namespace Velmora::NotificationSheet
