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
    int64_t revision = 0; // raised by every write, so that the newer of the two copies is known
    bool isLost = false;  // both copies were found damaged, so payments may have gone unrecorded

    RECORD(purchaseCount, unconsumed, revision, isLost)
};

// The ledger is kept twice, so that no payment is lost with one damaged file.
constexpr const char* LEDGER_FILES[] = {"Purchases.json", "Purchases.copy.json"};
constexpr size_t COPY_COUNT = std::size(LEDGER_FILES);

Path LedgerFile(size_t copy)
{
    return Folders::data() / LEDGER_FILES[copy];
}

// Stored if either copy took it.
Result<> WriteLedger(Ledger& ledger)
{
    ++ledger.revision;
    const std::string text = ToJson(ledger);
    Result<> outcome = Failure{"The record of payments was not written"};
    for (size_t copy = 0; copy < COPY_COUNT; ++copy) {
        if (Result<> written = Files::Write(LedgerFile(copy), text); written)
            outcome = written;
        else
            Log::Warning("{}", written.error());
    }
    return outcome;
}

// The newer of the copies that read; a damaged one is set aside and written again from the other.
Ledger ReadLedger()
{
    std::optional<Ledger> newest;
    bool isAnyDamaged = false;
    bool isAnyMissing = false;
    for (size_t copy = 0; copy < COPY_COUNT; ++copy) {
        const auto text = Files::Read(LedgerFile(copy));
        if (!text) {
            isAnyMissing = true;
            continue;
        }
        auto ledger = FromJson<Ledger>(*text);
        if (!ledger) {
            Files::SetAside(LedgerFile(copy));
            isAnyDamaged = true;
        } else if (!newest || ledger->revision > newest->revision) {
            newest = *std::move(ledger);
        }
    }
    if (!newest && !isAnyDamaged)
        return {};

    Ledger ledger = newest.value_or(Ledger{.isLost = true});
    if (isAnyDamaged || isAnyMissing) {
        if (ledger.isLost)
            Log::Warning("The record of payments is damaged past repair");
        if (const Result<> written = WriteLedger(ledger); !written)
            Log::Warning("{}", written.error());
    }
    return ledger;
}

Result<Transaction> RecordPayment(const std::string& productId, const std::string& payload)
{
    // With the date in it, an id is not given out again even if the file is lost.
    Ledger ledger = ReadLedger();
    const std::string id = fmt::format("sandbox-{}-{}", Time::UnixMilliseconds(), ++ledger.purchaseCount);
    ledger.unconsumed.push_back({id, productId, payload});
    if (const Result<> written = WriteLedger(ledger); !written)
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
    const bool isStored = static_cast<bool>(WriteLedger(ledger));
    Jobs::Later([=] { onDone(isStored); });
}

bool SandboxBilling::hasLostPayments() const
{
    return ReadLedger().isLost;
}

void SandboxBilling::ForgetLostPayments()
{
    Ledger ledger = ReadLedger();
    if (!std::exchange(ledger.isLost, false))
        return;
    if (const Result<> written = WriteLedger(ledger); !written)
        Log::Warning("{}", written.error());
}

} // namespace Velmora
