/*
 * Sends claims to the server and sorts each answer into granted, refused or unusable. The first
 * Claim does the work: it completes the id and the extra data, posts them, notes a granted
 * payment, applies the answered save and then calls back. The other two overloads only adapt their
 * arguments and handlers to it. IsEpisodeClaimed sends nothing and reads the held save.
 */
#include "player/Player.h"

#include "online/OnlineManager.h"
#include "player/OwedRecord.h"
#include "player/Stats.h"

#include <algorithm>

namespace Velmora {
namespace {

bool IsPaid(ClaimType type)
{
    return type == ClaimType::InApp || type == ClaimType::OneTimeOffer || type == ClaimType::XDayBoost;
}

} // namespace

void Player::Claim(ClaimType type, std::string id, std::optional<PostClaimEnergyExtraData> extraData,
                   ClaimSuccess onSuccess, ClaimError onError, Action onTimeout)
{
    // The slot becomes part of the id: in slot 2, "abc" is sent as "2_abc_sp". The callbacks
    // receive this longer id too.
    if (type == ClaimType::EndEpisode)
        id = fmt::format("{}_{}_sp", m_SlotNumber, id);
    if (extraData)
        extraData->deviceId = Stats::udid();

    const Ticket ticket = m_Account.TicketForRequest();
    const auto onAnswer = [=, this](const std::string&, const std::string&, const std::string& answer) {
        const auto result = FromJson<ClaimCallResult>(answer);
        if (!result)
            return onError(id, "Response null from ClaimEnergy", CLAIM_UNUSABLE_ANSWER, false);
        const bool promo = result->promoEnergyValue != 0 || result->promoHardCurrencyValue != 0;
        // A success without a save cannot be applied, so it is reported as unusable and not as a
        // refusal.
        if (result->success && result->save.isEmpty())
            return onError(id, "Claim call returned an empty save", CLAIM_UNUSABLE_ANSWER, promo);
        // An error text makes the answer a refusal even when success is set. Here the caller gets
        // the server's own code.
        if (!result->success || !result->error.empty())
            return onError(id, result->error, result->error_code, promo);

        // Kept before the caller consumes the payment, so that a server that forgets it can be reminded.
        if (extraData && IsPaid(type) && !extraData->decline && !extraData->transactionId.empty())
            OwedRecord::Get().NoteGranted({.account = OnlineManager::Instance().federatedID(),
                                           .transactionId = extraData->transactionId,
                                           .productId = id,
                                           .claimType = ToString(type)});
        // Applied before onSuccess, so that the caller already finds the new energy and gems in
        // the save.
        ApplyAnswer(result->save, ticket);
        onSuccess(result->transactionId.empty() ? id : result->transactionId, result->promoEnergyValue,
                  result->promoHardCurrencyValue, result->error_code);
    };
    // CLAIM_NO_ANSWER lets the caller tell this case from a refusal, which carries the server's
    // code.
    const auto onNoAnswer = [=](const std::string&, const std::string&, const std::string& message) {
        onError(id, message, CLAIM_NO_ANSWER, false);
    };
    OnlineManager::Instance().PostClaimEnergyToServer(id, extraData ? ToJson(*extraData) : "", ToString(type),
                                                      Bind(this, onAnswer), onNoAnswer, onTimeout);
}

void Player::Claim(ClaimType type, std::string id, std::optional<PostClaimEnergyExtraData> extraData,
                   ClaimOutcome onSuccess, ClaimOutcome onError, Action onTimeout)
{
    // The promotion amounts are dropped here; the caller can still read the resulting totals from
    // the save.
    const ClaimSuccess onGranted = [=](const std::string& granted, int32_t, int32_t, int32_t code) {
        onSuccess(granted, code);
    };
    const ClaimError onRefused = [=](const std::string&, const std::string& error, int32_t code, bool) {
        onError(error, code);
    };
    Claim(type, std::move(id), std::move(extraData), onGranted, onRefused, onTimeout);
}

void Player::Claim(ClaimType type, std::string id, ClaimSuccess onSuccess, ClaimError onError)
{
    // Without extra data no payment is noted, and without onTimeout a time-out ends in onError.
    Claim(type, std::move(id), std::nullopt, onSuccess, onError, nullptr);
}

bool Player::IsEpisodeClaimed(const std::string& episodeId)
{
    // Without a save the number is 0, which has to fail the check below, since the last line reads
    // through save(). A number that fails is logged and reported as claimed.
    const uint32_t slotNumber = save() ? save()->currentSlotSave : 0;
    if (!IsSaveSlotNumber(slotNumber)) {
        Log::Error("Save Slot {} is not valid.", slotNumber);
        return true;
    }
    return std::ranges::count(*save()->RewardsOfSlot(slotNumber), episodeId) > 0;
}

} // namespace Velmora
