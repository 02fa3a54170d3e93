#pragma once

#include "store/Checkout.h"
#include "store/records/DynamicOffer.h"

#include <span>

namespace Velmora {

// What the store screens and the calendar ask for offers and prices, and buy through.
class StoreModel : public Singleton<StoreModel> {
public:
    using FailReason = Checkout::FailReason;

    struct SlotOffer {
        int32_t slotID = 0;
        OfferPtr offer;
    };

    struct OfferProductInfos {
        OfferPtr offer;
        // Of the offer's product and then of its full-price one, as far as billing knows them.
        std::vector<ProductInfo> productInfos;
    };

    using PricesCallback = Callback<const std::vector<OfferProductInfos>&>;

    // Gets billing ready and learns its currency. After a failure, a later call tries again.
    void Initialize();
    static const std::optional<std::string>& currencyCode();

    void Refresh();
    // The best offer of each of these slots that has one. storeID is the name of a StoreUtils::StoreID.
    std::vector<SlotOffer> GetOffers(const std::string& storeID, const std::vector<int32_t>& slotIDs);
    void RegisterShowOffer(const DynamicOffer& offer);

    // Exactly one of the two is called, once. The answer has an entry for each offer, in their order.
    void RequestProductInfos(const OfferList& offers, PricesCallback onRequestSuccess, Action onRequestFail);
    static std::vector<std::string> ComputeProductIDsToRequest(const OfferList& offers, bool addDiscount);

    // Buys an offer, or claims a free one, which needs no product. One buy runs at a time; the others wait.
    // A failure is the caller's to show, with ReportFailure.
    void BuyConsumable(OfferPtr offer, std::optional<ProductInfo> productInfo, Action onSuccess,
                       Checkout::Failed onFail);
    Routine BuyConsumableInternal(OfferPtr offer, std::optional<ProductInfo> productInfo, Action onSuccess,
                                  Checkout::Failed onFail);
    // Checkout::ReportFailure for the last buy.
    void ReportFailure(FailReason reason, const std::string& message, int32_t code, Action onClosed = {});

    // Of the buy under way, or else of the last one.
    const ProductInfo& activeProductInfo() const { return m_ActiveProductInfo; }

private:
    void FetchCurrency();
    Routine WatchTimeout(std::shared_ptr<bool> isPending, Action onTimeout);
    void ClaimFreeOffer();
    void OnBought();
    void OnBuyFailed(FailReason reason, const std::string& message, int32_t code);

    bool m_Initialized = false;
    bool m_PurchasePending = false;
    ProductInfo m_ActiveProductInfo;
    Action m_OnInAppSuccess;
    Checkout::Failed m_OnInAppFail;
};

// None when the list lacks that product.
std::optional<ProductInfo> FindProductInfo(std::span<const ProductInfo> products, const std::string& id);

} // namespace Velmora
