/*
 * Prepares the one-time offer on creation and adds a confirmation to its refusal. Declining opens
 * a second pop-up, where going back prompts the same offer again and agreeing reports the refusal.
 * Only the answer to that report clears the offer and resumes the game; without one, a retry sends
 * the report again.
 */
#include "store/OneTimeOfferView.h"

#include "flow/PopupView.h"
#include "flow/screens/pause/PauseView.h"
#include "framework/localization/LocaleCommons.h"

namespace Velmora {

void OneTimeOfferView::OnCreate()
{
    // The base subscribes to the model's events, so this comes before Prepare, which might
    // otherwise raise one that nobody hears.
    OfferView::OnCreate();
    model().Prepare();
}

void OneTimeOfferView::OnDecline()
{
    // Going back can simply call Reprompt, as the offer is not cleared until the refusal has been
    // answered.
    PopupView::GetView()->CreatePopup(
        Localize("POPUP.OneTimeConfirmation.Title"), Localize("POPUP.OneTimeConfirmation.Body"), PopupIcons::Energy,
        {{.text = LocaleCommons::BACK, .lateCallback = Bind(this, &OfferView::Reprompt), .bindToBackButton = true},
         {.text = LocaleCommons::YES,
          .callback = Bind(this, &OneTimeOfferView::ReportDecline),
          .waitForResponse = true}});
}

void OneTimeOfferView::ReportDecline()
{
    const Action goOn = Bind(this, [this] {
        PopupView::GetView()->HidePopup();
        // The offer goes before the game resumes, so hasActiveOffer no longer holds when play goes
        // on.
        Clear();
        OnFinished();
    });
    const Action sendAgain = Bind(this, &OneTimeOfferView::OnDeclineUnanswered);
    if (model().ActiveOfferData()->isPurchase)
        model().DeclinePurchase(goOn, sendAgain);
    else
        model().DeclineFreeClaim(goOn, sendAgain);
}

// The server may have counted the refusal or not, so the offer can be neither shown again nor let go yet.
void OneTimeOfferView::OnDeclineUnanswered()
{
    PopupView::GetView()->ShowConnectionPopup({{.text = LocaleCommons::RETRY,
                                                .callback = Bind(this, &OneTimeOfferView::ReportDecline),
                                                .waitForResponse = true}});
}

void OneTimeOfferView::ShowActiveOffer()
{
    if (!model().isReady() || PopupView::GetView()->isShowingPopup())
        return;
    PauseView::GetView()->ForcePause();
    Reprompt();
}

void OneTimeOfferView::OnFinished()
{
    PauseView::GetView()->Resume();
}

void OneTimeOfferView::OnUnavailable()
{
    Log::Error("Failed to init OneTimeOffer popup");
    PauseView::GetView()->DisplayStore();
}

} // namespace Velmora
