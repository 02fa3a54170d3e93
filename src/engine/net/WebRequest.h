#pragma once

#include "engine/net/WebTransport.h"

#include <memory>
#include <string>
#include <string_view>

namespace Velmora {

namespace Web {

// The real one unless another was set.
std::shared_ptr<WebTransport> transport();
void SetTransport(std::shared_ptr<WebTransport> transport);

// Called by the engine once a frame.
void Poll();

} // namespace Web

// A request under way: made, it is sent; destroyed, it is cancelled. A routine keeps one as a local and waits with
// while (!request.isDone()) co_await NextFrame();.
class WebRequest {
public:
    // A download fails when no byte has come for this many seconds of real time.
    static constexpr int STALL_LIMIT = 20;

    // Has no time limit of its own.
    explicit WebRequest(HttpRequest request);

    // A GET of a file of any size, which may take as long as it keeps moving.
    static WebRequest Download(std::string url);

    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest();

    // Also where a stalled download is given up, so keep asking.
    bool isDone();

    // No whole answer came. An answer with an error status is still an answer: see responseCode.
    bool isNetworkError() const { return !error().empty(); }
    const std::string& error() const { return response().error; }

    // The HTTP status, or -1 without an answer.
    int responseCode() const { return response().status; }

    // For a file: why what came is not the file, an error status included. Empty when it is.
    std::string downloadError() const;
    // A download given up because its bytes stopped coming.
    bool isStalled() const { return m_IsStalled; }

    const std::string& contentEncoding() const { return response().contentEncoding; }

    // The body as it was sent.
    const std::string& data() const { return response().body; }

    // The body, or nothing when it is compressed.
    std::string_view text() const;

    uint64_t downloadedBytes() const { return data().size(); }

    // From 0 to 1.
    float downloadProgress() const;

    // Ends the request with an error.
    void Abort(std::string reason = "Request aborted");

private:
    WebRequest(HttpRequest request, bool watchesForStall);

    const HttpResponse& response() const { return m_Exchange->response; }

    std::shared_ptr<WebTransport> m_Transport;
    std::shared_ptr<WebExchange> m_Exchange;
    bool m_WatchesForStall;
    bool m_IsStalled = false;
    uint64_t m_BytesAtLastMove = 0;
    double m_TimeOfLastMove;
};

} // namespace Velmora
