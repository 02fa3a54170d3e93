#include "server/RequestReader.h"

#include <boost/beast/core/string.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/rfc7230.hpp>
#include <boost/beast/http/string_body.hpp>

#include <iterator>

namespace Velmora::Server {

namespace http = boost::beast::http;

namespace {

constexpr int HTTP_BAD_REQUEST = 400;
constexpr int HTTP_NOT_FOUND = 404;
constexpr int HTTP_LENGTH_REQUIRED = 411;
constexpr int HTTP_TOO_LARGE = 413;
constexpr int HTTP_HEADER_TOO_LARGE = 431;
constexpr int HEX_BASE = 16;
constexpr unsigned HTTP_1_1 = 11;
// Far above the dozen that a client of the game sends. The parser keeps each field on its own, at some hundred bytes
// whatever its size, so a header of thousands of empty fields would hold many times the header's limit.
constexpr size_t MAX_HEADER_FIELDS = 64;

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Percent escapes decoded; in a query, '+' is a space. An escape that is not one is kept as it is.
std::string Decoded(std::string_view text, bool isQuery)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '%' && at + 2 < text.size()) {
            const int high = HexDigit(text[at + 1]);
            const int low = HexDigit(text[at + 2]);
            if (high >= 0 && low >= 0) {
                decoded += static_cast<char>(high * HEX_BASE + low);
                at += 2;
                continue;
            }
        }
        decoded += isQuery && c == '+' ? ' ' : c;
    }
    return decoded;
}

std::multimap<std::string, std::string> DecodedQuery(std::string_view query)
{
    std::multimap<std::string, std::string> pairs;
    while (!query.empty()) {
        const size_t end = std::min(query.find('&'), query.size());
        const std::string_view pair = query.substr(0, end);
        query.remove_prefix(std::min(end + 1, query.size()));
        if (pair.empty())
            continue;
        const size_t equals = std::min(pair.find('='), pair.size());
        pairs.emplace(Decoded(pair.substr(0, equals), true),
                      Decoded(pair.substr(std::min(equals + 1, pair.size())), true));
    }
    return pairs;
}

int StatusOf(const boost::system::error_code& error)
{
    if (error == http::error::header_limit)
        return HTTP_HEADER_TOO_LARGE;
    if (error == http::error::body_limit)
        return HTTP_TOO_LARGE;
    if (error == http::error::bad_transfer_encoding)
        return HTTP_LENGTH_REQUIRED;
    return HTTP_BAD_REQUEST;
}

const char* ReasonOf(int status)
{
    switch (status) {
    case HTTP_HEADER_TOO_LARGE: return "The request's header is too large.";
    case HTTP_TOO_LARGE: return "The request is too large.";
    case HTTP_LENGTH_REQUIRED: return "The request must give the length of its body.";
    default: return "The request cannot be read.";
    }
}

} // namespace

class RequestReader::Parser : public http::request_parser<http::string_body> {};

RequestReader::RequestReader(const HttpRoutes& routes, size_t maxHeaderBytes)
    : m_Routes(routes), m_MaxHeaderBytes(maxHeaderBytes)
{
    Begin();
}

RequestReader::~RequestReader() = default;

void RequestReader::Begin()
{
    m_Parser = std::make_unique<Parser>();
    // The limit is judged here, on the bytes, so that it falls in the same place however the header comes in pieces;
    // the parser's own, further out, only keeps it from looking for the header's end without bound.
    m_Parser->header_limit(static_cast<uint32_t>(2 * m_MaxHeaderBytes));
    m_HeaderBytes = 0;
    m_ScannedBytes = 0;
    m_HeaderLines = 0;
    m_LineLength = 0;
    m_HasLastLine = false;
    // The route, known only once the header is in, sets the limit; until then a length is not judged.
    m_Parser->body_limit(boost::none);
    m_State = State::Reading;
    m_HasBegun = false;
    m_HasHeader = false;
    m_WantsContinue = false;
    m_KeepsAlive = false;
    m_IsOldVersion = false;
    m_Route = nullptr;
}

size_t RequestReader::Read(std::string_view bytes)
{
    size_t used = 0;
    while (m_State == State::Reading && used < bytes.size()) {
        if (!m_HasHeader && !CountLines(bytes.substr(used))) {
            Refuse(HTTP_HEADER_TOO_LARGE, ReasonOf(HTTP_HEADER_TOO_LARGE));
            break;
        }
        boost::system::error_code error;
        const size_t count = m_Parser->put(boost::asio::const_buffer(bytes.data() + used, bytes.size() - used), error);
        used += count;
        // The parser takes nothing of a header until it is whole, but it has begun.
        m_HasBegun = true;
        if (!m_HasHeader)
            m_HeaderBytes += count;
        if (error == http::error::need_more) {
            // What waits is all of the header so far.
            if (!m_HasHeader && m_HeaderBytes + bytes.size() - used > m_MaxHeaderBytes)
                Refuse(HTTP_HEADER_TOO_LARGE, ReasonOf(HTTP_HEADER_TOO_LARGE));
            break;
        }
        if (error) {
            Refuse(StatusOf(error), ReasonOf(StatusOf(error)));
            break;
        }
        if (m_Parser->is_header_done() && !m_HasHeader)
            ReadHeader();
        if (m_State == State::Reading && m_Parser->is_done()) {
            const auto& header = m_Parser->get();
            m_KeepsAlive = header.keep_alive();
            m_IsOldVersion = header.version() < HTTP_1_1;
            m_Asked.body = m_Parser->release().body();
            m_State = State::Whole;
            m_WantsContinue = false;
        }
        if (count == 0)
            break;
    }
    return used;
}

// The parser reads a header only once it has come whole, and then all of its fields at once, each at some cost: the
// lines are counted first, as they come, so that a header of thousands of fields is turned away before it is parsed.
bool RequestReader::CountLines(std::string_view header)
{
    const size_t end = std::min(header.size(), m_MaxHeaderBytes + 1);
    for (; m_ScannedBytes < end && !m_HasLastLine; ++m_ScannedBytes) {
        const char c = header[m_ScannedBytes];
        if (c == '\r')
            continue;
        if (c != '\n') {
            ++m_LineLength;
            continue;
        }
        // Empty lines before the request line are not its end.
        m_HasLastLine = m_LineLength == 0 && m_HeaderLines > 0;
        m_HeaderLines += m_LineLength > 0 ? 1 : 0;
        m_LineLength = 0;
    }
    // The request line, then the fields.
    return m_HeaderLines <= MAX_HEADER_FIELDS + 1;
}

void RequestReader::ReadHeader()
{
    m_HasHeader = true;
    if (m_HeaderBytes > m_MaxHeaderBytes)
        return Refuse(HTTP_HEADER_TOO_LARGE, ReasonOf(HTTP_HEADER_TOO_LARGE));
    const auto& header = m_Parser->get();
    if (static_cast<size_t>(std::distance(header.begin(), header.end())) > MAX_HEADER_FIELDS)
        return Refuse(HTTP_HEADER_TOO_LARGE, ReasonOf(HTTP_HEADER_TOO_LARGE));
    // Only a length says where a body ends before the body has come; no request of the game needs more.
    if (header.count(http::field::transfer_encoding) > 0)
        return Refuse(HTTP_LENGTH_REQUIRED, ReasonOf(HTTP_LENGTH_REQUIRED));

    const std::string_view target = header.target();
    const size_t queryStart = std::min(target.find('?'), target.size());
    m_Asked = {.method = std::string(header.method_string()),
               .path = Decoded(target.substr(0, queryStart), false),
               .query = DecodedQuery(target.substr(std::min(queryStart + 1, target.size())))};
    m_Route = m_Routes.Find(m_Asked.method, m_Asked.path);
    for (const auto coding : http::token_list(header[http::field::accept_encoding]))
        m_Asked.acceptsGzip = m_Asked.acceptsGzip || boost::beast::iequals(coding, std::string_view("gzip"));

    const uint64_t length = m_Parser->content_length().value_or(0);
    // A body for nothing that answers would be read for no one.
    if (!m_Route && length > 0)
        return Refuse(HTTP_NOT_FOUND, "The request cannot be served.");
    const size_t limit = m_Route ? m_Route->maxBodyBytes : 0;
    if (length > limit)
        return Refuse(HTTP_TOO_LARGE, ReasonOf(HTTP_TOO_LARGE));
    m_Parser->body_limit(limit);
    m_WantsContinue =
        !m_Parser->is_done() && boost::beast::iequals(header[http::field::expect], std::string_view("100-continue"));
}

bool RequestReader::TakeContinue()
{
    return std::exchange(m_WantsContinue, false);
}

HttpRoutes::Asked RequestReader::Take()
{
    HttpRoutes::Asked asked = std::move(m_Asked);
    m_Asked = {};
    Begin();
    return asked;
}

void RequestReader::Refuse(int status, std::string reason)
{
    // The connection may linger after the refusal; what was parsed of the request is not kept for it.
    m_Parser = std::make_unique<Parser>();
    m_State = State::Refused;
    m_RefusedStatus = status;
    m_RefusedReason = std::move(reason);
}

} // namespace Velmora::Server
