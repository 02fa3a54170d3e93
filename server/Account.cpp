/*
 * Keeps one player's save, slots and grants in three tables, the first two as JSON. Constructing
 * an Account loads the save and the ids of granted payments. Callers then change the public save
 * in memory, and it reaches the database only through StoreSave or CopyFrom, whereas slots and
 * grants are written at once. A grant and the save change that it pays for are thus separate
 * writes, and must share one transaction to stand or fall together.
 */
#include "server/Account.h"

#include "server/Database.h"
#include "server/Refusal.h"

#include <algorithm>

namespace Velmora::Server {

namespace {

// A damaged row is an error: were it taken for a missing one, the player would be started afresh.
template <class T>
T ReadStored(const std::optional<std::string>& json)
{
    // No row gives a default record, which is how a new player and an unused slot begin.
    if (!json)
        return {};
    auto record = FromJson<T>(*json);
    if (!record)
        throw std::runtime_error("A stored record is damaged.");
    return std::move(*record);
}

constexpr std::string_view TRANSACTION_PREFIX = "transaction:";

} // namespace

void Account::CreateTables(Database& database)
{
    database.Execute("CREATE TABLE IF NOT EXISTS saves (account TEXT PRIMARY KEY, json TEXT NOT NULL)");
    database.Execute("CREATE TABLE IF NOT EXISTS slots (account TEXT, number INTEGER, json TEXT NOT NULL,"
                     " PRIMARY KEY (account, number))");
    database.Execute("CREATE TABLE IF NOT EXISTS grants (account TEXT, key TEXT, PRIMARY KEY (account, key))");
}

// The save is declared before m_FederatedId and so is read first, while federatedId still holds
// its text. Moving the member up would query with a moved-from string.
Account::Account(Database& database, std::string federatedId)
    : save(
        ReadStored<SaveGameDataType>(database.QueryValue("SELECT json FROM saves WHERE account = ?", {federatedId}))),
      m_Database(database),
      m_FederatedId(std::move(federatedId))
{
    // Claim takes statistics.value(), which throws on an empty optional.
    if (!save.statistics)
        save.statistics.emplace();
    ReadGrantedTransactions();
}

void Account::ReadGrantedTransactions()
{
    save.grantedTransactions.clear();
    // SQL counts characters from 1: the prefix has 12, so the id of "transaction:A7" is read from
    // the 13th on.
    const auto rows = m_Database.Query("SELECT substr(key, ?) FROM grants WHERE account = ? AND substr(key, 1, ?) = ?"
                                       " ORDER BY rowid",
                                       {static_cast<int64_t>(TRANSACTION_PREFIX.size() + 1), m_FederatedId,
                                        static_cast<int64_t>(TRANSACTION_PREFIX.size()), TRANSACTION_PREFIX});
    for (const Database::Row& row : rows)
        save.grantedTransactions.push_back(row.front());
}

void Account::RequireSave() const
{
    Require(!save.isEmpty(), "The account has no save yet.");
}

void Account::StoreSave(int64_t now)
{
    // A clock that stands still or runs back still gives a later stamp: after 5000, a now of 4000
    // stores 5001.
    save.timestamp = std::max(now, save.timestamp + 1);
    WriteSave();
}

void Account::WriteSave()
{
    // The granted payments are kept once, in the grants.
    SaveGameDataType stored = save;
    stored.grantedTransactions.clear();
    m_Database.Execute("INSERT OR REPLACE INTO saves VALUES (?, ?)", {m_FederatedId, ToJson(stored)});
}

SaveSlotType Account::ReadSlot(uint32_t number) const
{
    return ReadStored<SaveSlotType>(
        m_Database.QueryValue("SELECT json FROM slots WHERE account = ? AND number = ?", {m_FederatedId, number}));
}

std::vector<SaveSlotType> Account::ReadSlots() const
{
    std::vector<SaveSlotType> slots;
    for (uint32_t number = 1; number <= SAVE_SLOT_COUNT; ++number)
        slots.push_back(ReadSlot(number));
    return slots;
}

SaveSlotType Account::StoreSlot(uint32_t number, SaveSlotType slot)
{
    // With 4 stored and 7 sent, the slot is kept as 8. The cap comes before the addition, so that
    // even the largest int64_t sent cannot overflow and ends at MAX_REVISION.
    slot.revision = std::min(std::max(ReadSlot(number).revision, slot.revision), MAX_REVISION - 1) + 1;
    m_Database.Execute("INSERT OR REPLACE INTO slots VALUES (?, ?, ?)", {m_FederatedId, number, ToJson(slot)});
    return slot;
}

bool Account::GrantOnce(const std::string& key)
{
    // The primary key over account and key makes a repeated insert do nothing, which gives false.
    return m_Database.Execute("INSERT OR IGNORE INTO grants VALUES (?, ?)", {m_FederatedId, key});
}

bool Account::GrantTransaction(const std::string& transactionId)
{
    if (!GrantOnce(std::string(TRANSACTION_PREFIX) + transactionId))
        return false;
    save.grantedTransactions.push_back(transactionId);
    return true;
}

void Account::CopyFrom(const Account& other)
{
    save = other.save;
    // Unlike StoreSave, this keeps the timestamp of the other account's save.
    WriteSave();
    for (uint32_t number = 1; number <= SAVE_SLOT_COUNT; ++number)
        StoreSlot(number, other.ReadSlot(number));
    // Keys that this account already had stay, so it ends with the grants of both. The list in the
    // save came from the other account alone and is read anew afterwards.
    m_Database.Execute("INSERT OR IGNORE INTO grants SELECT ?, key FROM grants WHERE account = ?",
                       {m_FederatedId, other.m_FederatedId});
    ReadGrantedTransactions();
}

} // namespace Velmora::Server
