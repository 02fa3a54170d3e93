#include "server/Identities.h"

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

// A refresh whose answer is lost leaves the game with an older token, so more than the newest stay valid.
constexpr int64_t TOKENS_KEPT_PER_DEVICE = 64;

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
    database.Execute("CREATE TABLE IF NOT EXISTS tokens (serial INTEGER PRIMARY KEY, hash TEXT NOT NULL UNIQUE,"
                     " account TEXT NOT NULL, device TEXT NOT NULL)");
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
    m_Database.Execute("DELETE FROM tokens WHERE serial IN"
                       " (SELECT serial FROM tokens WHERE device = ? ORDER BY serial DESC LIMIT -1 OFFSET ?)",
                       {deviceId, TOKENS_KEPT_PER_DEVICE});
    return token;
}

std::string Identities::AccountOfToken(const std::string& token)
{
    auto account = m_Database.QueryValue("SELECT account FROM tokens WHERE hash = ?", {HashOf(token)});
    if (!account)
        throw Refusal(INVALID_TOKEN);
    return *std::move(account);
}

std::string Identities::DeviceOfToken(const std::string& token)
{
    auto device = m_Database.QueryValue("SELECT device FROM tokens WHERE hash = ?", {HashOf(token)});
    if (!device)
        throw Refusal(INVALID_TOKEN);
    return *std::move(device);
}

void Identities::Authenticate(const std::string& federatedId, const std::string& token)
{
    Require(AccountOfToken(token) == federatedId, INVALID_TOKEN);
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
