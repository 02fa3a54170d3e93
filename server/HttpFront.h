#pragma once

#include "server/HttpRoutes.h"

#include <chrono>
#include <memory>
#include <string>

namespace Velmora::Server {

// The services' HTTP server, made for clients that may be slow or hostile. One thread reads and writes every
// connection, never waiting on any; a few workers answer the requests that have come whole. A connection carries
// request after request, answered in order. No client may hold the rest out: see docs/services.md, "Slow clients".
class HttpFront {
public:
    struct Limits {
        std::chrono::milliseconds requestDeadline; // From the connection, or a later request's first byte, to its last.
        std::chrono::milliseconds idleTime;        // Between an answer and the next request on the connection.
        std::chrono::milliseconds answerStall;     // The longest that a client may go without taking any of its answer.
        size_t maxHeaderBytes = 0;
        size_t maxConnections = 0;          // Open at once.
        size_t maxConnectionsPerClient = 0; // From one address.
        size_t workerCount = 0;
    };

    HttpFront(Limits limits, HttpRoutes routes);
    ~HttpFront();

    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    // Listens on a name or an address; port 0 takes a free one. Returns the port, or 0 when it cannot be had, as when
    // another server holds it.
    int Bind(const std::string& host, int port);
    // Answers from now on, until destroyed.
    void Serve();

private:
    class Connection;
    class Connections;
    std::unique_ptr<Connections> m_Connections;
};

} // namespace Velmora::Server
