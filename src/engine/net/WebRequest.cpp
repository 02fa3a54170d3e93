/*
 * Gives callers a request object over a shared transport. The constructor starts the exchange,
 * Web::Poll lets the transport fill in its response, and the accessors read that response in
 * place. Progress therefore needs both Poll and, for downloads, repeated calls of isDone, which
 * also watches for stalls.
 */
#include "engine/net/WebRequest.h"

#include "engine/core/Time.h"

#include <fmt/core.h>

#include <algorithm>

namespace Velmora {

namespace {

constexpr int HTTP_OK = 200;

std::shared_ptr<WebTransport> s_Transport;

} // namespace

std::shared_ptr<WebTransport> Web::transport()
{
    if (!s_Transport)
        s_Transport = CreateCurlTransport();
    return s_Transport;
}

void Web::SetTransport(std::shared_ptr<WebTransport> transport)
{
    s_Transport = std::move(transport);
}

void Web::Poll()
{
    if (s_Transport)
        s_Transport->Poll();
}

WebRequest::WebRequest(HttpRequest request) : WebRequest(std::move(request), false) {}

WebRequest::WebRequest(HttpRequest request, bool watchesForStall)
    : m_Transport(Web::transport()),
      m_Exchange(std::make_shared<WebExchange>(WebExchange{.request = std::move(request)})),
      m_WatchesForStall(watchesForStall),
      m_TimeOfLastMove(Time::unscaledTime())
{
    m_Transport->Start(m_Exchange);
}

WebRequest WebRequest::Download(std::string url)
{
    return {{.url = std::move(url)}, true};
}

WebRequest::~WebRequest()
{
    // Without this the transport, which shares the exchange, would carry on with it.
    m_Transport->Cancel(*m_Exchange);
}

bool WebRequest::isDone()
{
    if (response().isDone || !m_WatchesForStall)
        return response().isDone;

    const double now = Time::unscaledTime();
    // Any growth of the body restarts the clock. With the last growth noted at 100 s, a call at
    // 119 s waits on and one at 120.5 s aborts.
    if (downloadedBytes() != m_BytesAtLastMove) {
        m_BytesAtLastMove = downloadedBytes();
        m_TimeOfLastMove = now;
    } else if (now - m_TimeOfLastMove > STALL_LIMIT) {
        Abort(fmt::format("No data received for {} seconds", STALL_LIMIT));
        m_IsStalled = true;
    }
    return response().isDone;
}

std::string WebRequest::downloadError() const
{
    // With status 200 the error is empty, which means success; a 404 gives "HTTP response code:
    // 404".
    if (isNetworkError() || responseCode() == HTTP_OK)
        return error();
    return fmt::format("HTTP response code: {}", responseCode());
}

std::string_view WebRequest::text() const
{
    return contentEncoding().empty() || contentEncoding() == "identity" ? data() : std::string_view();
}

float WebRequest::downloadProgress() const
{
    if (response().isDone && !isNetworkError())
        return 1;
    // Without a known size there is nothing to divide by, so progress stays 0 until the end.
    if (response().expectedBytes == 0)
        return 0;
    return std::min(1.0f, static_cast<float>(downloadedBytes()) / static_cast<float>(response().expectedBytes));
}

void WebRequest::Abort(std::string reason)
{
    if (response().isDone)
        return;
    // Cancelled first, so that the transport lets go of the exchange before its outcome is written
    // here.
    m_Transport->Cancel(*m_Exchange);
    m_Exchange->response.isDone = true;
    m_Exchange->response.error = std::move(reason);
}

} // namespace Velmora
