#include "server/Identities.h"

#include "online/records/CallResult.h"
#include "server/Database.h"
#include "server/Refusal.h"

#include <fmt/ranges.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>

namespace Velmora::Server {

namespace {

constexpr size_t FEDERATED_ID_BYTES = 16;
constexpr size_t TOKEN_BYTES = 32;
constexpr size_t MAX_ID_LENGTH = 256;

// Whoever knows a device id is given tokens for it, so new tokens push out only tokens that no client has shown yet:
// those of refreshes whose answers were lost, or of whoever asked in the device's name. A token that has been shown
// is pushed out only by tokens that have been shown since it was last shown, so that the one a player goes on using is
// the last to go. The game uses each token as soon as it has it.
constexpr int64_t UNSHOWN_TOKENS_KEPT_PER_DEVICE = 64;
constexpr int64_t SHOWN_TOKENS_KEPT_PER_DEVICE = 16;

constexpr const char* INVALID_TOKEN = "The session token is not valid.";

std::string RandomHex(size_t byteCount)
{
    std::vector<unsigned char> bytes(byteCount);
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("The system has no random numbers to give.");
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

std::string HashOf(const std::string& token)
{
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(token.data()), token.size(), digest.data());
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

} // namespace

Identities::Identities(Database& database) : m_Database(database)
{
    database.Execute("CREATE TABLE IF NOT EXISTS devices (device TEXT PRIMARY KEY, account TEXT NOT NULL UNIQUE)");
    database.Execute("CREATE TABLE IF NOT EXISTS cloud_users (user TEXT PRIMARY KEY, account TEXT NOT NULL)");
    // A token's "shown" is 0 until a client shows it, then the place of its latest showing among the device's tokens.
    database.Execute("CREATE TABLE IF NOT EXISTS tokens (serial INTEGER PRIMARY KEY, hash TEXT NOT NULL UNIQUE,"
                     " account TEXT NOT NULL, device TEXT NOT NULL, shown INTEGER NOT NULL DEFAULT 0)");
    // Tokens given before their showing was noted count as unshown until they are next shown.
    if (database.QueryValue("SELECT count(*) FROM pragma_table_info('tokens') WHERE name = 'shown'") == "0")
        database.Execute("ALTER TABLE tokens ADD COLUMN shown INTEGER NOT NULL DEFAULT 0");
}

std::string Identities::SignIn(const std::string& deviceId, const std::string& cloudId)
{
    Require(!deviceId.empty() && deviceId.size() <= MAX_ID_LENGTH, "The device id is missing or too long.");
    Require(cloudId.size() <= MAX_ID_LENGTH, "The cloud id is too long.");

    m_Database.Execute("INSERT OR IGNORE INTO devices VALUES (?, ?)", {deviceId, RandomHex(FEDERATED_ID_BYTES)});
    std::string ownAccount = AccountOfDevice(deviceId).value();
    if (cloudId.empty())
        return ownAccount;

    m_Database.Execute("INSERT OR IGNORE INTO cloud_users VALUES (?, ?)", {cloudId, ownAccount});
    return m_Database.QueryValue("SELECT account FROM cloud_users WHERE user = ?", {cloudId}).value();
}

std::string Identities::IssueToken(const std::string& federatedId, const std::string& deviceId)
{
    std::string token = RandomHex(TOKEN_BYTES);
    m_Database.Execute("INSERT INTO tokens (hash, account, device) VALUES (?, ?, ?)",
                       {HashOf(token), federatedId, deviceId});
    m_Database.Execute("DELETE FROM tokens WHERE serial IN (SELECT serial FROM tokens WHERE device = ? AND shown = 0"
                       " ORDER BY serial DESC LIMIT -1 OFFSET ?)",
                       {deviceId, UNSHOWN_TOKENS_KEPT_PER_DEVICE});
    return token;
}

Identities::Holder Identities::Show(const std::string& token)
{
    const std::string hash = HashOf(token);
    const auto rows = m_Database.Query("SELECT account, device FROM tokens WHERE hash = ?", {hash});
    if (rows.empty())
        throw Refusal(INVALID_TOKEN, HTTP_UNKNOWN_SESSION);
    Holder holder{.account = rows[0][0], .device = rows[0][1]};
    // Written only when another token of the device has been shown since, so that a lone client's reads stay reads.
    const bool isMoved = m_Database.Execute(
        "UPDATE tokens SET shown = (SELECT max(shown) FROM tokens WHERE device = ?1) + 1"
        " WHERE hash = ?2 AND (shown = 0 OR shown < (SELECT max(shown) FROM tokens WHERE device = ?1))",
        {holder.device, hash});
    if (isMoved) {
        m_Database.Execute(
            "DELETE FROM tokens WHERE serial IN (SELECT serial FROM tokens WHERE device = ? AND shown > 0"
            " ORDER BY shown DESC LIMIT -1 OFFSET ?)",
            {holder.device, SHOWN_TOKENS_KEPT_PER_DEVICE});
    }
    return holder;
}

std::string Identities::AccountOfToken(const std::string& token)
{
    return Show(token).account;
}

std::string Identities::DeviceOfToken(const std::string& token)
{
    return Show(token).device;
}

void Identities::Authenticate(const std::string& federatedId, const std::string& token)
{
    if (AccountOfToken(token) != federatedId)
        throw Refusal(INVALID_TOKEN, HTTP_UNKNOWN_SESSION);
}

std::optional<std::string> Identities::AccountOfDevice(const std::string& deviceId)
{
    return m_Database.QueryValue("SELECT account FROM devices WHERE device = ?", {deviceId});
}

std::optional<std::string> Identities::DeviceOfAccount(const std::string& federatedId)
{
    return m_Database.QueryValue("SELECT device FROM devices WHERE account = ?", {federatedId});
}

} // namespace Velmora::Server
