/*
 * Puts the model's active offer into the shared pop-up and follows it to a grant, a failure or a
 * missing price. The model's events drive it: once the price is there the game is paused and
 * Reprompt fills the pop-up, whose buttons lead to the subclass through OnAccept and OnDecline. A
 * failed purchase or claim comes back to Reprompt after it has been reported. A successful one
 * first lets the pop-up close, then clears the model and ends in OnFinished.
 */
#include "store/OfferView.h"

#include "engine/ui/Image.h"
#include "flow/PopupView.h"
#include "flow/screens/pause/PauseView.h"
#include "framework/animation/InputManager.h"
#include "framework/theme/Icons.h"

namespace Velmora {
namespace {

// A logo name that matches no PopupIcons value falls back to the gift.
std::shared_ptr<Sprite> LogoOf(const DynamicOffer& offer)
{
    return theme::IconSprite(ParseEnum<PopupIcons>(offer.logo).value_or(PopupIcons::Gift));
}

} // namespace

void OfferView::OnCreate()
{
    m_Model->OnInitializationSuccess += Bind(this, &OfferView::OnInitializationSuccess);
    m_Model->OnInitializationFail += Bind(this, &OfferView::OnInitializationFail);
    m_Model->OnIAPSuccess += Bind(this, &OfferView::OnIAPSuccess);
    m_Model->OnIAPFail += Bind(this, &OfferView::OnIAPFail);
}

void OfferView::OnInitializationSuccess()
{
    InputManager::EnableInput();
    PauseView::GetView()->ForcePause();
    Reprompt();
}

void OfferView::OnInitializationFail()
{
    InputManager::EnableInput();
    Clear();
    OnUnavailable();
}

void OfferView::Reprompt()
{
    if (!hasActiveOffer())
        return;
    // A reference into the model's own data, so a cancel button brought back after a failure stays
    // for later prompts of the same offer.
    DynamicOffer& offer = *m_Model->ActiveOfferData();
    if (m_IAPFailOccured) // an offer that cannot be had must not be the only way on
        offer.hideCancelButton = false;

    // The showcase and the price box are switched off before OnDecline, which may fill the same
    // pop-up with something else, as OneTimeOfferView does with its confirmation.
    const auto decline = [this] {
        Hide();
        OnDecline();
    };
    PopupView::Buttons buttons;
    if (!offer.hideCancelButton)
        buttons.push_back({.text = ConvertZEMLocalization(offer.cancelButton, "No, thanks"),
                           .lateCallback = Bind(this, decline),
                           .bindToBackButton = true,
                           .name = "DeclineOffer"});
    buttons.push_back({.text = ConvertZEMLocalization(offer.validationButton, offer.isPurchase ? "Purchase" : "Claim"),
                       .callback = Bind(this, &OfferView::OnAccept),
                       .waitForResponse = true,
                       .name = "TakeOffer"});

    const Look shown = look();
    PopupView& popup = *PopupView::GetView();
    popup.CreatePopup(
        ConvertZEMLocalization(offer.title, "One Time Offer!"),
        ConvertZEMLocalization(offer.content, "Here is a unique offer that might interest you."), shown.icon,
        {.image = shown.hasOwnPicture ? nullptr : LogoOf(offer), .rewardAmount = shown.showsEnergy ? offer.energy : 0},
        PopupStyle{.centered = true, .outlined = true}, buttons);
    // A free claim without a cancel button leaves the back key as CreatePopup has set it.
    if (offer.hideCancelButton && offer.isPurchase) // the back key never buys
        popup.UnbindBackKey();
    popup.Embed(*m_Showcase, *m_PriceBox.box);
    ShowParts(offer, shown.hasOwnPicture);
}

void OfferView::ShowParts(const DynamicOffer& offer, bool hasOwnPicture)
{
    // The picture wins over the icon: an offer with both shows the picture alone, and one with
    // neither hides the whole showcase.
    m_Showcase->SetActive(hasOwnPicture && (offer.hasPicture || offer.hasIcon));
    m_Picture->object().SetActive(offer.hasPicture);
    m_Icon->object().SetActive(offer.hasIcon && !offer.hasPicture);
    m_Picture->sprite = m_Icon->sprite = LogoOf(offer);
    for (const Ref<SceneObject>& effect : m_ParticleFX)
        effect->SetActive(offer.showFX);

    // A free claim never touches the price box, which starts hidden and is hidden again by Hide.
    if (!offer.isPurchase)
        return;
    const bool isSale = m_Model->IsActiveOfferDiscounted();
    m_PriceBox.Show(m_Model->ActivePrice(), isSale ? std::optional(m_Model->ActiveOriginalPrice()) : std::nullopt,
                    offer.currencyCode);
}

void OfferView::Hide()
{
    m_Showcase->SetActive(false);
    m_PriceBox.box->SetActive(false);
}

void OfferView::Clear()
{
    m_Model->Clear();
    // Otherwise the next offer would get a cancel button because this one had failed.
    m_IAPFailOccured = false;
}

void OfferView::OnIAPSuccess()
{
    PopupView& popup = *PopupView::GetView();
    if (!popup.isShowingPopup())
        return OnIAPSuccessFlow();
    popup.onPopupHide += Bind(this, &OfferView::OnIAPSuccessFlow);
    popup.HidePopup();
}

void OfferView::OnIAPSuccessFlow()
{
    // Detached at once, or the hiding of some later pop-up would run the flow again.
    PopupView::GetView()->onPopupHide -= Bind(this, &OfferView::OnIAPSuccessFlow);
    // Read before Clear resets the model.
    const bool wasPurchase = m_Model->ActiveProductInfo().has_value();
    Hide();
    Clear();
    if (wasPurchase)
        Checkout::ShowThanks(Bind(this, &OfferView::OnFinished));
    else
        OnFinished();
}

void OfferView::OnIAPFail(OfferModel::FailReason reason, const std::string& message, int32_t code,
                          const std::string& productId)
{
    // Set before the report, whose callback is Reprompt: that reads the flag to offer a way out.
    m_IAPFailOccured = true;
    Checkout::Instance().ReportFailure(reason, message, code, productId, Bind(this, &OfferView::Reprompt));
}

} // namespace Velmora
