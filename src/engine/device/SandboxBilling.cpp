#include "engine/device/SandboxBilling.h"

#include "engine/assets/AppResources.h"
#include "engine/core/Jobs.h"
#include "engine/device/Device.h"
#include "engine/device/Folders.h"
#include "engine/device/PurchaseRecord.h"

namespace Velmora {
namespace {

// Opened for each question, so that a file damaged while the game runs is found and repaired at the next one.
std::optional<PurchaseRecord> OpenRecord()
{
    Result<PurchaseRecord> record = PurchaseRecord::Open(Folders::data());
    if (!record) {
        Log::Warning("{}", record.error());
        return std::nullopt;
    }
    return *std::move(record);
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
        std::optional<PurchaseRecord> record = OpenRecord();
        if (!record)
            return fail(BillingError::Unknown, "The payment could not be recorded.");
        const Result<Transaction> payment = record->Add(product.id, payload);
        if (!payment)
            return fail(BillingError::Unknown, payment.error());
        Jobs::Later([onPaid, transaction = *payment] { onPaid(transaction); });
    });
}

std::vector<Transaction> SandboxBilling::UnconsumedTransactions() const
{
    const std::optional<PurchaseRecord> record = OpenRecord();
    return record ? record->Unconsumed() : std::vector<Transaction>{};
}

void SandboxBilling::Consume(const std::string& transactionId, Callback<bool> onDone)
{
    std::optional<PurchaseRecord> record = OpenRecord();
    const bool isStored = record && static_cast<bool>(record->Consume(transactionId));
    Jobs::Later([=] { onDone(isStored); });
}

bool SandboxBilling::hasLostPayments() const
{
    const std::optional<PurchaseRecord> record = OpenRecord();
    return record && record->isLost();
}

void SandboxBilling::ForgetLostPayments()
{
    std::optional<PurchaseRecord> record = OpenRecord();
    if (!record)
        return;
    if (const Result<> written = record->ForgetLoss(); !written)
        Log::Warning("{}", written.error());
}

} // namespace Velmora
