#pragma once

#include "engine/device/Billing.h"
#include "framework/Singleton.h"
#include "player/records/ClaimType.h"

namespace Velmora {

// The one way from a payment to its goods: billing keeps the transaction, the server grants it once, and only then is
// it consumed. Whatever goes wrong in between, nothing that was paid for is lost or granted twice.
class Checkout : public Singleton<Checkout> {
public:
    enum class FailReason { NoReason, Cancelled, Rejected, ConsumeFail, Connection, ClaimError };

    // Takes the reason, a message for the log, and a code.
    using Failed = Callback<FailReason, const std::string&, int32_t>;

    // The code of a free claim that brought nothing, since the player has had that gift already.
    static constexpr int32_t ALREADY_CLAIMED = -3;

    // A product that is paid for but was never granted is claimed, and not charged again.
    void Purchase(const ProductInfo& product, ClaimType claimType, Action onSuccess, Failed onFail);
    // For an offer that costs nothing. It fails with ClaimError.
    static void ClaimGift(const std::string& productId, ClaimType claimType, Action onSuccess, Failed onFail);

    // Tells the player, in a pop-up that replaces the open one; onClosed runs once they have closed it.
    // For Connection it also offers Retry, whose outcome comes through the purchase's callbacks once more.
    void ReportFailure(FailReason reason, const std::string& message, int32_t code, const std::string& productId,
                       Action onClosed = {});

    // The pop-up that follows a purchase.
    static void ShowThanks(Action onClick = {}, Action onClosed = {});

    // Claims, without a word, what an earlier run left unconsumed.
    void ClaimUnconsumed();

private:
    struct Outcome {
        Action onSuccess;
        Failed onFail;
    };

    void Claim(const Outcome& outcome, const Transaction& transaction);
    void Consume(const Outcome& outcome, const Transaction& transaction);

    Action m_Retry;
};

} // namespace Velmora
