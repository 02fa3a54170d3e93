/*
 * Carries a purchase through charging, claiming and consuming, in that order. Purchase skips the
 * charge when billing still holds a transaction for the product, and ClaimUnconsumed puts
 * leftovers through the same Claim and Consume. The Outcome travels along with the transaction, so
 * the caller's callbacks are reached from whichever step ends the flow. ClaimGift has no
 * transaction and goes to the player's claim directly. ReportFailure explains a failure and can
 * run the purchase kept in m_Retry again.
 */
#include "store/Checkout.h"

#include "engine/assets/AppResources.h"
#include "flow/PopupView.h"
#include "framework/localization/LocaleCommons.h"
#include "player/Player.h"
#include "player/Stats.h"
#include "store/DynamicStore2.h"

namespace Velmora {
namespace {

using FailReason = Checkout::FailReason;

FailReason ReasonOf(BillingError error)
{
    switch (error) {
    case BillingError::Cancelled: return FailReason::Cancelled;
    case BillingError::Rejected: return FailReason::Rejected;
    case BillingError::Connection: return FailReason::Connection;
    case BillingError::Unknown: break;
    }
    return FailReason::NoReason;
}

// Takes the first match if the product has several open transactions, and returns a copy, as the
// list is local.
std::optional<Transaction> FindUnconsumed(const std::string& productId)
{
    const std::vector<Transaction> unconsumed = Billing::Get().UnconsumedTransactions();
    const auto found = std::ranges::find(unconsumed, productId, &Transaction::productId);
    return found == unconsumed.end() ? std::nullopt : std::optional(*found);
}

// The title says which of the failures it is; the text says what became of the money.
struct Explanation {
    const char* title;
    const char* text;
};

// The order of the checks matters. A failed consume leaves the transaction open, so isPaid is true
// there as well, but the goods have already been granted and the text about a kept payment would
// be wrong. For the other failures an open transaction outweighs the reason.
Explanation ExplanationOf(FailReason reason, int32_t code, bool isPaid)
{
    if (code == Checkout::ALREADY_CLAIMED)
        return {"Popup.Purchase.AlreadyClaimedTitle", "Popup.Purchase.AlreadyClaimed"};
    if (reason == FailReason::ConsumeFail)
        return {"Popup.Purchase.ConsumeFailTitle", "Popup.Purchase.ConsumeFail"};
    if (isPaid)
        return {"Popup.Purchase.KeptTitle", "Popup.Purchase.Kept"};
    switch (reason) {
    case FailReason::Cancelled: return {"Popup.Purchase.CancelledTitle", "Popup.Purchase.Cancelled"};
    case FailReason::Rejected: return {"Popup.Purchase.RejectedTitle", "Popup.Purchase.Rejected"};
    case FailReason::Connection: return {"Popup.Purchase.ConnectionTitle", "Popup.Err.Store"};
    default: return {"Popup.Purchase.FailedTitle", "Popup.Purchase.Failed"};
    }
}

} // namespace

void Checkout::Purchase(const ProductInfo& product, ClaimType claimType, Action onSuccess, Failed onFail)
{
    // Set before either path is taken. After a failed claim the retry comes through here again,
    // finds the open transaction and claims it without a new charge.
    m_Retry = Bind(this, &Checkout::Purchase, product, claimType, onSuccess, onFail);
    const Outcome outcome{onSuccess, onFail};
    if (const std::optional<Transaction> paid = FindUnconsumed(product.id))
        return Claim(outcome, *paid);

    // The claim type goes along as the payload, and Claim reads it back from the transaction. That
    // way a purchase left over from an earlier run still knows how it must be claimed.
    Billing::Get().Purchase(
        product, ToString(claimType), Bind(this, &Checkout::Claim, outcome),
        [onFail](BillingError error, const std::string& message) { onFail(ReasonOf(error), message, 0); });
}

// The server answers a repeated claim with success, so that one whose answer was lost can be sent again.
// Only the count in the save tells whether anything has come of it.
void Checkout::ClaimGift(const std::string& productId, ClaimType claimType, Action onSuccess, Failed onFail)
{
    // The count is taken now, before the claim is sent, and compared when the answer comes. A
    // count of 2 that is still 2 means that nothing was granted; 2 that became 3 is a success.
    // With 0 before, the answer is taken as success without comparing.
    const auto onAnswer = [=, countBefore = Player::Instance().GetPackConsumeCount(productId)] {
        if (countBefore > 0 && Player::Instance().GetPackConsumeCount(productId) == countBefore)
            return onFail(FailReason::ClaimError, "It has been claimed already.", ALREADY_CLAIMED);
        onSuccess();
    };
    const Player::ClaimError onError = [onFail](const std::string&, const std::string& error, int32_t code, bool) {
        onFail(FailReason::ClaimError, error, code);
    };
    Player::Instance().Claim(claimType, productId, Player::ClaimSuccess(onAnswer), onError);
}

void Checkout::ClaimUnconsumed()
{
    for (const Transaction& transaction : Billing::Get().UnconsumedTransactions()) {
        // Copies the product id, since the answer may come after the loop has moved on.
        const auto warn = [id = transaction.productId](FailReason, const std::string& message, int32_t) {
            Log::Warning("The purchase of {} is kept for the next start: {}", id, message);
        };
        Claim({.onFail = warn}, transaction);
    }
}

void Checkout::Claim(const Outcome& outcome, const Transaction& transaction)
{
    const Player::ClaimError onError = [outcome](const std::string&, const std::string& error, int32_t code, bool) {
        // Without a usable answer nobody knows whether the claim went through, so it counts as
        // Connection, for which ReportFailure offers Retry. An error that the server did state
        // becomes Rejected.
        const bool isUnanswered = code == Player::CLAIM_NO_ANSWER || code == Player::CLAIM_UNUSABLE_ANSWER;
        outcome.onFail(isUnanswered ? FailReason::Connection : FailReason::Rejected, error, code);
    };
    // With a handler of its own, a time-out cannot go to whoever else listens for them.
    const Action onTimeout = [onError] { onError({}, "The claim timed out.", Player::CLAIM_NO_ANSWER, false); };
    // A payload that names no known claim type falls back to InApp. Consume is bound as the
    // success handler, so the transaction stays open until the claim has succeeded.
    Player::Instance().Claim(ParseEnum<ClaimType>(transaction.payload).value_or(ClaimType::InApp),
                             transaction.productId, PostClaimEnergyExtraData{.transactionId = transaction.id},
                             Bind(this, &Checkout::Consume, outcome, transaction), onError, onTimeout);
}

void Checkout::Consume(const Outcome& outcome, const Transaction& transaction)
{
    Billing::Get().Consume(transaction.id, [outcome, transaction](bool isConsumed) {
        // The goods are granted by now, yet the transaction remains open, and a later Purchase or
        // ClaimUnconsumed will claim it again.
        if (!isConsumed)
            return outcome.onFail(FailReason::ConsumeFail, "The transaction could not be consumed.", 0);
        // Recomputes the offers before onSuccess runs, so a caller that refreshes its view there
        // gets the new ones.
        DynamicStore2::Instance().RegisterConsume(transaction.productId);
        Stats::setIapCount(Stats::iapCount() + 1);
        Player::Instance().PostCloudSettings();
        outcome.onSuccess();
    });
}

void Checkout::ReportFailure(FailReason reason, const std::string& message, int32_t code, const std::string& productId,
                             Action onClosed)
{
    Log::Warning("{} was not handed over (code {}): {}", productId, code, message);

    PopupView::Buttons buttons{{.text = LocaleCommons::CLOSE, .lateCallback = std::move(onClosed)}};
    // ClaimGift fails only with ClaimError, so its failures never offer a retry that would start
    // an older purchase from m_Retry.
    if (reason == FailReason::Connection)
        buttons.push_back({.text = LocaleCommons::RETRY, .callback = m_Retry, .waitForResponse = true});
    // Asks billing at this moment, so the text reflects whether a payment is still open.
    const Explanation explanation = ExplanationOf(reason, code, FindUnconsumed(productId).has_value());
    PopupView::GetView()->CreatePopup(Localize(explanation.title), Localize(explanation.text), PopupIcons::Boutique, {},
                                      PopupStyle{.centered = true}, buttons);
}

void Checkout::ShowThanks(Action onClick, Action onClosed)
{
    PopupView::GetView()->CreatePopup(
        Localize("Popup.Thanks.Title"), "", PopupIcons::Community, {.image = AppResources::Sprite("store/thanks")},
        {{.text = Localize("Popup.Thanks.Btn"), .callback = std::move(onClick), .lateCallback = std::move(onClosed)}});
}

} // namespace Velmora
