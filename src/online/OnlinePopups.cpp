/*
 * Tells the player why a request failed, choosing between a lost connection and a server error by
 * the device's reachability.
 */
#include "online/OnlineManager.h"

#include "flow/PopupView.h"
#include "framework/localization/LocaleCommons.h"

namespace Velmora {

bool OnlineManager::CheckNetworkAndShowPopup(Action onRetry, bool repromptIfDisconnected)
{
    if (isConnected())
        return true;

    // Copies its arguments, as the button is pressed after this call has returned. When asked to
    // reprompt, it checks again after onRetry and shows the pop-up anew while still offline.
    const auto retry = [=, this] {
        onRetry();
        if (repromptIfDisconnected)
            CheckNetworkAndShowPopup(onRetry, true);
    };
    PopupView::GetView()->CreatePopup(LocaleCommons::DISCONNECTED_TITLE, LocaleCommons::DISCONNECTED_CONTENT,
                                      PopupIcons::Settings,
                                      {{.text = LocaleCommons::RETRY, .lateCallback = Bind(this, retry)}});
    return false;
}

void OnlineManager::ShowServerGenericErrorPopup(Action onRetry)
{
    const LocalizableString& label = onRetry ? LocaleCommons::RETRY : LocaleCommons::CLOSE;
    PopupView::GetView()->CreatePopup(LocaleCommons::ERROR_TITLE, LocaleCommons::ERROR_SERVER, PopupIcons::Settings,
                                      {{.text = label, .lateCallback = onRetry}});
}

void OnlineManager::ShowFailurePopup(const Action& onRetry)
{
    // When offline, the check has already shown its own pop-up and returns false, so the two never
    // appear together.
    if (CheckNetworkAndShowPopup(onRetry))
        ShowServerGenericErrorPopup(onRetry);
}

} // namespace Velmora
