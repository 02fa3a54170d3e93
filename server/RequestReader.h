#pragma once

#include "server/HttpRoutes.h"

#include <memory>
#include <string>
#include <string_view>

namespace Velmora::Server {

// Reads the requests of one connection from its bytes, one after another, as they come: a header within its limit,
// then a body within what its route needs. Knows nothing of sockets, so that any bytes can be fed to it.
class RequestReader {
public:
    enum class State { Reading, Whole, Refused };

    RequestReader(const HttpRoutes& routes, size_t maxHeaderBytes);
    ~RequestReader();

    RequestReader(const RequestReader&) = delete;
    RequestReader& operator=(const RequestReader&) = delete;

    // Reads what it can of the bytes while the request is not whole, and returns how many it took: those after a
    // whole request are the next one's, and are for Read again once the request is taken.
    size_t Read(std::string_view bytes);

    State state() const { return m_State; }
    // Some of the request has come.
    bool hasBegun() const { return m_HasBegun; }
    // True once, when the header has come and the client waits for leave to send the body.
    bool TakeContinue();

    // Once whole: the request, which resets the reader for the next one.
    HttpRoutes::Asked Take();
    // Once whole or refused: the route, null when none answers it.
    const HttpRoutes::Route* route() const { return m_Route; }
    // Once whole: the client keeps the connection for another request.
    bool keepsAlive() const { return m_KeepsAlive; }
    // Once whole: an HTTP/1.0 client, which keeps the connection only when the answer says that it is kept.
    bool isOldVersion() const { return m_IsOldVersion; }

    // Once refused: the status of the answer, and why. The connection is then closed after it.
    int refusedStatus() const { return m_RefusedStatus; }
    const std::string& refusedReason() const { return m_RefusedReason; }

private:
    class Parser;

    void Begin();
    // False once the header so far, from its first byte, has more lines than a header may have fields.
    bool CountLines(std::string_view header);
    void ReadHeader();
    void Refuse(int status, std::string reason);

    const HttpRoutes& m_Routes;
    const size_t m_MaxHeaderBytes;
    std::unique_ptr<Parser> m_Parser;
    State m_State = State::Reading;
    bool m_HasBegun = false;
    bool m_HasHeader = false;
    size_t m_HeaderBytes = 0;  // Taken by the parser, while the header has not come whole.
    size_t m_ScannedBytes = 0; // Of the header, looked at for its lines.
    size_t m_HeaderLines = 0;
    size_t m_LineLength = 0; // Of the line being looked at, so far.
    bool m_HasLastLine = false;
    bool m_WantsContinue = false;
    bool m_KeepsAlive = false;
    bool m_IsOldVersion = false;
    const HttpRoutes::Route* m_Route = nullptr;
    HttpRoutes::Asked m_Asked;
    int m_RefusedStatus = 0;
    std::string m_RefusedReason;
};

} // namespace Velmora::Server
