#pragma once

#include "engine/device/Billing.h"
#include "engine/device/PurchaseRecord.h"

#include <map>

namespace Velmora {

// Billing that charges nothing. Its prices are the resource "SandboxPrices", and its transactions a PurchaseRecord in
// the data folder, opened once. Like a real one, it needs the network for prices and payments.
class SandboxBilling : public Billing {
public:
    // The application installs this: it shows the sheet that asks, and answers whether the player agreed.
    static inline Callback<const ProductInfo&, Callback<bool>> askToConfirm;

    void Initialize(Action onSuccess, Action onFailure) override;
    void QueryProducts(const std::vector<std::string>& ids, Action onSuccess, Action onFailure) override;
    std::optional<ProductInfo> FindProduct(const std::string& id) const override;
    void Purchase(const ProductInfo& product, const std::string& payload, Paid onPaid, Failed onFailed) override;
    std::vector<Transaction> UnconsumedTransactions() const override;
    std::vector<Transaction> ConsumedTransactions() const override;
    void Consume(const std::string& transactionId, Callback<bool> onDone) override;
    bool hasLostPayments() const override;
    void ForgetLostPayments() override;

private:
    struct PriceList {
        std::string currencyCode;
        std::map<std::string, float> prices; // by product id

        RECORD(currencyCode, prices)
    };

    PurchaseRecord* Record() const;

    std::optional<PriceList> m_PriceList;
    mutable std::optional<PurchaseRecord> m_Record;
    mutable Path m_RecordFolder; // a test's data folder changes under it
};

} // namespace Velmora
