/*
 * Plays scripts of requests against the game and inbox services, on a database in a temporary
 * folder. One Services object lasts for the whole run: its constructor signs a device in, and
 * Serve puts that session into the script and runs the lines in order inside one transaction,
 * which it rolls back. Each request has a savepoint within it, so that a refused one leaves
 * nothing behind for the next.
 */
#include "engine/device/Folders.h"
#include "engine/device/TemporaryFolder.h"
#include "online/records/CallResult.h"
#include "server/Catalogue.h"
#include "server/Database.h"
#include "server/GameService.h"
#include "server/Identities.h"
#include "server/InboxService.h"
#include "server/Refusal.h"
#include "server/Request.h"
#include "tools/fuzz/Entry.h"

#include <sstream>

// An input is the requests of a player who has signed in, one a line: "ENDPOINT key=value key=value {body}".
// "$ID" and "$TOKEN" stand for the session. Each request comes half a day after the one before.

namespace Velmora {
namespace {

using namespace Server;

constexpr int64_t FIRST_REQUEST_TIME = 1'800'000'000'000;
constexpr int64_t HALF_A_DAY = 43'200'000;

// A handler returns its Work, which must then be called to get the answer. A name that is not in
// this table goes to the inbox service.
const std::map<std::string, GameService::Work (GameService::*)(const Request&)> ENDPOINTS = {
    {"getDeviceId", &GameService::GetDeviceId}, {"getVlmrId", &GameService::GetToken},
    {"getSave", &GameService::GetSave},         {"save", &GameService::PostSave},
    {"deleteSave", &GameService::DeleteSlot},   {"progression", &GameService::PostProgression},
    {"cloud", &GameService::PostCloud},         {"claimEnergy", &GameService::PostClaim},
};

void Substitute(std::string& text, std::string_view name, const std::string& value)
{
    // The search goes on behind the inserted value, so a value that contained the name would not
    // be replaced without end.
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size()))
        text.replace(at, name.size(), value);
}

class Services {
public:
    // m_Game is used here to initialise m_Session, which works because members are built in the
    // order of their declaration and m_Session comes last.
    Services() : m_Session(*FromJson<CallResult>(m_Game.GetToken({.query = {{"deviceUID", "device"}}})())) {}

    // Undone afterwards, so that every input meets the same accounts.
    void Serve(std::string script)
    {
        Substitute(script, "$ID", m_Session.federatedID);
        Substitute(script, "$TOKEN", m_Session.token);
        std::istringstream lines(script);
        int64_t now = FIRST_REQUEST_TIME;
        m_Database.Execute("BEGIN");
        // An empty line is served too, as a request without a name, and moves the clock on like
        // any other.
        for (std::string line; std::getline(lines, line); now += HALF_A_DAY)
            ServeLine(line, now);
        m_Database.Execute("ROLLBACK");
    }

private:
    void ServeLine(const std::string& line, int64_t now)
    {
        // Without a brace, find gives npos and min turns it into the line's length: the body is
        // empty and the whole line is words.
        const size_t bodyStart = std::min(line.find('{'), line.size());
        Request request{.body = line.substr(bodyStart), .now = now};
        std::istringstream words(line.substr(0, bodyStart));
        std::string name;
        words >> name;
        // A word without "=" becomes both key and value: npos as a length takes the whole word,
        // and npos + 1 wraps round to 0.
        for (std::string word; words >> word;)
            request.query.emplace(word.substr(0, word.find('=')), word.substr(word.find('=') + 1));

        m_Database.Execute("SAVEPOINT request");
        try {
            const auto endpoint = ENDPOINTS.find(name);
            const std::string answer =
                endpoint == ENDPOINTS.end() ? m_Inbox.Handle(request) : (m_Game.*endpoint->second)(request)();
            Expect(static_cast<bool>(JsonValue::Parse(answer)), "every answer is JSON");
        } catch (const Refusal&) {
            // A refusal is the only exception caught, so any other one ends the run.
            m_Database.Execute("ROLLBACK TO request");
        }
    }

    TemporaryFolder m_Folder;
    Catalogue m_Catalogue{Folders::content() / "server", ""};
    Database m_Database{m_Folder.path() / "Services.db", false};
    Identities m_Identities{m_Database};
    GameService m_Game{m_Database, m_Identities, m_Catalogue};
    InboxService m_Inbox{m_Database, m_Identities, m_Catalogue};
    CallResult m_Session;
};

} // namespace

void Fuzz(std::string_view bytes)
{
    // The session is made before the first BEGIN, so no ROLLBACK takes it away.
    static Services services;
    services.Serve(std::string(bytes));
}

} // namespace Velmora
