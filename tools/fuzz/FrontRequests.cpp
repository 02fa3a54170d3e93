#include "server/HttpRoutes.h"
#include "server/RequestReader.h"
#include "tools/fuzz/Entry.h"

// An input is what a client sends on one connection, after one byte that says into what pieces the network cuts it.
// However it is cut, it must read as the same requests, each within its route. Where a refusal comes may depend on
// the cuts: a header whose first line is wrong is refused at once when the line comes whole in one piece, and
// otherwise once the header has ended, or has grown over its limit.

namespace Velmora {
namespace {

using namespace Server;

constexpr size_t MAX_HEADER_BYTES = 1024;
constexpr size_t SMALL_BODY_BYTES = 64;
constexpr size_t LARGE_BODY_BYTES = 512;

HttpRoutes Routes()
{
    HttpRoutes routes([](int, const std::string&) { return std::string(); });
    for (const char* path : {"/serverTime", "/save", "/profile/"})
        routes.Add({.method = "GET", .path = path});
    routes.Add({.method = "GET", .path = "/content/", .isPrefix = true});
    routes.Add({.method = "DELETE", .path = "/save"});
    routes.Add({.method = "POST", .path = "/save", .maxBodyBytes = SMALL_BODY_BYTES});
    routes.Add({.method = "POST", .path = "/progression", .maxBodyBytes = LARGE_BODY_BYTES});
    return routes;
}

bool IsRefusal(int status)
{
    return status == 400 || status == 404 || status == 411 || status == 413 || status == 431;
}

// A line for each request read; a refusal ends the connection.
std::string ReadAll(const HttpRoutes& routes, std::string_view bytes, size_t pieceBytes)
{
    RequestReader reader(routes, MAX_HEADER_BYTES);
    std::string read;
    std::string waiting;
    for (size_t at = 0; at < bytes.size() && reader.state() != RequestReader::State::Refused; at += pieceBytes) {
        waiting.append(bytes.substr(at, pieceBytes));
        for (;;) {
            const size_t used = reader.Read(waiting);
            Expect(used <= waiting.size(), "no more is read than is given");
            waiting.erase(0, used);
            if (reader.state() == RequestReader::State::Refused)
                Expect(IsRefusal(reader.refusedStatus()), "a refusal is one that the services list");
            if (reader.state() != RequestReader::State::Whole)
                break;
            const HttpRoutes::Route* route = reader.route();
            const HttpRoutes::Asked asked = reader.Take();
            Expect(route == routes.Find(asked.method, asked.path), "a request goes to the route of its path");
            Expect(asked.body.size() <= (route ? route->maxBodyBytes : 0), "a body is within its route's limit");
            read +=
                asked.method + " " + asked.path + " " + std::to_string(asked.query.size()) + " " + asked.body + "\n";
        }
        Expect(waiting.size() <= bytes.size(), "what waits was sent");
    }
    return read;
}

} // namespace

void Fuzz(std::string_view bytes)
{
    if (bytes.empty())
        return;
    static const HttpRoutes routes = Routes();
    const size_t pieceBytes = 1 + static_cast<unsigned char>(bytes.front()) % 32;
    bytes.remove_prefix(1);
    Expect(ReadAll(routes, bytes, pieceBytes) == ReadAll(routes, bytes, bytes.size() + 1),
           "the bytes read the same however they are cut");
}

} // namespace Velmora
