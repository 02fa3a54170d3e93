#include "online/OnlineManager.h"

#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/net/Gzip.h"
#include "engine/net/WebRequest.h"
#include "online/records/CallResult.h"

#include <array>

namespace Velmora {

namespace {

constexpr std::array<float, 3> TIMEOUT_SETTINGS = {20, 10, 30};
constexpr size_t MAX_INFLATED_BYTES = size_t{16} * 1024 * 1024;

using TextCallback = OnlineManager::TextCallback;

Result<std::string> ReadAnswer(const WebRequest& request, bool needsBody)
{
    if (request.isNetworkError())
        return Failure{request.error()};
    if (!needsBody || !request.text().empty())
        return std::string(request.text());
    if (request.contentEncoding() == "gzip")
        return OnlineManager::UncompressGZip(request.data());
    return Failure{"Request response cannot be read or is empty."};
}

// Whether the request shows the session token, in its address or its body.
bool Shows(const HttpRequest& http, const std::string& token)
{
    return !token.empty() && (http.url.find(token) != std::string::npos || http.body.find(token) != std::string::npos);
}

TextCallback InTurn(TextCallback answerAction, Action onSuccess)
{
    return [=](const std::string& url, const std::string& answer) {
        answerAction(url, answer);
        onSuccess();
    };
}

TextCallback WithBody(OnlineManager::PostCallback callback, const std::string& body)
{
    return [=](const std::string& url, const std::string& text) { callback(url, body, text); };
}

} // namespace

// A refused session token is renewed, and the request goes out once more with the new token in its place, so that
// the player never hears of it: the server refuses a token before it acts on anything. A second refusal is the answer,
// as the account itself may have changed.
Routine OnlineManager::Send(HttpRequest http, TextCallback onSuccess, TextCallback onError, Action onTimedOut,
                            TimeoutSetting timeout)
{
    const std::string url = http.url;
    const bool isGet = http.method == "GET";
    http.acceptsGzip = isGet;
    std::optional<WebRequest> request;
    for (bool mayRenew = true;; mayRenew = false) {
        const std::string sentWith = m_token;
        request.emplace(HttpRequest(http));
        const double start = Time::unscaledTime();
        while (!request->isDone()) {
            const auto elapsed = static_cast<float>(Time::unscaledTime() - start);
            if (elapsed <= GetTimeoutValue(timeout)) {
                co_await NextFrame();
                continue;
            }
            request->Abort(fmt::format("Time out after {} seconds", elapsed));
            if (onTimedOut) {
                onTimedOut();
                co_return;
            }
        }

        if (request->responseCode() != HTTP_UNKNOWN_SESSION)
            break;
        RenewSession(sentWith);
        if (!mayRenew || !Shows(http, sentWith))
            break;
        co_await Until([&] { return m_token != sentWith || m_RenewedToken != sentWith; });
        if (m_token == sentWith)
            break;
        http.url = Strings::Replace(http.url, sentWith, m_token);
        http.body = Strings::Replace(http.body, sentWith, m_token);
    }

    if (const Result<std::string> answer = ReadAnswer(*request, isGet))
        onSuccess(url, *answer);
    else
        onError(url, answer.error());
}

float OnlineManager::GetTimeoutValue(TimeoutSetting setting)
{
    return TIMEOUT_SETTINGS.at(static_cast<size_t>(setting));
}

Result<std::string> OnlineManager::UncompressGZip(std::string_view bytes)
{
    return InflateGzip(bytes, MAX_INFLATED_BYTES);
}

Routine OnlineManager::GET(std::string url, TextCallback onSuccess, TextCallback onError, Action onTimedOut,
                           TimeoutSetting timeout)
{
    return Send({.url = std::move(url)}, onSuccess, onError, onTimedOut, timeout);
}

Routine OnlineManager::GET(std::string url, TextCallback answerAction, Action onSuccess, Action onError,
                           Action onTimedOut, TimeoutSetting timeout)
{
    return GET(std::move(url), InTurn(answerAction, onSuccess), onError, onTimedOut, timeout);
}

Routine OnlineManager::POST(std::string url, std::string post, ContentType type, PostCallback onSuccess,
                            PostCallback onError, Action onTimedOut, TimeoutSetting timeout)
{
    const char* contentType =
        type == ContentType::URLENCODED ? "application/x-www-form-urlencoded" : "application/json";
    return Send({.method = "POST", .url = std::move(url), .contentType = contentType, .body = post},
                WithBody(onSuccess, post), WithBody(onError, post), onTimedOut, timeout);
}

Routine OnlineManager::DELETE(std::string url, TextCallback onSuccess, TextCallback onError, Action onTimedOut,
                              TimeoutSetting timeout)
{
    return Send({.method = "DELETE", .url = std::move(url)}, onSuccess, onError, onTimedOut, timeout);
}

Routine OnlineManager::DELETE(std::string url, TextCallback answerAction, Action onSuccess, Action onError,
                              Action onTimedOut, TimeoutSetting timeout)
{
    return DELETE(std::move(url), InTurn(answerAction, onSuccess), onError, onTimedOut, timeout);
}

Action OnlineManager::SharedTimeout() const
{
    return onTimeout.hasListeners() ? Action(onTimeout) : Action();
}

} // namespace Velmora
