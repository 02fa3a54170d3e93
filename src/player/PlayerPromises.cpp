/*
 * Gets a declined offer through to the server even when an answer fails to come. DeclineOffer
 * keeps the refusal in the owed record and then sends it; SendDecline settles it once the server
 * has answered, and otherwise leaves it there. SendPromisedDeclines takes up what the record still
 * holds for the current account, and ResendDecline repeats each with growing pauses.
 */
#include "player/Player.h"

#include "engine/core/Routine.h"
#include "online/OnlineManager.h"
#include "player/OwedRecord.h"

#include <algorithm>

namespace Velmora {
namespace {

// ResendDecline clamps the doubled delay between these two, so a start from 0 waits 0, 2, 4, 8,
// 16, 32 and then 60 seconds, 64 being cut to 60.
constexpr float FIRST_RESEND_DELAY = 2; // seconds of real time, doubled at each failure
constexpr float LONGEST_RESEND_DELAY = 60;

} // namespace

void Player::DeclineOffer(ClaimType type, const std::string& offerId, Action onReported, Action onUnanswered)
{
    const PromisedDecline decline{OnlineManager::Instance().federatedID(), type, offerId};
    // Kept before it is sent, so that a request left unanswered still has a record to be sent
    // again from.
    OwedRecord::Get().KeepDecline(decline);
    SendDecline(decline, std::move(onReported), std::move(onUnanswered));
}

void Player::SendDecline(const PromisedDecline& decline, Action onReported, Action onUnanswered)
{
    // A refusal of the server's is an answer too: the server has heard the promise.
    const auto settle = [decline, onReported] {
        OwedRecord::Get().SettleDecline(decline.account, decline.offerId);
        onReported();
    };
    const ClaimOutcome answered = Bind(this, [settle](const std::string&, int32_t) { settle(); });
    const ClaimOutcome failed = Bind(this, [settle, onUnanswered](const std::string&, int32_t code) {
        // Only these two codes leave the promise in the record.
        if (code == CLAIM_NO_ANSWER || code == CLAIM_UNUSABLE_ANSWER)
            return onUnanswered();
        settle();
    });
    Log::Info("Declining product: {}", decline.offerId);
    Claim(decline.type, decline.offerId, PostClaimEnergyExtraData{.decline = true}, answered, failed, onUnanswered);
}

// The decline is taken by value because the routine goes on after the caller's loop variable is
// gone.
Routine Player::ResendDecline(PromisedDecline decline, float delay)
{
    co_await RealSeconds(delay);
    const std::string& account = OnlineManager::Instance().federatedID();
    // During the wait the account may have changed or the decline been settled; the chain of
    // retries then ends here.
    if (!save() || account != decline.account || !OwedRecord::Get().IsDeclined(account, decline.offerId))
        co_return;
    const auto again = [this, decline, delay] {
        StartRoutine(ResendDecline(decline, std::clamp(delay * 2, FIRST_RESEND_DELAY, LONGEST_RESEND_DELAY)));
    };
    SendDecline(decline, nullptr, Bind(this, again));
}

// Those of the account that were not answered before the game was closed.
void Player::SendPromisedDeclines()
{
    for (const PromisedDecline& decline : OwedRecord::Get().DeclinesOf(OnlineManager::Instance().federatedID())) {
        Log::Info("The refusal of {} is sent again", decline.offerId);
        StartRoutine(ResendDecline(decline, 0));
    }
}

} // namespace Velmora
