/*
 * Supplies offers, prices and the currency code to the store and runs its purchases one after
 * another. Offers and the currency code come from DynamicStore2 and products from Billing, while
 * the state kept here is the billing flag and the purchase under way. A price request queries
 * Billing for the product ids of the offers, then reads the products back with FindProduct. A
 * purchase waits for m_PurchasePending to fall, records its product and callbacks, and ends in
 * OnBought or OnBuyFailed, which lower the flag again.
 */
#include "store/StoreModel.h"

#include "engine/core/Time.h"
#include "online/OnlineManager.h"
#include "store/DynamicStore2.h"

#include <utility>

namespace Velmora {
namespace {

// Its price tells the store's currency.
constexpr const char* CURRENCY_BUNDLE = "com.norvane.vlmrtown.energypack1_99";

// Adds an entry before looking anything up, so a free offer or one that billing doesn't know still
// appears, with an empty productInfos. Each offer is asked about alone, so a product that two
// offers share lands in both entries.
std::vector<StoreModel::OfferProductInfos> LookUpPrices(const OfferList& offers)
{
    std::vector<StoreModel::OfferProductInfos> prices;
    for (const OfferPtr& offer : offers) {
        prices.push_back({.offer = offer});
        for (const std::string& id : StoreModel::ComputeProductIDsToRequest({offer}, true)) {
            if (const std::optional<ProductInfo> product = Billing::Get().FindProduct(id))
                prices.back().productInfos.push_back(*product);
        }
    }
    return prices;
}

} // namespace

std::optional<ProductInfo> FindProductInfo(std::span<const ProductInfo> products, const std::string& id)
{
    const auto found = std::ranges::find(products, id, &ProductInfo::id);
    return found == products.end() ? std::nullopt : std::optional(*found);
}

void StoreModel::Initialize()
{
    if (m_Initialized)
        return;
    // The flag rises in the callback and not before the call, since setting it early would block
    // another try after a failure.
    const auto onReady = [this] {
        m_Initialized = true;
        FetchCurrency();
    };
    Billing::Get().Initialize(Bind(this, onReady), {});
}

void StoreModel::FetchCurrency()
{
    const auto onAnswer = [] {
        if (const std::optional<ProductInfo> product = Billing::Get().FindProduct(CURRENCY_BUNDLE))
            DynamicStore2::Instance().SetCurrencyCode(product->currencyCode);
    };
    Billing::Get().QueryProducts({CURRENCY_BUNDLE}, onAnswer, {});
}

const std::optional<std::string>& StoreModel::currencyCode()
{
    return DynamicStore2::Instance().currencyCode();
}

void StoreModel::Refresh()
{
    DynamicStore2::Instance().Initialize();
}

// Follows the order of slotIDs but leaves out slots without an offer, so results are matched by
// slotID and not by position: slots 1, 2 and 3 with nothing in 2 give two entries.
std::vector<StoreModel::SlotOffer> StoreModel::GetOffers(const std::string& storeID,
                                                         const std::vector<int32_t>& slotIDs)
{
    std::vector<SlotOffer> offers;
    for (const int32_t slot : slotIDs) {
        if (OfferPtr offer = DynamicStore2::Instance().GetMostPriorOfferBySlot(storeID, slot))
            offers.push_back({slot, std::move(offer)});
    }
    return offers;
}

void StoreModel::RegisterShowOffer(const DynamicOffer& offer)
{
    DynamicStore2::Instance().RegisterShowOffer(offer);
}

std::vector<std::string> StoreModel::ComputeProductIDsToRequest(const OfferList& offers, bool addDiscount)
{
    std::vector<std::string> ids;
    // A repeated id keeps its first place. Two offers sold as p1 and p2 that share the
    // discountedBundleId p9 give p1, p9, p2.
    const auto add = [&](const std::string& id) {
        if (std::ranges::count(ids, id) == 0)
            ids.push_back(id);
    };
    for (const OfferPtr& offer : offers) {
        if (!offer->isPurchase)
            continue;
        add(offer->bundleId);
        if (addDiscount && !offer->discountedBundleId.empty())
            add(offer->discountedBundleId);
    }
    return ids;
}

void StoreModel::RequestProductInfos(const OfferList& offers, PricesCallback onRequestSuccess, Action onRequestFail)
{
    // Both actions copy this pointer and so share one flag. Whichever runs first lowers it before
    // its callback, and a late answer or a second failure then does nothing.
    const auto isPending = std::make_shared<bool>(true);
    const Action succeed = [=] {
        if (std::exchange(*isPending, false))
            onRequestSuccess(LookUpPrices(offers));
    };
    const Action fail = [=] {
        if (std::exchange(*isPending, false))
            onRequestFail();
    };
    Billing::Get().QueryProducts(ComputeProductIDsToRequest(offers, true), succeed, fail);
    StartRoutine(WatchTimeout(isPending, fail));
}

// Takes isPending by value because a routine can outlive the call that started it. onTimeout also
// runs when an answer ended the loop, but has no effect then, as the action passed by
// RequestProductInfos checks the flag itself.
Routine StoreModel::WatchTimeout(std::shared_ptr<bool> isPending, Action onTimeout)
{
    const double deadline = Time::unscaledTime() + OnlineManager::GetTimeoutValue(TimeoutSetting::DEFAULT);
    while (*isPending && Time::unscaledTime() < deadline)
        co_await RealSeconds(1);
    onTimeout();
}

void StoreModel::BuyConsumable(OfferPtr offer, std::optional<ProductInfo> productInfo, Action onSuccess,
                               Checkout::Failed onFail)
{
    StartRoutine(
        BuyConsumableInternal(std::move(offer), std::move(productInfo), std::move(onSuccess), std::move(onFail)));
}

Routine StoreModel::BuyConsumableInternal(OfferPtr offer, std::optional<ProductInfo> productInfo, Action onSuccess,
                                          Checkout::Failed onFail)
{
    const ProductInfo product = productInfo.value_or(ProductInfo{.id = offer->bundleId});
    if (m_PurchasePending)
        Log::Info("Purchase pending... {} is waiting.", product.id);
    co_await Until([this] { return !m_PurchasePending; });

    Log::Info("Starting purchasing product : {}", product.id);
    // Nothing suspends between the wait and this line, so the first waiting purchase to resume
    // holds back the others. Callbacks and product are stored before the checkout starts because
    // its outcome handlers read them.
    m_PurchasePending = true;
    m_OnInAppSuccess = onSuccess;
    m_OnInAppFail = onFail;
    m_ActiveProductInfo = product;
    if (!offer->isPurchase)
        co_return ClaimFreeOffer();
    Checkout::Instance().Purchase(product, offer->periodicBonus ? ClaimType::XDayBoost : ClaimType::InApp,
                                  Bind(this, &StoreModel::OnBought), Bind(this, &StoreModel::OnBuyFailed));
}

void StoreModel::ClaimFreeOffer()
{
    DynamicStore2::Instance().RegisterConsume(m_ActiveProductInfo.id);
    Checkout::ClaimGift(m_ActiveProductInfo.id, ClaimType::InAppFree, Bind(this, &StoreModel::OnBought),
                        Bind(this, &StoreModel::OnBuyFailed));
}

// Lowers the flag first, so a purchase started from the callback doesn't find this one still
// pending. A purchase has to end here or in OnBuyFailed, or the waiting ones never start.
void StoreModel::OnBought()
{
    m_PurchasePending = false;
    m_OnInAppSuccess();
}

void StoreModel::OnBuyFailed(FailReason reason, const std::string& message, int32_t code)
{
    m_PurchasePending = false;
    m_OnInAppFail(reason, message, code);
}

void StoreModel::ReportFailure(FailReason reason, const std::string& message, int32_t code, Action onClosed)
{
    Checkout::Instance().ReportFailure(reason, message, code, m_ActiveProductInfo.id, std::move(onClosed));
}

} // namespace Velmora
