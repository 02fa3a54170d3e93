#include "server/RequestReader.h"

#include <gtest/gtest.h>

namespace Velmora::Server {
namespace {

HttpRoutes Routes()
{
    HttpRoutes routes([](int status, const std::string&) { return std::to_string(status); });
    routes.Add({.method = "GET", .path = "/save"});
    routes.Add({.method = "POST", .path = "/save", .maxBodyBytes = 10});
    routes.Add({.method = "GET", .path = "/content/", .isPrefix = true});
    return routes;
}

// What the reader made of some bytes, fed in pieces of one size: a line for each request, whole or refused.
std::string ReadInPieces(const std::string& bytes, size_t pieceBytes, size_t maxHeaderBytes = 256)
{
    const HttpRoutes routes = Routes();
    RequestReader reader(routes, maxHeaderBytes);
    std::string read;
    std::string waiting;
    for (size_t at = 0; at < bytes.size() && reader.state() != RequestReader::State::Refused; at += pieceBytes) {
        waiting += bytes.substr(at, pieceBytes);
        for (;;) {
            waiting.erase(0, reader.Read(waiting));
            if (reader.state() == RequestReader::State::Refused)
                read += std::to_string(reader.refusedStatus()) + ";";
            if (reader.state() != RequestReader::State::Whole)
                break;
            const bool isRouted = reader.route() != nullptr;
            const bool keepsAlive = reader.keepsAlive();
            const HttpRoutes::Asked asked = reader.Take();
            read += fmt::format("{} {}{}{}", asked.method, asked.path, isRouted ? "" : " unrouted",
                                keepsAlive ? "" : " closes");
            for (const auto& [key, value] : asked.query)
                read += fmt::format(" [{}]=[{}]", key, value);
            read += fmt::format(" <{}>;", asked.body);
        }
    }
    return read;
}

// However the bytes are cut into pieces, as the network may, they read the same.
TEST(RequestReader, ReadsRequestsAndTurnsAwayWhatNoRouteTakes)
{
    const std::pair<std::string, std::string> cases[] = {
        {"GET /save?a=1&b=x+y%21&a=2&%zz HTTP/1.1\r\n\r\n", "GET /save [%zz]=[] [a]=[1] [a]=[2] [b]=[x y!] <>;"},
        {"POST /save HTTP/1.1\r\nContent-Length: 3\r\n\r\nabcGET /content/a%2Fb HTTP/1.0\r\n\r\n",
         "POST /save <abc>;GET /content/a/b closes <>;"},
        {"GET /other HTTP/1.1\r\nConnection: close\r\n\r\n", "GET /other unrouted closes <>;"},
        {"POST /save HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\n{}", "POST /save <{}>;"},
        // Over the route's limit, a body for a route that takes none, and one for no route at all.
        {"POST /save HTTP/1.1\r\nContent-Length: 11\r\n\r\n", "413;"},
        {"GET /save HTTP/1.1\r\nContent-Length: 1\r\n\r\nx", "413;"},
        {"POST /other HTTP/1.1\r\nContent-Length: 1\r\n\r\nx", "404;"},
        {"POST /save HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nx\r\n0\r\n\r\n", "411;"},
        {"POST /save HTTP/1.1\r\nTransfer-Encoding: gzip\r\nContent-Length: 1\r\n\r\nx", "411;"},
        {"POST /save HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nabc", "400;"},
        {"POST /save HTTP/1.1\r\nContent-Length: -1\r\n\r\n", "400;"},
        {"GET /save HTTP/1.1\r\nnot a header\r\n\r\n", "400;"},
        {"GET /save HTTP/1.1\r\nX: " + std::string(300, 'x') + "\r\n\r\n", "431;"},
        {"GET /save?a=1 HTTP/1.1\r\n\r\nnonsense\r\n\r\n", "GET /save [a]=[1] <>;400;"},
    };
    for (const auto& [bytes, expected] : cases) {
        for (size_t piece = 1; piece <= bytes.size(); piece = piece < 8 ? piece + 1 : piece * 2)
            EXPECT_EQ(ReadInPieces(bytes, piece), expected) << bytes.substr(0, 60) << " in pieces of " << piece;
    }
}

// Each field costs the parser far more than its bytes: a header of thousands of tiny fields within the byte limit
// would hold many times that limit for as long as its body takes.
TEST(RequestReader, TurnsAwayAHeaderOfMoreFieldsThanAnyRequestNeeds)
{
    const auto header = [](int fields) {
        std::string bytes = "POST /save HTTP/1.1\r\n";
        for (int field = 0; field < fields; ++field)
            bytes += "a:\r\n";
        return bytes + "Content-Length: 2\r\n\r\n{}";
    };
    for (const size_t piece : {size_t{7}, size_t{1} << 20}) {
        EXPECT_EQ(ReadInPieces(header(30), piece, 16 * 1024), "POST /save <{}>;");
        EXPECT_EQ(ReadInPieces(header(3000), piece, 16 * 1024), "431;");
        // Told as soon as it has too many, before the parser reads them all, and without waiting for the rest.
        EXPECT_EQ(ReadInPieces(header(3000).substr(0, 8000), piece, 16 * 1024), "431;");
    }
}

// A client that waits for leave to send its body is given it once, and only while the body has not come.
TEST(RequestReader, KnowsHowFarARequestHasCome)
{
    const HttpRoutes routes = Routes();
    RequestReader reader(routes, 256);
    EXPECT_EQ(reader.Read(""), 0u);
    EXPECT_FALSE(reader.hasBegun());
    const std::string header = "POST /save HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\n";
    EXPECT_EQ(reader.Read(header.substr(0, 10)), 0u);
    EXPECT_TRUE(reader.hasBegun());
    EXPECT_EQ(reader.Read(header), header.size());
    EXPECT_TRUE(reader.TakeContinue());
    EXPECT_FALSE(reader.TakeContinue());
    EXPECT_EQ(reader.Read("{}"), 2u);
    ASSERT_EQ(reader.state(), RequestReader::State::Whole);
    EXPECT_EQ(reader.Take().body, "{}");
    EXPECT_FALSE(reader.hasBegun());

    EXPECT_EQ(reader.Read(header + "{}"), header.size() + 2);
    EXPECT_FALSE(reader.TakeContinue());
    EXPECT_EQ(reader.state(), RequestReader::State::Whole);
}

} // namespace
} // namespace Velmora::Server
