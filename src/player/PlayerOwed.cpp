#include "player/Player.h"

#include "engine/core/Routine.h"
#include "engine/device/Billing.h"
#include "online/OnlineManager.h"
#include "player/OwedRecord.h"
#include "player/SaveUtils.h"
#include "player/records/EpisodeInfo.h"

#include <algorithm>

namespace Velmora {
namespace {

// One backoff for all that is owed: after a round in which something went unanswered, the next waits this long, doubled
// at each such round. Seconds of real time.
constexpr float FIRST_RESEND_DELAY = 2;
constexpr float LONGEST_RESEND_DELAY = 60;

std::string KeyOf(std::string_view kind, std::string_view id)
{
    return fmt::format("{}:{}", kind, id);
}

bool IsUnanswered(int32_t code)
{
    return code == Player::CLAIM_NO_ANSWER || code == Player::CLAIM_UNUSABLE_ANSWER;
}

} // namespace

void Player::DeclineOffer(ClaimType type, const std::string& offerId, Action onReported, Action onUnanswered)
{
    const PromisedDecline decline{OnlineManager::Instance().federatedID(), type, offerId};
    OwedRecord::Get().KeepDecline(decline);
    SendDecline(decline, std::move(onReported), std::move(onUnanswered));
    SendOwed();
}

// Only once the load has applied the server's slots, which settle what they overtook: until then a move could be sent
// over a newer slot. The load sends what is owed as it ends.
void Player::SendOwed()
{
    if (!m_IsLoaded)
        return;
    SendOwedOnce();
    if (!m_OwedSender.isRunning())
        m_OwedSender = StartRoutine(SendOwedRoutine());
}

// The one routine that sends what is owed. A thing is settled only by an answer of the server's, granted or refused,
// or by a later revision of its slot that the server confirmed; until then it is sent again after each backoff.
Routine Player::SendOwedRoutine()
{
    float delay = FIRST_RESEND_DELAY;
    for (;;) {
        co_await Until([this] { return m_OwedOnTheirWay.empty(); });
        if (!m_IsLoaded)
            co_return;
        if (std::exchange(m_HasOwedUnanswered, false)) {
            co_await RealSeconds(delay);
            delay = std::min(delay * 2, LONGEST_RESEND_DELAY);
        } else {
            delay = FIRST_RESEND_DELAY;
        }
        // An answer that did not settle its thing (a move overtaken by another of its slot on the way) sends it again
        // at once.
        SendOwedOnce();
        if (m_OwedOnTheirWay.empty())
            co_return;
    }
}

void Player::SendOwedOnce()
{
    if (!m_IsLoaded)
        return;
    const std::string account = OnlineManager::Instance().federatedID();
    const OwedRecord& record = OwedRecord::Get();
    for (const PromisedDecline& decline : record.DeclinesOf(account))
        SendDecline(decline, nullptr, nullptr);
    for (uint32_t number = 1; number <= SAVE_SLOT_COUNT; ++number) {
        if (const auto move = record.MoveOf(account, number))
            SendMove(*move);
    }
    for (const ReturnedSlot& slot : record.ReturnsOf(account))
        SendReturn(slot);
    for (const GrantedPayment& payment : std::vector(m_PaymentsToReclaim))
        SendReclaim(payment);
}

bool Player::SetOnItsWay(const std::string& key)
{
    return m_OwedOnTheirWay.insert(key).second;
}

void Player::OnOwedAnswered(const std::string& key)
{
    m_OwedOnTheirWay.erase(key);
}

void Player::OnOwedUnanswered(const std::string& key)
{
    m_OwedOnTheirWay.erase(key);
    m_HasOwedUnanswered = true;
}

void Player::SendDecline(const PromisedDecline& decline, Action onReported, Action onUnanswered)
{
    const std::string key = KeyOf("decline", decline.offerId);
    if (!SetOnItsWay(key))
        return;
    // A refusal of the server's is an answer too: the server has heard the promise.
    const auto settle = [this, decline, key, onReported] {
        OwedRecord::Get().SettleDecline(decline.account, decline.offerId);
        OnOwedAnswered(key);
        onReported();
    };
    const auto unanswered = [this, key, onUnanswered] {
        OnOwedUnanswered(key);
        onUnanswered();
    };
    const ClaimOutcome answered = Bind(this, [settle](const std::string&, int32_t) { settle(); });
    const ClaimOutcome failed = Bind(this, [settle, unanswered](const std::string&, int32_t code) {
        if (IsUnanswered(code))
            return unanswered();
        settle();
    });
    Log::Info("Declining product: {}", decline.offerId);
    Claim(decline.type, decline.offerId, PostClaimEnergyExtraData{.decline = true}, answered, failed,
          Bind(this, unanswered));
}

// Not a snapshot: the slot in play may have gone on since. But while nothing was played in the slot since the move was
// made, the move's post is its latest snapshot, and its answer the slot in play.
void Player::SendMove(const PromisedMove& move)
{
    const std::string key = KeyOf("move", std::to_string(move.slotNumber));
    if (!SetOnItsWay(key))
        return;
    const uint64_t serial = ++m_LatestSlotChange;
    const uint64_t since = m_MoveSince.try_emplace(move.slotNumber, serial).first->second;
    uint64_t& lastPost = m_LastMovePost[move.slotNumber];
    if (move.slotNumber == m_SlotNumber && (m_LatestSnapshot < since || m_LatestSnapshot == lastPost))
        m_LatestSnapshot = serial;
    lastPost = serial;
    const auto onRefused = [this, move, key] {
        // The server heard the move and will not take it (its catalogue no longer holds that episode): sending it
        // again cannot change that, and the slot stays where the server has it, which the start-up check of the
        // catalogue then mends.
        Log::Warning("The server will not take the move of slot {}, which is not sent again", move.slotNumber);
        m_MoveSince.erase(move.slotNumber);
        OwedRecord::Get().SettleMove(move.account, move.slotNumber);
        OnOwedAnswered(key);
    };
    const auto onFailed = [this, move, key] {
        Log::Warning("The move to {} did not reach the server, and is sent again",
                     EpisodeInfo::FormatId(move.slot.seasonNumber, move.slot.episodeNumber));
        OnOwedUnanswered(key);
    };
    const auto isOwed = [move] {
        const auto held = OwedRecord::Get().MoveOf(move.account, move.slotNumber);
        return held && held->slot.Equals(move.slot);
    };
    const ProgressionPost post{serial,
                               move.slotNumber,
                               m_Account.TicketForRequest(),
                               Bind(this, [this, key](bool) { OnOwedAnswered(key); }),
                               Bind(this, onFailed),
                               Bind(this, onRefused),
                               isOwed};
    SendProgression(post, move.slot, false, "", TimeoutSetting::DEFAULT);
}

// Like any write of the slot, it goes at the revision of the file, and its answer is what the file then keeps; a
// deletion goes back as a deletion. Written first, settled after: a kill between the two sends it again, and the server
// takes it as a retry.
void Player::SendReturn(const ReturnedSlot& slot)
{
    const std::string key = KeyOf("return", std::to_string(slot.slotNumber));
    if (!SetOnItsWay(key))
        return;
    const auto settle = [this, slot, key] {
        OwedRecord::Get().SettleReturn(slot.account, slot.slotNumber);
        OnOwedAnswered(key);
    };
    const auto refused = [slot, settle] {
        Log::Warning("The server would not take slot {} back", slot.slotNumber);
        settle();
    };
    const auto failed = [this, slot, key] {
        Log::Warning("Slot {} did not go back to the server, and is sent again", slot.slotNumber);
        OnOwedUnanswered(key);
    };
    const auto isOwed = [slot] {
        return std::ranges::any_of(OwedRecord::Get().ReturnsOf(slot.account), [&](const ReturnedSlot& held) {
            return held.slotNumber == slot.slotNumber && held.slot.Equals(slot.slot);
        });
    };
    if (slot.slot.isEmpty())
        return DeleteSaveSlot(slot.slotNumber, Bind(this, settle), Bind(this, failed), Bind(this, settle), isOwed);
    const ProgressionPost post{++m_LatestSlotChange,
                               slot.slotNumber,
                               m_Account.TicketForRequest(),
                               Bind(this, [settle](bool) { settle(); }),
                               Bind(this, failed),
                               Bind(this, refused),
                               isOwed};
    SendProgression(post, slot.slot, false, "", TimeoutSetting::DEFAULT);
}

// Another device changed the slot: what this one still owed of it went on from what it had, and would undo that change.
void Player::SettleOwedOfSlot(const std::string& account, uint32_t slotNumber)
{
    OwedRecord& record = OwedRecord::Get();
    if (record.MoveOf(account, slotNumber))
        record.SettleMove(account, slotNumber);
    record.SettleReturn(account, slotNumber);
    OnOwedAnswered(KeyOf("move", std::to_string(slotNumber)));
    OnOwedAnswered(KeyOf("return", std::to_string(slotNumber)));
}

void Player::SendReclaim(const GrantedPayment& payment)
{
    const std::string key = KeyOf("payment", payment.transactionId);
    if (!SetOnItsWay(key))
        return;
    Log::Warning("The server no longer holds the payment {} of {}, and is sent it again", payment.transactionId,
                 payment.productId);
    const auto settle = [this, payment, key](bool isGranted) {
        std::erase_if(m_PaymentsToReclaim,
                      [&](const GrantedPayment& held) { return held.transactionId == payment.transactionId; });
        m_ReclaimedPayments.push_back(payment.transactionId);
        if (isGranted) {
            // Witnessed again, for a server that goes back once more.
            OwedRecord::Get().NoteGranted(payment);
            OwedRecord::Get().NoteGivenBack(1);
        }
        OnOwedAnswered(key);
    };
    const ClaimOutcome granted = Bind(this, [settle](const std::string&, int32_t) { settle(true); });
    const ClaimOutcome refused = Bind(this, [this, settle, payment, key](const std::string& error, int32_t code) {
        if (IsUnanswered(code))
            return OnOwedUnanswered(key);
        Log::Warning("The payment {} was not granted again (code {}): {}", payment.transactionId, code, error);
        settle(false);
    });
    Claim(ParseEnum<ClaimType>(payment.claimType).value_or(ClaimType::InApp), payment.productId,
          PostClaimEnergyExtraData{.transactionId = payment.transactionId}, granted, refused,
          Bind(this, [this, key] { OnOwedUnanswered(key); }));
}

// Every witness of the device counts: the payments that it saw granted to this account, and, when that record was lost,
// those that its billing holds as consumed. A payment that the answer does not list was lost by the server, and is
// claimed again, once a run; the server grants an id once.
void Player::FindForgottenPayments(const SaveGameDataType& answer)
{
    const std::string& account = OnlineManager::Instance().federatedID();
    const OwedRecord& record = OwedRecord::Get();
    std::vector<GrantedPayment> forgotten = record.GrantedMissingFrom(account, answer.grantedTransactions);
    // The server grants an id once an account: only the account that last played here stands in for a lost witness.
    const bool mayStandIn = record.isWitnessLost() && account == SaveUtils::locallySavedID();
    for (const Transaction& consumed :
         mayStandIn ? Billing::Get().ConsumedTransactions() : std::vector<Transaction>{}) {
        if (std::ranges::find(answer.grantedTransactions, consumed.id) == answer.grantedTransactions.end()
            && !record.IsWitnessed(consumed.id))
            forgotten.push_back({account, consumed.id, consumed.productId, consumed.payload});
    }
    bool isAnyNew = false;
    for (const GrantedPayment& payment : forgotten) {
        const auto isIt = [&](const GrantedPayment& held) { return held.transactionId == payment.transactionId; };
        if (std::ranges::find(m_ReclaimedPayments, payment.transactionId) != m_ReclaimedPayments.end()
            || std::ranges::any_of(m_PaymentsToReclaim, isIt))
            continue;
        m_PaymentsToReclaim.push_back(payment);
        isAnyNew = true;
    }
    if (isAnyNew)
        SendOwed();
}

// At the start, what the server's slots overtook is settled: a move or a slot sent back whose slot the server changed
// since (another device played on, or deleted it), or, for a move, whose slot file holds a revision that the server
// confirmed above the one it was made from (a kill came between writing the file and settling the move). A move that
// the server has not heard of is where the slot is.
void Player::ApplyOwed(const std::vector<SaveSlotType>& serverSlots)
{
    const std::string account = OnlineManager::Instance().federatedID();
    OwedRecord& record = OwedRecord::Get();
    for (uint32_t number = 1; number <= std::min<size_t>(serverSlots.size(), SAVE_SLOT_COUNT); ++number) {
        const int64_t serverRevision = serverSlots[number - 1].revision;
        for (const ReturnedSlot& slot : record.ReturnsOf(account)) {
            // Taken, the server's revision is above the one the slot went back from; equal, it has not been.
            if (slot.slotNumber == number && serverRevision > slot.slot.revision)
                record.SettleReturn(account, number);
        }
        const auto move = record.MoveOf(account, number);
        if (!move)
            continue;
        const auto file = SaveUtils::LoadSaveSlotFile(number);
        if (std::max(serverRevision, file ? file->revision : 0) > move->slot.revision) {
            record.SettleMove(account, number);
            continue;
        }
        Log::Warning("The move of slot {} to {} is sent again", number,
                     EpisodeInfo::FormatId(move->slot.seasonNumber, move->slot.episodeNumber));
        SaveUtils::WriteSaveSlot(move->slot, number);
    }
}

} // namespace Velmora
