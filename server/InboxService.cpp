/*
 * Delivers the catalogue's messages to accounts and keeps a row for each delivery with its status
 * and date, while titles and bodies are taken from the catalogue at each request. Handle turns the
 * session token into an account, then passes the request to List, Read or Delete by its action. Of
 * these, List alone adds rows, so a message must have been listed for the account before it can be
 * read or deleted.
 */
#include "server/InboxService.h"

#include "server/Account.h"
#include "server/Catalogue.h"
#include "server/Database.h"
#include "server/Identities.h"
#include "server/Refusal.h"
#include "server/Request.h"

namespace Velmora::Server {

namespace {

constexpr const char* NO_SUCH_MESSAGE = "There is no such message.";

MessageCallResult Describe(const AuthoredMessage& message, const std::string& status, const std::string& date)
{
    return {.message_id = message.id, .title = ToJson(message.title), .status = status, .date = date};
}

} // namespace

InboxService::InboxService(Database& database, Identities& identities, const Catalogue& catalogue)
    : m_Database(database), m_Identities(identities), m_Catalogue(catalogue)
{
    // A deleted message keeps its row, so that it is not delivered again.
    database.Execute("CREATE TABLE IF NOT EXISTS messages (serial INTEGER PRIMARY KEY, account TEXT NOT NULL,"
                     " id TEXT NOT NULL, status TEXT NOT NULL, date TEXT NOT NULL, UNIQUE (account, id))");
}

bool InboxService::IsInBox(Account& account, const std::string& messageId)
{
    return account.database()
        .QueryValue("SELECT 1 FROM messages WHERE account = ? AND id = ? AND status != 'deleted'",
                    {account.federatedId(), messageId})
        .has_value();
}

std::string InboxService::Handle(const Request& request)
{
    // The token is looked up first, so an unknown one is refused whatever the action.
    const std::string account = m_Identities.AccountOfToken(request.Parameter("nrvmobi_access_token"));
    const std::string action = request.Parameter("action");
    if (action == "get_messagebox")
        return List(account, request);
    if (action == "read_message")
        return Read(account, request);
    if (action == "delete_message")
        return Delete(account, request);
    throw Refusal("There is no such action.");
}

std::string InboxService::List(const std::string& account, const Request& request)
{
    // A row that exists is left alone by the unique pair of account and id: a read message stays
    // read, a deleted one stays deleted, and the first date stands. The time is in milliseconds,
    // so 1500 is stored as 1970-01-01T00:00:01Z.
    for (const AuthoredMessage& message : m_Catalogue.messages()) {
        m_Database.Execute("INSERT OR IGNORE INTO messages (account, id, status, date)"
                           " VALUES (?, ?, 'unread', strftime('%Y-%m-%dT%H:%M:%SZ', ? / 1000, 'unixepoch'))",
                           {account, message.id, request.now});
    }

    std::vector<MessageCallResult> box;
    for (const Database::Row& row : m_Database.Query(
             "SELECT id, status, date FROM messages WHERE account = ? AND status != 'deleted' ORDER BY serial",
             {account})) {
        // A row can outlast its message in the catalogue; it is then left out, as there is no
        // title to show.
        if (const AuthoredMessage* message = m_Catalogue.FindMessage(row[0]))
            box.push_back(Describe(*message, row[1], row[2]));
    }
    return ToJson(box);
}

std::string InboxService::Read(const std::string& account, const Request& request)
{
    const std::string id = request.Parameter("messageid");
    const AuthoredMessage* message = m_Catalogue.FindMessage(id);
    // One statement both checks and marks: no date comes back for a message that was never
    // delivered or is deleted. Reading a message again succeeds with the same date.
    const auto date = m_Database.QueryValue(
        "UPDATE messages SET status = 'read' WHERE account = ? AND id = ? AND status != 'deleted' RETURNING date",
        {account, id});
    if (!message || !date)
        throw Refusal(NO_SUCH_MESSAGE);

    MessageCallResult answer = Describe(*message, "read", *date);
    answer.message = message->body;
    answer.message.image_url = request.Locate(message->body.image_url);
    return ToJson(answer);
}

std::string InboxService::Delete(const std::string& account, const Request& request)
{
    // Matches a row whatever its status, so deleting twice succeeds, as does deleting a message
    // that has left the catalogue.
    const bool isKnown = m_Database.Execute("UPDATE messages SET status = 'deleted' WHERE account = ? AND id = ?",
                                            {account, request.Parameter("messageid")});
    Require(isKnown, NO_SUCH_MESSAGE);
    return R"({"success":true})";
}

} // namespace Velmora::Server
