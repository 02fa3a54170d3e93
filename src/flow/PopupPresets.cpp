/*
 * Holds the ready-made pop-ups: a method picks title, text, icon and buttons for one situation and
 * hands them to CreatePopup. A button's callback runs at the press, its lateCallback once the
 * pop-up has closed, which suits actions that may open another pop-up. The order of the buttons
 * matters: the first answers the back key unless a later one has bindToBackButton, and the last
 * gets the main look unless one is marked isMain.
 */
#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "engine/text/Culture.h"
#include "flow/OutsidePages.h"
#include "flow/PopupView.h"
#include "flow/screens/hud/InGameView.h"
#include "flow/screens/pause/PauseView.h"
#include "framework/localization/LocaleCommons.h"
#include "framework/localization/LocalizationManager.h"
#include "online/OnlineManager.h"
#include "player/SlotRescue.h"
#include "player/Stats.h"

namespace Velmora {
namespace {

// These hold keys; the text is looked up when they are passed to CreatePopup as strings.
const LocalizableString ENERGY_TITLE{"UI.EnergyTut.Title"};
const LocalizableString ENERGY_CONTENT{"UI.EnergyTut.Content"};

// Counts the player as having rated once the store page is asked for, whatever happens there.
void Rate()
{
    Stats::setHasRated(true);
    Device::OpenURL(OutsidePages::storePage());
}

} // namespace

// Without an action there is nothing to repeat, so the button reads OK and just closes. The retry
// is a late callback: should it fail at once, its new pop-up opens after this one has gone.
void PopupView::ShowNetworkErrorPopup(Action retryAction)
{
    ShowConnectionPopup(
        {{.text = retryAction ? LocaleCommons::RETRY : LocaleCommons::OK, .lateCallback = retryAction}});
}

// Cancel stands first and so answers the back key; Retry, the last, gets the main look.
void PopupView::ShowNetworkErrorPopup(Action retryAction, Action cancelAction)
{
    ShowConnectionPopup(
        {{LocaleCommons::CANCEL, cancelAction}, {.text = LocaleCommons::RETRY, .lateCallback = retryAction}});
}

void PopupView::ShowConnectionPopup(const Buttons& buttons)
{
    using namespace LocaleCommons;
    // With a connection the fault is put down to the server, without one to the network.
    if (OnlineManager::Instance().isConnected())
        CreatePopup(ERROR_TITLE, ERROR_SERVER, PopupIcons::Settings, buttons);
    else
        CreatePopup(DISCONNECTED_TITLE, DISCONNECTED_CONTENT, PopupIcons::Settings, buttons);
}

void PopupView::ShowDownloadFailurePopup(DownloadFailure failure, const Buttons& buttons)
{
    using enum DownloadFailure;
    switch (failure) {
    case NoAnswer: return ShowConnectionPopup(buttons);
    case Stalled:
        return CreatePopup(LocaleCommons::ERROR_TITLE, Localize("Popup.Err.Stalled"), PopupIcons::Settings, buttons);
    case Damaged:
        return CreatePopup(LocaleCommons::ERROR_TITLE, Localize("Popup.Err.Damaged"), PopupIcons::Settings, buttons);
    case Refused:
        return CreatePopup(LocaleCommons::ERROR_TITLE, Localize("Popup.Err.Refused"), PopupIcons::Settings, buttons);
    // The player reads the same text whether the content is unlisted or absent.
    case Unlisted:
    case Absent:
        return CreatePopup(LocaleCommons::ERROR_TITLE, Localize("Popup.Err.Missing"), PopupIcons::Settings, buttons);
    // Has its own title, since here the device's storage failed and not the delivery.
    case Local:
        return CreatePopup(Localize("Popup.Err.Storage.Title"), Localize("Popup.Err.Storage"), PopupIcons::Settings,
                           buttons);
    }
}

// The services could not read their accounts and began new ones; the slots of the device have moved to the new one. Or
// they went back to the safety copy of the accounts, and what changed after it may be missing. Either way, the payments
// that the server had lost and granted again since are told.
void PopupView::ShowAccountLostPopup(Action onClose)
{
    const bool isRestore = SlotRescue::isRestoreNotice();
    // The start of the text keys: a restore gives "Popup.AccountRestored.Content" and
    // "Popup.AccountRestored.Title".
    const std::string notice = isRestore ? "Popup.AccountRestored" : "Popup.AccountLost";
    // The saved time is in milliseconds and is shown in the device's local time: the date in the
    // culture's short form, the hour as in 18:05.
    const DateTime copied = DateTime::FromMilliseconds(SlotRescue::restoredTime()).ToLocalTime();
    const Culture& culture = LocalizationManager::InferCulture();
    std::string content = Localize(notice + ".Content", culture.ShortDate(copied), copied.ToString("HH:mm"));
    // Said only of what was given back already.
    if (const int givenBack = SlotRescue::givenBack(); givenBack > 0)
        content += "\n\n" + Localize("Popup.Account.GivenBack", givenBack);
    // During the start-up onClose leads to ContinueLoading, which may show the next notice. As a
    // late callback it runs when this pop-up is out of the way.
    CreatePopup(Localize(notice + ".Title"), content, isRestore ? PopupIcons::Settings : PopupIcons::NewAdventure,
                {{.text = LocaleCommons::OK, .lateCallback = onClose, .bindToBackButton = true}});
}

void PopupView::ShowPaymentsLostPopup(Action onClose)
{
    CreatePopup(Localize("Popup.Purchase.RecordLostTitle"), Localize("Popup.Purchase.RecordLost"), PopupIcons::Boutique,
                {{.text = LocaleCommons::OK, .lateCallback = onClose, .bindToBackButton = true}});
}

void PopupView::ShowDecisionTutoPopup()
{
    CreatePopup(ENERGY_TITLE, ENERGY_CONTENT, PopupIcons::Energy,
                {{.text = LocaleCommons::OK_STRONG, .bindToBackButton = true}});
}

void PopupView::ShowDecisionReminderPopup()
{
    // The press first closes the pop-up and then opens the boutique, as SetButtons adds HidePopup
    // ahead of the callback.
    CreatePopup(ENERGY_TITLE, ENERGY_CONTENT, PopupIcons::Energy,
                {{.text = LocaleCommons::BACK, .bindToBackButton = true},
                 {Localize("UI.Pause.Boutique"), [] { PauseView::GetView()->OnBoutiqueButtonClicked(); }}});
}

// Uses all three button slots. The refusal comes first, so the back key means no. The picture
// comes from InGameView, so that view has to exist when this is called.
void PopupView::ShowRatingPopup(Action denyCallback, Action surveyCallback, Action rateCallback)
{
    const Action rate = [rateCallback] {
        Rate();
        rateCallback();
    };
    CreatePopup(Localize("POPUP.RatingA.Title"), Localize("POPUP.RatingD.Desc"), PopupIcons::Community,
                {.image = InGameView::GetView()->raitingPopupCatImage}, PopupStyle{.centered = true},
                {{.text = Localize("POPUP.RatingD.No"), .lateCallback = denyCallback},
                 {.text = Localize("POPUP.RatingD.Survey"), .lateCallback = surveyCallback},
                 {.text = Localize("POPUP.RatingD.Rate"), .lateCallback = rate}});
    // Set as soon as the pop-up opens, whichever answer follows.
    Stats::setRatingPopupAlreadyShown(true);
}

// With autoClose off, the player can open the policy and come back to the same question. Therefore
// continueAction has to hide the pop-up itself. The back key falls to the first button and opens
// the policy; it does not accept.
void PopupView::ShowPrivacyPopup(Action policyAction, Action continueAction)
{
    const std::string policy = Localize("Popup.Privacy.Policy");
    CreatePopup(policy, Localize("Popup.Privacy.Message"), PopupIcons::Settings, {.autoClose = false},
                {{policy, policyAction}, {Localize("Popup.Privacy.Continue"), continueAction}});
}

// No is bound to the back key, so pressing back twice asks and then withdraws the question.
void PopupView::ShowExitPopup()
{
    CreatePopup(m_ExitTitle, m_ExitContent, PopupIcons::Back,
                {{.text = LocaleCommons::NO, .bindToBackButton = true}, {LocaleCommons::YES, &Application::Quit}});
}

} // namespace Velmora
