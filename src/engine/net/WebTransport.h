#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Velmora {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::string contentType; // Of the body; empty when there is none.
    std::string body;
    bool acceptsGzip = false; // The answer may come compressed; inflating it is up to the caller.
};

struct HttpResponse {
    static constexpr int NO_ANSWER = -1;

    bool isDone = false;
    std::string error; // Why no whole answer came; empty when one did, whatever its status.
    int status = NO_ANSWER;
    std::string contentEncoding;
    std::string body;           // Grows as the answer comes in.
    uint64_t expectedBytes = 0; // 0 while unknown.
};

// A request and as much of its answer as has arrived.
struct WebExchange {
    HttpRequest request;
    HttpResponse response;
};

// What carries web requests. Tests and the playtest program wrap the real one to watch and to disturb the traffic.
class WebTransport {
public:
    virtual ~WebTransport() = default;

    // The response changes only during Poll.
    virtual void Start(std::shared_ptr<WebExchange> exchange) = 0;

    // Moves every exchange on as far as it can go without waiting.
    virtual void Poll() = 0;

    // Does nothing for an exchange that has ended.
    virtual void Cancel(const WebExchange& exchange) = 0;

    // Whether an answer is on its way.
    virtual bool isBusy() const = 0;
};

// Speaks http and https, and nothing else, and checks certificates.
std::unique_ptr<WebTransport> CreateCurlTransport();

} // namespace Velmora
