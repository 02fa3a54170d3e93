#pragma once

#include <string>

namespace Velmora::Server {

class Account;
class Catalogue;
class Database;
class Identities;
struct Request;

// The game server's endpoints. Each runs inside a transaction, and returns its answer as JSON or throws a Refusal.
class GameService {
public:
    GameService(Database& database, Identities& identities, const Catalogue& catalogue);

    std::string GetServerTime(const Request& request);
    std::string GetGameDb(const Request& request);
    std::string GetDeviceId(const Request& request);
    std::string GetToken(const Request& request);
    std::string GetSave(const Request& request);
    std::string PostSave(const Request& request);
    std::string DeleteSlot(const Request& request);
    std::string PostProgression(const Request& request);
    std::string PostCloud(const Request& request);
    std::string PostClaim(const Request& request);

private:
    Account OpenAccount(const std::string& federatedId, const std::string& token);

    Database& m_Database;
    Identities& m_Identities;
    const Catalogue& m_Catalogue;
};

} // namespace Velmora::Server
