/*
 * Shows an offer whose buttons are handled by whoever asked for it, and lets the binge pack be
 * such an owner. The owner sets its handlers and look, then calls RequestShow; Close resets the
 * look and tells the owner.
 */
#include "store/OfferPopupView.h"

#include "flow/PopupView.h"
#include "framework/animation/InputManager.h"
#include "framework/localization/LocaleCommons.h"

namespace Velmora {

void OfferPopupView::OnCreate()
{
    OfferView::OnCreate();
    // This overload only starts the store model; the offer is chosen in RequestShow.
    model().Initialize();
}

bool OfferPopupView::RequestShow(StoreUtils::StoreID container)
{
    // Comes before the choice, because a free offer reports success inside it, and a listener that
    // enables input then must have the last word.
    InputManager::DisableInput(); // while the price is on its way
    if (model().Initialize(container))
        return true;
    // No event follows a refusal, so input has to come back here.
    InputManager::EnableInput();
    return false;
}

void OfferPopupView::Close()
{
    Hide();
    Clear();
    // Last, so that a look the owner sets in its handler is not wiped by Clear.
    onClose();
}

OfferView::Look OfferPopupView::look() const
{
    return {popupIcon, showEnergyAmount, model().ActiveOfferData()->offerType == DynamicOffer::ONE_TIME_OFFER};
}

// The owner's screen stays as it was, so that it may ask again.
void OfferPopupView::OnUnavailable()
{
    Log::Error("Failed to init OfferPopup");
}

void OfferPopupView::Clear()
{
    OfferView::Clear();
    showEnergyAmount = true;
    popupIcon = PopupIcons::Energy;
}

bool BingePackPopupView::RequestShow()
{
    OfferPopupView& popup = offerPopup();
    // The pop-up keeps its handlers between showings. Without clearing them, a second request
    // would make one press accept twice.
    popup.onCancelButtonClicked.Clear();
    popup.onCancelButtonClicked += Bind(this, &BingePackPopupView::ConfirmDecline);
    popup.onValidateButtonClicked.Clear();
    popup.onValidateButtonClicked += Bind(&popup.model(), &OfferModel::Accept);
    popup.showEnergyAmount = false;
    popup.popupIcon = PopupIcons::NewAdventure;
    popup.onClose = onClose;
    return popup.RequestShow(StoreUtils::StoreID::BingePopup);
}

void BingePackPopupView::ConfirmDecline()
{
    OfferPopupView* popup = &offerPopup();
    // The first press on cancel only asks. Going back returns to the offer, and just YES closes
    // it.
    PopupView::GetView()->CreatePopup(
        Localize("Popup.BingeConfirmation.Title"), Localize("Popup.BingeConfirmation.Body"), PopupIcons::NewAdventure,
        {{.text = LocaleCommons::BACK, .lateCallback = Bind(popup, &OfferView::Reprompt), .bindToBackButton = true},
         {.text = LocaleCommons::YES, .lateCallback = Bind(popup, &OfferPopupView::Close)}});
}

} // namespace Velmora
