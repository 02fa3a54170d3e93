#pragma once

#include "player/records/SaveSlotType.h"
#include "server/Catalogue.h"
#include "tools/playtest/WatchedTransport.h"

#include <map>
#include <set>

namespace Velmora {
struct PostClaimEnergyData;
struct PostProgressionData;
struct PostSaveData;
struct SaveGameDataType;
} // namespace Velmora

namespace Velmora::Playtest {

class Session;

struct Balance {
    int64_t dailyEnergy = 0;
    int64_t bonusEnergy = 0;
    int64_t gems = 0;

    bool operator==(const Balance&) const = default;

    RECORD(dailyEnergy, bonusEnergy, gems)
};

// What each account should hold, worked out from what went over the wire. It shares the authored amounts with the
// server and none of its code. Whatever does not add up is a CommandError.
class Ledger {
public:
    Ledger(GameDB rules, std::vector<Server::AuthoredMessage> messages);

    // Enters an exchange, and checks the balance in its answer.
    void Enter(const ServedRequest& served);

    // These are about the account of the last exchange. `where` is for the error's text.
    void CheckBalance(const Balance& found, std::string_view where);
    void CheckSlot(uint32_t number, const SaveSlotType& found, std::string_view where);

private:
    struct SlotHistory {
        std::vector<std::string> places; // in the order in which they were first stored
        size_t confirmed = 0;            // how many of them lead up to the last decision that the game heard back of
        std::set<std::string> paid;      // the decisions of this reading of the episode
    };

    struct Book {
        Balance balance;
        int day = 0; // 1 at the first save, and one more at each refill
        int64_t nextRefillTime = 0;
        int lastBoostedDay = 0;
        int64_t boost = 0;
        std::set<std::string> settled;
        std::map<uint32_t, SlotHistory> slots;

        bool IsFirst(const std::string& occasion) { return settled.insert(occasion).second; }
    };

    Book& book() { return m_Books[m_Account]; }

    void EnterSave(const PostSaveData& post, const SaveGameDataType& answered);
    void EnterProgression(const PostProgressionData& post, bool outOfEnergy, bool delivered);
    void EnterClaim(const PostClaimEnergyData& post);
    void EnterOffer(const PostClaimEnergyData& post);

    GameDB m_Rules;
    std::vector<Server::AuthoredMessage> m_Messages;
    std::map<std::string, Book> m_Books; // by federated id
    std::string m_Account;
    std::string m_DeviceAccount;
};

// Holds the server, the game and the slot files against the ledger of the whole playtest.
void CheckBooks(Session& session);

} // namespace Velmora::Playtest
