#pragma once

#include "engine/core/Record.h"
#include "engine/net/WebTransport.h"

#include <deque>
#include <map>
#include <utility>

namespace Velmora {

enum class FaultMode {
    Drop,    // fails, and never reaches the server
    Lose,    // the server acts, and no answer comes
    Refuse,  // an answer with success false
    Garbage, // an answer that is not JSON
    Missing, // a 404 page
    Flip,    // the server's answer with one byte changed
    Stall,   // nothing happens
    Expired, // the session token is refused, as the server does one that it no longer knows
    Fail,    // a 500 page: the server failed
};
ENUM_NAMES(FaultMode, Drop, Lose, Refuse, Garbage, Missing, Flip, Stall, Expired, Fail)

// What goes wrong with the next requests whose path contains a text.
struct Fault {
    std::string path;
    int count = 1;
    std::optional<FaultMode> mode;
    HttpResponse answer; // given when there is no mode

    RECORD(path, count, mode)
};

struct SeenRequest {
    std::string method;
    std::string path;
    std::string query;
    std::string body;

    RECORD(method, path, query, body)
};

// A request that reached the services, with what they really answered.
struct ServedRequest {
    SeenRequest request;
    std::string answer;
    bool delivered = false; // the game got that answer, unharmed

    RECORD(request, answer, delivered)
};

// Real HTTP made repeatable: each Poll carries out the requests of the last frame one after another, to their ends,
// so that no time passes on the game's clock meanwhile. It notes the requests, and disturbs those it is told to.
// While the device has no network, every request fails.
class WatchedTransport final : public WebTransport {
public:
    explicit WatchedTransport(std::vector<Fault> faults = {}, std::vector<ServedRequest> journal = {})
        : m_Faults(std::move(faults)), m_Journal(std::move(journal))
    {
    }

    const std::vector<Fault>& faults() const { return m_Faults; }
    void AddFault(std::string path, FaultMode mode, int count = 1);
    void ClearFaults() { m_Faults.clear(); }
    void AnswerWith(std::string path, HttpResponse response);

    // Hands over the answers that Lose has kept back, to the requests that still wait for them.
    void DeliverLostAnswers();

    // Those since the last call.
    std::vector<SeenRequest> TakeRequests() { return std::exchange(m_Seen, {}); }

    // All but the downloads, oldest first.
    const std::vector<ServedRequest>& journal() const { return m_Journal; }
    // Repeats this run's last GET of a path behind the game's back, and gives the answer's body.
    std::string AskAgain(const std::string& path);

    void Start(std::shared_ptr<WebExchange> exchange) override;
    void Poll() override;
    void Cancel(const WebExchange& exchange) override;
    bool isBusy() const override { return !m_Queue.empty(); }

private:
    struct Pending {
        std::shared_ptr<WebExchange> exchange;
        std::optional<Fault> fault;
    };

    std::optional<Fault> TakeFault(const std::string& path);
    HttpResponse AskServer(const HttpRequest& request);
    HttpResponse Serve(const HttpRequest& request, bool delivered);
    HttpResponse Carry(const Pending& pending);

    std::unique_ptr<WebTransport> m_Real = CreateCurlTransport();
    std::vector<Fault> m_Faults;
    std::vector<ServedRequest> m_Journal;
    std::map<std::string, HttpRequest> m_LastGets; // by path
    std::deque<Pending> m_Queue;
    std::vector<std::pair<std::shared_ptr<WebExchange>, HttpResponse>> m_Lost;
    std::vector<SeenRequest> m_Seen;
};

} // namespace Velmora
