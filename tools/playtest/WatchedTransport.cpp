/*
 * Stands between the game and the real transport, records the requests and spoils answers on
 * demand. Start notes a request and settles its fault at once; the next Poll passes it to Carry,
 * which makes up an answer or has Serve get one. AskServer blocks until the server has replied or
 * its patience ends, so the real delay costs the game no extra polls. Serve also writes the
 * journal and remembers the last GET of each path for AskAgain.
 */
#include "tools/playtest/WatchedTransport.h"

#include "engine/device/Device.h"
#include "engine/net/Gzip.h"

#include <chrono>
#include <thread>

namespace Velmora {
namespace {

using namespace std::chrono_literals;

constexpr auto SERVER_PATIENCE = 30s;
constexpr auto POLL_INTERVAL = 200us;
constexpr size_t LARGEST_ANSWER = 1 << 24;
constexpr int HTTP_OK = 200;
constexpr int HTTP_NOT_FOUND = 404;
constexpr int HTTP_UNAUTHORIZED = 401;
constexpr int HTTP_SERVER_ERROR = 500;

SeenRequest Describe(const HttpRequest& request)
{
    const std::string& url = request.url;
    const size_t scheme = url.find("://");
    const size_t query = std::min(url.find('?'), url.size());
    const size_t path = std::min(url.find('/', scheme == std::string::npos ? 0 : scheme + 3), query);
    return {request.method, url.substr(path, query - path), url.substr(std::min(query + 1, url.size())), request.body};
}

HttpResponse Answer(int status, std::string body)
{
    return {.isDone = true, .status = status, .body = std::move(body)};
}

HttpResponse NoAnswer(std::string error)
{
    return {.isDone = true, .error = std::move(error)};
}

std::string PlainBodyOf(const HttpResponse& response)
{
    if (response.contentEncoding != "gzip")
        return response.body;
    const Result<std::string> inflated = InflateGzip(response.body, LARGEST_ANSWER);
    return inflated ? *inflated : "";
}

HttpResponse WithOneByteChanged(HttpResponse response)
{
    // The middle byte has all its bits turned, so it always differs while the length stays the
    // same: byte 5 of 10. An empty body is left as it is.
    if (!response.body.empty())
        response.body[response.body.size() / 2] ^= '\xff';
    return response;
}

} // namespace

void WatchedTransport::AddFault(std::string path, FaultMode mode, int count)
{
    m_Faults.push_back({.path = std::move(path), .count = count, .mode = mode});
}

void WatchedTransport::AnswerWith(std::string path, HttpResponse response)
{
    response.isDone = true;
    // No mode is set, and that is how Carry knows to return this answer.
    m_Faults.push_back({.path = std::move(path), .answer = std::move(response)});
}

void WatchedTransport::DeliverLostAnswers()
{
    for (auto& [exchange, response] : std::exchange(m_Lost, {}))
        exchange->response = std::move(response);
}

std::string WatchedTransport::AskAgain(const std::string& path)
{
    const auto last = m_LastGets.find(path);
    // Asks past all faults, and is journalled as not delivered because the game never gets it.
    // Serve assigns to m_LastGets itself, hence the copy of the request.
    return last == m_LastGets.end() ? "" : PlainBodyOf(Serve(HttpRequest(last->second), false));
}

void WatchedTransport::Start(std::shared_ptr<WebExchange> exchange)
{
    m_Seen.push_back(Describe(exchange->request));
    // Without a network the request is dropped before TakeFault is asked, so no fault is used up
    // by it.
    if (Device::reachability() == Reachability::None)
        m_Queue.push_back({std::move(exchange), Fault{.mode = FaultMode::Drop}});
    else
        m_Queue.push_back({std::move(exchange), TakeFault(m_Seen.back().path)});
}

void WatchedTransport::Poll()
{
    // The queue is emptied before the walk, so a request that starts meanwhile waits for the next
    // poll.
    for (const Pending& pending : std::exchange(m_Queue, {}))
        pending.exchange->response = Carry(pending);
}

void WatchedTransport::Cancel(const WebExchange& exchange)
{
    std::erase_if(m_Queue, [&](const Pending& pending) { return pending.exchange.get() == &exchange; });
    // An answer held back must not reach an exchange that was cancelled since.
    std::erase_if(m_Lost, [&](const auto& lost) { return lost.first.get() == &exchange; });
}

std::optional<Fault> WatchedTransport::TakeFault(const std::string& path)
{
    for (Fault& fault : m_Faults) {
        // The first fault with uses left wins, so those for the same path are spent in the order
        // they were added.
        if (fault.count > 0 && path.find(fault.path) != std::string::npos) {
            --fault.count;
            return fault;
        }
    }
    return std::nullopt;
}

HttpResponse WatchedTransport::Carry(const Pending& pending)
{
    const HttpRequest& request = pending.exchange->request;
    if (!pending.fault)
        return Serve(request, true);
    if (!pending.fault->mode)
        return pending.fault->answer;

    // Flip and Lose do reach the server, which may change its state although the game gets a
    // damaged answer or none. The other modes never ask it.
    switch (*pending.fault->mode) {
    case FaultMode::Drop: return NoAnswer("Couldn't connect to server");
    case FaultMode::Refuse: return Answer(HTTP_OK, R"({"success":false})");
    case FaultMode::Garbage: return Answer(HTTP_OK, "}garbage{");
    case FaultMode::Missing: return Answer(HTTP_NOT_FOUND, "<html><body>404 Not Found</body></html>");
    case FaultMode::Fail: return Answer(HTTP_SERVER_ERROR, "<html><body>500 Internal Server Error</body></html>");
    case FaultMode::Flip: return WithOneByteChanged(Serve(request, false));
    case FaultMode::Lose: m_Lost.emplace_back(pending.exchange, Serve(request, false)); break;
    case FaultMode::Stall: break;
    case FaultMode::Expired:
        return Answer(HTTP_UNAUTHORIZED,
                      R"({"success":false,"error_code":401,"error":"The session token is not valid."})");
    }
    // For Lose and Stall the response stays unfinished, so the game goes on waiting.
    return {};
}

HttpResponse WatchedTransport::Serve(const HttpRequest& request, bool delivered)
{
    HttpResponse response = AskServer(request);
    const SeenRequest seen = Describe(request);
    // Content downloads are neither journalled nor available to AskAgain.
    if (seen.path.starts_with("/content/"))
        return response;
    m_Journal.push_back({seen, PlainBodyOf(response), delivered});
    if (seen.method == "GET")
        m_LastGets[seen.path] = request;
    return response;
}

HttpResponse WatchedTransport::AskServer(const HttpRequest& request)
{
    const auto exchange = std::make_shared<WebExchange>(WebExchange{.request = request});
    // Measured in real time, as the virtual clock does not move while this loop blocks the frame.
    const auto deadline = std::chrono::steady_clock::now() + SERVER_PATIENCE;
    m_Real->Start(exchange);
    for (m_Real->Poll(); !exchange->response.isDone; m_Real->Poll()) {
        if (std::chrono::steady_clock::now() > deadline) {
            m_Real->Cancel(*exchange);
            return NoAnswer("The server does not answer");
        }
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
    return std::move(exchange->response);
}

} // namespace Velmora
