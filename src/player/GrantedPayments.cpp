/*
 * Keeps the granted payments as one JSON list on the device. Each operation reads the whole list
 * from the file, and Note and MoveTo write it back whole, only when something in it has changed.
 * Nothing is held in memory between calls.
 */
#include "player/GrantedPayments.h"

#include "player/SaveUtils.h"

#include "engine/core/Log.h"
#include "engine/device/Files.h"
#include "engine/device/Folders.h"

#include <algorithm>

namespace Velmora::GrantedPayments {
namespace {

constexpr const char* FILE_NAME = "GrantedPayments.json";

Path FileOf()
{
    return Folders::data() / FILE_NAME;
}

// One that is there but cannot be read is set aside: written over, it would lose every payment in it.
std::vector<GrantedPayment> Load()
{
    return SaveUtils::ReadRecordFile<std::vector<GrantedPayment>>(FileOf()).value_or(std::vector<GrantedPayment>());
}

void Store(const std::vector<GrantedPayment>& payments)
{
    // A failed write is logged and not reported to the caller.
    if (const Result<> written = Files::Write(FileOf(), ToJson(payments)); !written)
        Log::Warning("The record of the payments that the server granted was not written: {}", written.error());
}

} // namespace

void Note(const GrantedPayment& payment)
{
    std::vector<GrantedPayment> payments = Load();
    // A payment is known by account and transaction together, so noting it twice leaves one entry,
    // with the product first noted.
    const auto isIt = [&](const GrantedPayment& held) {
        return held.account == payment.account && held.transactionId == payment.transactionId;
    };
    if (std::ranges::any_of(payments, isIt))
        return;
    payments.push_back(payment);
    Store(payments);
}

std::vector<GrantedPayment> MissingFrom(const std::string& account, const std::vector<std::string>& granted)
{
    std::vector<GrantedPayment> missing = Load();
    // What is left belongs to the account and is absent from the save's list: of T1 and T2 held, a
    // save that lists T1 leaves T2.
    std::erase_if(missing, [&](const GrantedPayment& payment) {
        return payment.account != account || std::ranges::find(granted, payment.transactionId) != granted.end();
    });
    return missing;
}

void MoveTo(const std::string& fromAccount, const std::string& toAccount)
{
    std::vector<GrantedPayment> payments = Load();
    bool hasMoved = false;
    for (GrantedPayment& payment : payments) {
        if (payment.account == fromAccount) {
            payment.account = toAccount;
            hasMoved = true;
        }
    }
    if (hasMoved)
        Store(payments);
}

} // namespace Velmora::GrantedPayments
