#pragma once

#include <string>

namespace Velmora::Server {

class Account;
class Catalogue;
class Database;
class Identities;
struct Request;

// The player-messaging service. Every authored message reaches each account once, dated when it first looks.
class InboxService {
public:
    InboxService(Database& database, Identities& identities, const Catalogue& catalogue);

    // Carries out the query's "action" inside a transaction; returns the answer as JSON or throws a Refusal.
    std::string Handle(const Request& request);

    // The message was delivered to the account, which has not deleted it.
    static bool IsInBox(Account& account, const std::string& messageId);

private:
    std::string List(const std::string& account, const Request& request);
    std::string Read(const std::string& account, const Request& request);
    std::string Delete(const std::string& account, const Request& request);

    Database& m_Database;
    Identities& m_Identities;
    const Catalogue& m_Catalogue;
};

} // namespace Velmora::Server
