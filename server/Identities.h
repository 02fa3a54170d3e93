#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Velmora::Server {

class Database;

// Who is who: the account (federated id) of each device and of each game-services user, and the session tokens.
class Identities {
public:
    explicit Identities(Database& database);

    // The account of the game-services user when there is a known one, else the device's own, made on first sight.
    // An unknown user is linked to the device's account.
    std::string SignIn(const std::string& deviceId, const std::string& cloudId);

    std::string IssueToken(const std::string& federatedId, const std::string& deviceId);

    // Refuses an unknown token, with HTTP_UNKNOWN_SESSION.
    std::string AccountOfToken(const std::string& token);
    // The device that the token was given to; refuses an unknown token.
    std::string DeviceOfToken(const std::string& token);

    // Refuses a token that is not one of this account's, with HTTP_UNKNOWN_SESSION.
    void Authenticate(const std::string& federatedId, const std::string& token);

    std::optional<std::string> AccountOfDevice(const std::string& deviceId);
    std::optional<std::string> DeviceOfAccount(const std::string& federatedId);

private:
    struct Holder {
        std::string account;
        std::string device;
    };
    // Whose the token is; notes that a client has shown it.
    Holder Show(const std::string& token);

    Database& m_Database;
};

} // namespace Velmora::Server
