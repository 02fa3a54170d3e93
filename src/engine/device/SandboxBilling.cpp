/*
 * Plays the part of a store: prices come from a resource, payments go into a PurchaseRecord, and
 * the network state decides whether a request is answered. Initialize has to load the price list
 * first, or queries fail and no product is found. A purchase passes the network and product
 * checks, then the player's answer, and is written to the record before onPaid is queued. Results
 * are handed to Jobs::Later rather than called directly.
 */
#include "engine/device/SandboxBilling.h"

#include "engine/assets/AppResources.h"
#include "engine/core/Jobs.h"
#include "engine/device/Device.h"
#include "engine/device/Folders.h"
#include "engine/device/PurchaseRecord.h"

namespace Velmora {
namespace {

bool IsOnline()
{
    return Device::reachability() != Reachability::None;
}

} // namespace

// Opened and checked once a run, at the first question. A record that could not be opened is tried again at the next.
PurchaseRecord* SandboxBilling::Record() const
{
    const Path folder = Folders::data();
    // A record whose file was removed while it was open is made anew.
    if (m_Record && m_RecordFolder == folder && Files::Exists(folder / "Purchases.db"))
        return &*m_Record;
    // Lets go of the old record's files before they are opened again. If opening fails, m_Record
    // stays empty, so the next call tries once more.
    m_Record.reset();
    Result<PurchaseRecord> record = PurchaseRecord::Open(folder);
    if (!record) {
        Log::Warning("{}", record.error());
        return nullptr;
    }
    m_RecordFolder = folder;
    // The pointer leads into m_Record and dangles once a later call resets it, so each method here
    // asks for it anew instead of keeping it.
    return &m_Record.emplace(*std::move(record));
}

void SandboxBilling::Initialize(Action onSuccess, Action onFailure)
{
    if (const auto file = AppResources::Text("SandboxPrices")) {
        if (auto list = FromJson<PriceList>(file->text, JsonRules::Strict))
            m_PriceList = *std::move(list);
        else
            Log::Error("The sandbox's price list is not valid: {}", list.error());
    }
    // A missing resource fails without a log line, an invalid one with it. A list from an earlier
    // call stays in use if this one could not be read.
    Jobs::Later(m_PriceList ? onSuccess : onFailure);
}

void SandboxBilling::QueryProducts(const std::vector<std::string>&, Action onSuccess, Action onFailure)
{
    // The ids are not looked at: an unknown one shows up later, when FindProduct gives nothing.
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
    // Holds its own copy of onFailed, because the confirmation below may use it after Purchase has
    // returned.
    const auto fail = [onFailed](BillingError error, const std::string& message) {
        Jobs::Later([=] { onFailed(error, message); });
    };
    if (!IsOnline())
        return fail(BillingError::Connection, "There is no network.");
    // Without an installed askToConfirm nobody could agree to the payment, so it is refused like
    // an unknown product.
    if (!FindProduct(product.id) || !askToConfirm)
        return fail(BillingError::Rejected, "That product is not for sale.");

    // The capture copies the product, payload and callbacks, but it holds this object only by
    // pointer: the object must still exist when the player answers.
    askToConfirm(product, [=](bool isConfirmed) {
        if (!isConfirmed)
            return fail(BillingError::Cancelled, "The player cancelled.");
        PurchaseRecord* record = Record();
        if (!record)
            return fail(BillingError::Unknown, "The payment could not be recorded.");
        // Stored before onPaid is queued, so if the application ends in between, the payment is
        // still listed by UnconsumedTransactions.
        const Result<Transaction> payment = record->Add(product.id, payload);
        if (!payment)
            return fail(BillingError::Unknown, payment.error());
        Jobs::Later([onPaid, transaction = *payment] { onPaid(transaction); });
    });
}

std::vector<Transaction> SandboxBilling::UnconsumedTransactions() const
{
    const PurchaseRecord* record = Record();
    return record ? record->Unconsumed() : std::vector<Transaction>{};
}

std::vector<Transaction> SandboxBilling::ConsumedTransactions() const
{
    const PurchaseRecord* record = Record();
    return record ? record->Consumed() : std::vector<Transaction>{};
}

void SandboxBilling::Consume(const std::string& transactionId, Callback<bool> onDone)
{
    PurchaseRecord* record = Record();
    // False both when the record cannot be opened and when the write fails.
    const bool isStored = record && static_cast<bool>(record->Consume(transactionId));
    Jobs::Later([=] { onDone(isStored); });
}

bool SandboxBilling::hasLostPayments() const
{
    const PurchaseRecord* record = Record();
    return record && record->isLost();
}

void SandboxBilling::ForgetLostPayments()
{
    PurchaseRecord* record = Record();
    if (!record)
        return;
    if (const Result<> written = record->ForgetLoss(); !written)
        Log::Warning("{}", written.error());
}

} // namespace Velmora
