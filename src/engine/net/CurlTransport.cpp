/*
 * Carries HTTP exchanges through libcurl's multi interface without blocking. Start wraps an
 * exchange in a Transfer, which sets up an easy handle and attaches it to the shared multi handle.
 * Bytes move only inside Poll, where OnBytes appends them to the exchange's response; Poll then
 * notes the expected sizes and finishes and erases the transfers that have ended. Destroying a
 * Transfer is what detaches it, so ending and cancelling both come down to removing it from the
 * list.
 */
#include "engine/net/WebTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <list>

namespace Velmora {

namespace {

constexpr const char* PROTOCOLS = "http,https";
constexpr long MAX_REDIRECTS = 5;
constexpr long RECEIVE_BUFFER_BYTES = 512L * 1024;
constexpr size_t MAX_ANSWER_BYTES = size_t{512} * 1024 * 1024;

// Called by libcurl, which passes 1 as the second argument, so count is the number of bytes.
// Returning fewer than count makes libcurl end the transfer with a write error, which Finish then
// reports.
size_t OnBytes(char* bytes, size_t, size_t count, void* response)
{
    std::string& body = static_cast<HttpResponse*>(response)->body;
    if (body.size() + count > MAX_ANSWER_BYTES)
        return 0;
    body.append(bytes, count);
    return count;
}

// One exchange in the hands of the library.
class Transfer {
public:
    Transfer(CURLM* multi, std::shared_ptr<WebExchange> exchange)
        : m_Multi(multi), m_Handle(curl_easy_init()), m_Exchange(std::move(exchange))
    {
        const HttpRequest& request = m_Exchange->request;
        curl_easy_setopt(m_Handle, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(m_Handle, CURLOPT_PROTOCOLS_STR, PROTOCOLS);
        curl_easy_setopt(m_Handle, CURLOPT_REDIR_PROTOCOLS_STR, PROTOCOLS);
        // Redirects are followed for GET only; another method receives the redirect itself as its
        // answer.
        curl_easy_setopt(m_Handle, CURLOPT_FOLLOWLOCATION, request.method == "GET" ? 1L : 0L);
        curl_easy_setopt(m_Handle, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
        // Keeps libcurl from using signals, which are unsafe in a program with several threads.
        curl_easy_setopt(m_Handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(m_Handle, CURLOPT_BUFFERSIZE, RECEIVE_BUFFER_BYTES);
        curl_easy_setopt(m_Handle, CURLOPT_WRITEFUNCTION, OnBytes);
        // A raw pointer into the exchange; the transfer's shared pointer keeps it valid for as
        // long as the handle exists.
        curl_easy_setopt(m_Handle, CURLOPT_WRITEDATA, &m_Exchange->response);
        // The user's proxy cannot reach services that run on this machine.
        if (request.url.starts_with("http://127.0.0.1:") || request.url.starts_with("http://localhost:"))
            curl_easy_setopt(m_Handle, CURLOPT_PROXY, "");
        SetMethodAndHeaders(request);
        curl_multi_add_handle(m_Multi, m_Handle);
    }

    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    ~Transfer()
    {
        // The order matters: the handle leaves the multi handle before it is cleaned up, and the
        // header list it refers to is freed last.
        curl_multi_remove_handle(m_Multi, m_Handle);
        curl_easy_cleanup(m_Handle);
        curl_slist_free_all(m_Headers);
    }

    CURL* handle() const { return m_Handle; }
    const WebExchange* exchange() const { return m_Exchange.get(); }

    void ReportSize()
    {
        curl_off_t length = 0;
        curl_easy_getinfo(m_Handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        // libcurl gives -1 for an unknown length, which becomes the 0 that means unknown here.
        m_Exchange->response.expectedBytes = static_cast<uint64_t>(std::max<curl_off_t>(length, 0));
    }

    void Finish(CURLcode result)
    {
        HttpResponse& response = m_Exchange->response;
        response.isDone = true;
        if (result != CURLE_OK) {
            response.error = curl_easy_strerror(result);
            return;
        }
        long status = 0;
        curl_easy_getinfo(m_Handle, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        curl_header* encoding = nullptr;
        // The -1 picks the last request of a redirect chain, so the encoding is that of the final
        // answer.
        if (curl_easy_header(m_Handle, "Content-Encoding", 0, CURLH_HEADER, -1, &encoding) == CURLHE_OK)
            response.contentEncoding = encoding->value;
    }

private:
    void SetMethodAndHeaders(const HttpRequest& request)
    {
        if (request.method == "POST") {
            // The explicit size lets the body hold zero bytes. libcurl does not copy the body
            // given next, so it must stay unchanged in the exchange until the transfer ends.
            curl_easy_setopt(m_Handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(m_Handle, CURLOPT_POSTFIELDS, request.body.c_str());
            // A header without a value removes the one libcurl would add itself, and with it the
            // wait for a "100 Continue" before a larger body.
            AddHeader("Expect:");
        } else if (request.method != "GET") {
            curl_easy_setopt(m_Handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        }
        if (!request.contentType.empty())
            AddHeader("Content-Type: " + request.contentType);
        // Sent as a plain header, so libcurl does not inflate the body and the caller gets it
        // compressed.
        if (request.acceptsGzip)
            AddHeader("Accept-Encoding: gzip");
        curl_easy_setopt(m_Handle, CURLOPT_HTTPHEADER, m_Headers);
    }

    void AddHeader(const std::string& line) { m_Headers = curl_slist_append(m_Headers, line.c_str()); }

    CURLM* m_Multi;
    CURL* m_Handle;
    curl_slist* m_Headers = nullptr;
    std::shared_ptr<WebExchange> m_Exchange;
};

class CurlTransport final : public WebTransport {
public:
    void Start(std::shared_ptr<WebExchange> exchange) override
    {
        m_Transfers.emplace_back(m_Multi.get(), std::move(exchange));
    }

    void Poll() override
    {
        if (m_Transfers.empty())
            return;
        int count = 0;
        curl_multi_perform(m_Multi.get(), &count);
        // Runs before finished transfers are erased, so an answer that ends within this poll still
        // reports its length.
        for (Transfer& transfer : m_Transfers)
            transfer.ReportSize();
        while (const CURLMsg* message = curl_multi_info_read(m_Multi.get(), &count)) {
            const auto transfer = std::ranges::find(m_Transfers, message->easy_handle, &Transfer::handle);
            // The result must be read before the erase: removing the handle invalidates the
            // message.
            transfer->Finish(message->data.result);
            m_Transfers.erase(transfer);
        }
    }

    void Cancel(const WebExchange& exchange) override
    {
        // Exchanges are matched by address, not by content. The response is left as it is, so
        // isDone stays unset unless the caller sets it.
        m_Transfers.remove_if([&](const Transfer& transfer) { return transfer.exchange() == &exchange; });
    }

    bool isBusy() const override { return !m_Transfers.empty(); }

private:
    // Declared before the transfers so that it is destroyed after them; their destructors still
    // use it.
    std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> m_Multi{curl_multi_init(), curl_multi_cleanup};
    // A list, because a Transfer can be neither copied nor moved.
    std::list<Transfer> m_Transfers;
};

} // namespace

std::unique_ptr<WebTransport> CreateCurlTransport()
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return std::make_unique<CurlTransport>();
}

} // namespace Velmora
