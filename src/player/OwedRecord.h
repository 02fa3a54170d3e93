#pragma once

#include "player/records/GrantedPayment.h"
#include "player/records/Promise.h"

#include "engine/device/TwinRecord.h"

#include <optional>

namespace Velmora {

// The one record of what the device owes the server, and of what the server has granted it: refusals of offers that
// will not come back, moves of slots to the next episode, slots sent back to a server that lost them, the payments that
// the server answered as granted (the device is their second witness), and a requested rescue of a lost account with
// its notice. A thing stays from before it is first sent until an answer of the server's settles it, so that neither a
// lost answer nor a kill nor a restart loses it. Things are kept for their account, and only that account sees them.
//
// It is kept in "Owed.db" and "Owed.copy.db" of the data folder (a TwinRecord), each change one transaction over both,
// every row with a checksum: one damaged file, or a flipped bit in one, is mended from the other. The JSON files and
// preferences that held all this before are taken over when the record is made, then removed.
class OwedRecord {
public:
    // The record of the data folder, opened and checked at the first use of a run.
    static OwedRecord& Get();
    // As a restart does: the next Get opens the files again.
    static void Close();

    // When the record was opened: both files were damaged where neither could stand for the other.
    bool wasLost() const { return m_WasLost; }
    // The payments that the server granted may not all be noted: the record was lost, or made anew this run without a
    // readable file of them to take over. Then the billing's consumed payments stand in for them.
    bool isWitnessLost() const { return m_IsWitnessLost; }

    void KeepDecline(const PromisedDecline& decline);
    void SettleDecline(const std::string& account, const std::string& offerId);
    bool IsDeclined(const std::string& account, const std::string& offerId) const;
    std::vector<PromisedDecline> DeclinesOf(const std::string& account) const;

    // One move a slot: a newer one replaces it.
    void KeepMove(const PromisedMove& move);
    void SettleMove(const std::string& account, uint32_t slotNumber);
    // The move now follows that revision of its slot.
    void RebaseMove(const std::string& account, uint32_t slotNumber, int64_t revision);
    std::optional<PromisedMove> MoveOf(const std::string& account, uint32_t slotNumber) const;

    // One a slot: a newer one replaces it.
    void KeepReturn(const ReturnedSlot& slot);
    void SettleReturn(const std::string& account, uint32_t slotNumber);
    std::vector<ReturnedSlot> ReturnsOf(const std::string& account) const;

    // Kept before the billing consumes the payment.
    void NoteGranted(const GrantedPayment& payment);
    // The account's payments that a save does not list among its grantedTransactions.
    std::vector<GrantedPayment> GrantedMissingFrom(const std::string& account,
                                                   const std::vector<std::string>& granted) const;
    // Whether any account was seen granted the transaction.
    bool IsWitnessed(const std::string& transactionId) const;
    // The server lost an account, and a new one takes over what the device had of it.
    void MoveAccount(const std::string& fromAccount, const std::string& toAccount);

    enum class Notice { None, Rescue, Restore };

    // The slots of the device go to the next account made, also over a restart.
    void RequestRescue();
    bool isRescueRequested() const;
    // Ends the request and leaves the notice of a rescue, in one step.
    void EndRescue();

    // The services went back to a copy of their accounts made at copyTime (milliseconds since 1970). A notice of a
    // rescue stays the one told.
    void NoteRestore(int64_t copyTime);
    // Of the notice: the payments that were claimed again and granted since it was noted.
    void NoteGivenBack(int count);

    Notice notice() const;
    int64_t restoredTime() const;
    int givenBack() const;
    void DismissNotice();

private:
    OwedRecord(std::optional<TwinRecord> record, bool isWitnessLost);

    // A failure is logged: the game goes on with what it has in memory of the run.
    void Write(std::string_view what, const std::function<void(TwinRecord&)>& change);
    std::vector<Sqlite::Row> Read(std::string_view statement, Sqlite::Values values = {}) const;

    mutable std::optional<TwinRecord> m_Record;
    bool m_WasLost = false;
    bool m_IsWitnessLost = false;
};

} // namespace Velmora
