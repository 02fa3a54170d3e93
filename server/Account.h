#pragma once

#include "player/records/SaveGameDataType.h"
#include "player/records/SaveSlotType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Velmora::Server {

class Database;

// What is stored for one player, opened for the length of a request.
class Account {
public:
    // The highest revision of a slot: the largest whole number that every JSON reader keeps exactly. A slot's revision
    // rises to it and stays there, so that the server never holds one that it would refuse to be sent back.
    static constexpr int64_t MAX_REVISION = (int64_t{1} << 53) - 1;

    static void CreateTables(Database& database);

    Account(Database& database, std::string federatedId);

    // Empty until the first save. Changes are kept by StoreSave.
    SaveGameDataType save;

    const std::string& federatedId() const { return m_FederatedId; }
    Database& database() const { return m_Database; }

    // Refuses the request of an account that has no save yet.
    void RequireSave() const;

    // Stamps the save later than any earlier version of it, so that a client can tell which of two answers is newer.
    void StoreSave(int64_t now);

    SaveSlotType ReadSlot(uint32_t number) const;
    std::vector<SaveSlotType> ReadSlots() const;
    // Keeps slot as the newest version of that slot, and gives it as kept. Its revision is raised above both the
    // stored one and the one the device sent, so that a slot sent back to a server that had lost it comes out above
    // what the device knew, but never above MAX_REVISION. An empty slot is kept too, with its revision: the mark of a
    // deletion.
    SaveSlotType StoreSlot(uint32_t number, SaveSlotType slot);

    // True the first time it is called with a key, and never again: what makes a repeated claim grant nothing.
    bool GrantOnce(const std::string& key);
    // The same for a payment, whose id then shows in the save's grantedTransactions.
    bool GrantTransaction(const std::string& transactionId);

    // Takes over the save and the slots of another account, and the memory of what it was granted.
    void CopyFrom(const Account& other);

private:
    void WriteSave();
    void ReadGrantedTransactions();

    Database& m_Database;
    std::string m_FederatedId;
};

} // namespace Velmora::Server
