#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora::Server {

// What the services answer on which method and path, and how large a body each may be sent.
class HttpRoutes {
public:
    // A request that has arrived whole, its path and query decoded.
    struct Asked {
        std::string method;
        std::string path;
        std::multimap<std::string, std::string> query;
        std::string body;
        bool acceptsGzip = false;
    };
    struct Answer {
        int status = 200;
        std::string type;
        std::string body;
        // When set, the body is these bytes, which many answers may share rather than each hold a copy.
        std::shared_ptr<const std::string> shared;
        bool isGzipped = false; // Set by the front for a client that takes it.
    };
    using Handler = std::function<Answer(const Asked&)>;
    // The body of an answer that turns a request down.
    using FailureFormat = std::string (*)(int status, const std::string& reason);

    struct Route {
        std::string method;
        std::string path; // Matched whole, or as the beginning of the path when isPrefix.
        bool isPrefix = false;
        size_t maxBodyBytes = 0;         // What the route needs at most: a body over it is refused before it is read.
        FailureFormat failure = nullptr; // The front's own when null.
        Handler handler;
    };

    explicit HttpRoutes(FailureFormat failure) : m_Failure(failure) {}

    void Add(Route route) { m_Routes.push_back(std::move(route)); }

    // Null when nothing answers that method on that path.
    const Route* Find(std::string_view method, std::string_view path) const;

    // The body that turns down a request to that route, or to none.
    std::string Failure(const Route* route, int status, const std::string& reason) const;

private:
    FailureFormat m_Failure;
    std::vector<Route> m_Routes;
};

} // namespace Velmora::Server
