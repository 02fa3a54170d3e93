#pragma once

#include "store/StoreModel.h"
#include "store/records/StoreUtils.h"

namespace Velmora {

// The offer of a pop-up: which one it is, what it costs, and taking or declining it.
class OfferModel : public Component {
public:
    using FailReason = Checkout::FailReason;

    static constexpr float NO_PRICE = -1;

    Event<> OnInitializationSuccess;
    Event<> OnInitializationFail;
    Event<> OnIAPSuccess;
    // Takes the reason, a message, a code and the product id.
    Event<FailReason, const std::string&, int32_t, const std::string&> OnIAPFail;

    // None while the pop-up is idle.
    const OfferPtr& ActiveOfferData() const { return m_Offer; }
    bool Initialized() const { return m_Offer != nullptr; }
    // It can be shown: a purchase once its price is known.
    bool isReady() const { return m_Offer && (!m_Offer->isPurchase || m_Product); }
    const std::optional<ProductInfo>& ActiveProductInfo() const { return m_Product; }
    float ActivePrice() const { return m_Product ? m_Product->price : NO_PRICE; }
    float ActiveOriginalPrice() const { return m_OriginalPrice; }
    bool IsActiveOfferDiscounted() const;

    // The purchase, or for a free offer FreeClaim.
    void Accept();
    void FreeClaim();
    // onReported follows any answer of the server's. Without one, the server may or may not have counted the
    // refusal, and onUnanswered follows instead: a refusal sent again is answered as the first one was.
    void DeclineFreeClaim(Action onReported, Action onUnanswered)
    {
        Decline(ClaimType::OneTimeOfferFree, std::move(onReported), std::move(onUnanswered));
    }
    void DeclinePurchase(Action onReported, Action onUnanswered)
    {
        Decline(ClaimType::OneTimeOffer, std::move(onReported), std::move(onUnanswered));
    }
    void Clear();

protected:
    // False when there is nothing to show. Otherwise one of the two initialization events follows: for a free offer
    // at once, for another when its price is known.
    bool Choose(StoreUtils::StoreID container, std::string_view popupName);
    virtual ClaimType claimType() const = 0;

private:
    void OnPrices(const std::vector<StoreModel::OfferProductInfos>& prices);
    void OnGranted() { OnIAPSuccess(); }
    void Decline(ClaimType type, Action onReported, Action onUnanswered);

    OfferPtr m_Offer;
    std::optional<ProductInfo> m_Product;
    float m_OriginalPrice = NO_PRICE;
};

// The offer for a player who has run out of energy.
class OneTimeOfferModel final : public OfferModel {
public:
    void Prepare() { StoreModel::Instance().Initialize(); }
    bool Initialize() { return Choose(StoreUtils::StoreID::OneTimeOffer, "OneTimeOffer"); }
    bool HasActiveOfferSaleDisplay() const { return IsActiveOfferDiscounted(); }

private:
    ClaimType claimType() const override { return ClaimType::OneTimeOffer; }
};

// The offer of any container.
class OfferPopupModel final : public OfferModel {
public:
    void Initialize() { StoreModel::Instance().Initialize(); }
    bool Initialize(StoreUtils::StoreID container) { return Choose(container, "OfferPopup"); }

private:
    ClaimType claimType() const override;
};

} // namespace Velmora
