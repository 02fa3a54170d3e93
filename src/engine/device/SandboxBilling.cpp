#include "engine/device/SandboxBilling.h"

#include "engine/assets/AppResources.h"
#include "engine/core/Jobs.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/device/Files.h"
#include "engine/device/Folders.h"

namespace Velmora {
namespace {

struct Ledger {
    int64_t purchaseCount = 0;
    std::vector<Transaction> unconsumed;

    RECORD(purchaseCount, unconsumed)
};

Path LedgerFile()
{
    return Folders::data() / "Purchases.json";
}

Ledger ReadLedger()
{
    if (const auto text = Files::Read(LedgerFile())) {
        if (auto ledger = FromJson<Ledger>(*text))
            return *std::move(ledger);
        Files::SetAside(LedgerFile());
    }
    return {};
}

Result<Transaction> RecordPayment(const std::string& productId, const std::string& payload)
{
    // With the date in it, an id is not given out again even if the file is lost.
    Ledger ledger = ReadLedger();
    const std::string id = fmt::format("sandbox-{}-{}", Time::UnixMilliseconds(), ++ledger.purchaseCount);
    ledger.unconsumed.push_back({id, productId, payload});
    if (const Result<> written = Files::Write(LedgerFile(), ToJson(ledger)); !written)
        return Failure{written.error()};
    return ledger.unconsumed.back();
}

bool IsOnline()
{
    return Device::reachability() != Reachability::None;
}

} // namespace

void SandboxBilling::Initialize(Action onSuccess, Action onFailure)
{
    if (const auto file = AppResources::Text("SandboxPrices")) {
        if (auto list = FromJson<PriceList>(file->text, JsonRules::Strict))
            m_PriceList = *std::move(list);
        else
            Log::Error("The sandbox's price list is not valid: {}", list.error());
    }
    Jobs::Later(m_PriceList ? onSuccess : onFailure);
}

void SandboxBilling::QueryProducts(const std::vector<std::string>&, Action onSuccess, Action onFailure)
{
    Jobs::Later(m_PriceList && IsOnline() ? onSuccess : onFailure);
}

std::optional<ProductInfo> SandboxBilling::FindProduct(const std::string& id) const
{
    if (!m_PriceList || !m_PriceList->prices.contains(id))
        return std::nullopt;
    return ProductInfo{id, m_PriceList->prices.at(id), m_PriceList->currencyCode};
}

void SandboxBilling::Purchase(const ProductInfo& product, const std::string& payload, Paid onPaid, Failed onFailed)
{
    const auto fail = [onFailed](BillingError error, const std::string& message) {
        Jobs::Later([=] { onFailed(error, message); });
    };
    if (!IsOnline())
        return fail(BillingError::Connection, "There is no network.");
    if (!FindProduct(product.id) || !askToConfirm)
        return fail(BillingError::Rejected, "That product is not for sale.");

    askToConfirm(product, [=](bool isConfirmed) {
        if (!isConfirmed)
            return fail(BillingError::Cancelled, "The player cancelled.");
        const Result<Transaction> payment = RecordPayment(product.id, payload);
        if (!payment)
            return fail(BillingError::Unknown, payment.error());
        Jobs::Later([onPaid, transaction = *payment] { onPaid(transaction); });
    });
}

std::vector<Transaction> SandboxBilling::UnconsumedTransactions() const
{
    return ReadLedger().unconsumed;
}

void SandboxBilling::Consume(const std::string& transactionId, Callback<bool> onDone)
{
    Ledger ledger = ReadLedger();
    std::erase_if(ledger.unconsumed, [&](const Transaction& held) { return held.id == transactionId; });
    const bool isStored = static_cast<bool>(Files::Write(LedgerFile(), ToJson(ledger)));
    Jobs::Later([=] { onDone(isStored); });
}

} // namespace Velmora
