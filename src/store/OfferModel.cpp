/*
 * Holds one offer at a time, from its choice to its purchase, claim or refusal. Choose takes the
 * first offer of a container and, for a purchase, asks for its price, which OnPrices receives; an
 * initialization event then tells the view whether it can show. Clear must come before the next
 * Choose, which refuses while an offer is held.
 */
#include "store/OfferModel.h"

#include "player/Player.h"
#include "store/DynamicStore2.h"

namespace Velmora {

bool OfferModel::Choose(StoreUtils::StoreID container, std::string_view popupName)
{
    if (m_Offer) {
        Log::Error("Aborting initialization of a new {}: another was already active", popupName);
        return false;
    }
    DynamicStore2::Instance().Initialize();
    m_Offer = DynamicStore2::Instance().GetMostPriorOfferBySlot(ToString(container), 0);
    if (!m_Offer)
        return false;

    // A free offer raises its success event inside this call, before true is returned, so
    // listeners must be attached beforehand. After a failure the offer stays held until Clear.
    if (m_Offer->isPurchase)
        StoreModel::Instance().RequestProductInfos({m_Offer}, Bind(this, &OfferModel::OnPrices),
                                                   Bind(this, [this] { OnInitializationFail(); }));
    else
        OnInitializationSuccess();
    return true;
}

void OfferModel::OnPrices(const std::vector<StoreModel::OfferProductInfos>& prices)
{
    // One offer was asked for, so the first entry is the one.
    const auto& [offer, products] = prices.front();
    if (offer != m_Offer) // cleared meanwhile
        return;
    m_Product = FindProductInfo(products, offer->bundleId);
    if (!m_Product) {
        Log::Error("Product {} could not be retrieved", offer->bundleId);
        return OnInitializationFail();
    }
    offer->currencyCode = m_Product->currencyCode;
    const std::optional<ProductInfo> fullPrice = FindProductInfo(products, offer->discountedBundleId);
    // A missing full price does not stop the sale: it stays at -1, and IsActiveOfferDiscounted
    // then answers false.
    m_OriginalPrice = fullPrice ? fullPrice->price : NO_PRICE;
    OnInitializationSuccess();
}

bool OfferModel::IsActiveOfferDiscounted() const
{
    return m_Offer && m_Offer->isPurchase && m_Offer->showDiscount && m_OriginalPrice > 0;
}

void OfferModel::Accept()
{
    // Needs an offer, and for a purchase its product too, as isReady tells; value() throws without
    // one.
    if (!m_Offer->isPurchase)
        return FreeClaim();
    // The id is copied, since Clear may have dropped the offer by the time the failure arrives.
    const auto onFail = [this, id = m_Offer->bundleId](FailReason reason, const std::string& message, int32_t code) {
        OnIAPFail(reason, message, code, id);
    };
    Checkout::Instance().Purchase(m_Product.value(), claimType(), Bind(this, &OfferModel::OnGranted),
                                  Bind(this, onFail));
}

void OfferModel::FreeClaim()
{
    const auto onFail = [this, id = m_Offer->bundleId](FailReason, const std::string& message, int32_t code) {
        // The claim's own reason is not passed on; listeners get NoReason with the message and
        // code.
        OnIAPFail(FailReason::NoReason, message, code, id);
    };
    Log::Info("Claiming product: {}", m_Offer->bundleId);
    Checkout::ClaimGift(m_Offer->bundleId, ClaimType::OneTimeOfferFree, Bind(this, &OfferModel::OnGranted),
                        Bind(this, onFail));
}

void OfferModel::Decline(ClaimType type, Action onReported, Action onUnanswered)
{
    Player::Instance().DeclineOffer(type, m_Offer->bundleId, std::move(onReported), std::move(onUnanswered));
}

void OfferModel::Clear()
{
    // From here on, OnPrices ignores an answer still on its way for this offer.
    m_Offer = nullptr;
    m_Product.reset();
    m_OriginalPrice = NO_PRICE;
}

ClaimType OfferPopupModel::claimType() const
{
    return ActiveOfferData()->offerType == DynamicOffer::ONE_TIME_OFFER ? ClaimType::OneTimeOffer : ClaimType::InApp;
}

} // namespace Velmora
