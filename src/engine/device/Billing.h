#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Record.h"

#include <optional>
#include <vector>

namespace Velmora {

struct ProductInfo {
    std::string id;
    float price = 0;          // in whole units of the currency: 1.99
    std::string currencyCode; // ISO 4217
};

// A payment that was made.
struct Transaction {
    std::string id;
    std::string productId;
    std::string payload; // the game's own note, kept with it

    RECORD(id, productId, payload)
};

enum class BillingError { Unknown, Cancelled, Rejected, Connection };

// The platform that knows prices and takes payments. Answers come in a later frame.
class Billing {
public:
    using Paid = Callback<const Transaction&>;
    using Failed = Callback<BillingError, const std::string&>;

    // The sandbox, unless another platform was set.
    static Billing& Get();
    static void Set(std::shared_ptr<Billing> billing);

    virtual ~Billing() = default;

    // Until this has succeeded, every query fails.
    virtual void Initialize(Action onSuccess, Action onFailure) = 0;

    // Afterwards FindProduct knows those of the ids that are for sale.
    virtual void QueryProducts(const std::vector<std::string>& ids, Action onSuccess, Action onFailure) = 0;
    virtual std::optional<ProductInfo> FindProduct(const std::string& id) const = 0;

    // The transaction is kept until it is consumed, also when the application is killed.
    virtual void Purchase(const ProductInfo& product, const std::string& payload, Paid onPaid, Failed onFailed) = 0;
    virtual std::vector<Transaction> UnconsumedTransactions() const = 0;
    virtual void Consume(const std::string& transactionId, Callback<bool> onDone) = 0;
    // Those consumed that the platform still lists, where it keeps them: a witness of what the server granted.
    virtual std::vector<Transaction> ConsumedTransactions() const { return {}; }

    // Whether the record of payments was found damaged past repair, so that a payment may never be handed over. It
    // holds, also over a restart, until it is forgotten.
    virtual bool hasLostPayments() const { return false; }
    virtual void ForgetLostPayments() {}
};

} // namespace Velmora
