#pragma once

#include <functional>
#include <string>

namespace Velmora::Server {

class Account;
class Catalogue;
class Database;
class Identities;
struct Request;

// The game server's endpoints. Each reads and judges its request at once, outside any transaction, so that a large
// request holds up no other, or throws a Refusal. The work that it returns is run inside a transaction, and gives the
// answer as JSON or throws a Refusal.
class GameService {
public:
    using Work = std::function<std::string()>;

    GameService(Database& database, Identities& identities, const Catalogue& catalogue);

    Work GetServerTime(const Request& request);
    Work GetGameDb(const Request& request);
    Work GetDeviceId(const Request& request);
    Work GetToken(const Request& request);
    Work GetSave(const Request& request);
    Work PostSave(const Request& request);
    Work DeleteSlot(const Request& request);
    Work PostProgression(const Request& request);
    Work PostCloud(const Request& request);
    Work PostClaim(const Request& request);

private:
    Account OpenAccount(const std::string& federatedId, const std::string& token);

    Database& m_Database;
    Identities& m_Identities;
    const Catalogue& m_Catalogue;
};

} // namespace Velmora::Server
