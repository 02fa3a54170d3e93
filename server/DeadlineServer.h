#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace Velmora::Server {

// An HTTP server on which a slow client holds up only itself. One thread reads every request whole and writes every
// answer, all connections at once; the workers are handed only requests that have arrived whole, and never wait on a
// client. A request that has not arrived whole within its deadline is turned away.
class DeadlineServer : public httplib::Server {
public:
    struct Limits {
        std::chrono::milliseconds requestDeadline; // From the connection to the last byte of its request.
        std::chrono::milliseconds answerStall;     // The longest that a client may go without taking any of its answer.
        size_t maxHeaderBytes = 0;
        size_t maxBodyBytes = 0;
        size_t maxConnections = 0; // Open at once; those beyond are closed unanswered.
        size_t workerCount = 0;
    };
    // The body of the answer to a request that is turned away before it reaches a handler.
    using RefusalBody = std::function<std::string(int status, const std::string& reason)>;

    DeadlineServer(Limits limits, RefusalBody refusalBody);
    ~DeadlineServer() override;

    DeadlineServer(const DeadlineServer&) = delete;
    DeadlineServer& operator=(const DeadlineServer&) = delete;

    // Makes bytes that many answers may share, such as a download, the body of the answer: the answers that wait for
    // their clients then hold them once between them, rather than a copy each.
    static void SetSharedContent(httplib::Response& response, std::shared_ptr<const std::string> bytes,
                                 const std::string& type);

    class Answer;

private:
    class Connections;

    // Called by the listening thread for each connection that it accepts.
    bool process_and_close_socket(socket_t socket) override;
    // On a worker: the whole answer to a whole request.
    Answer AnswerTo(const std::string& request, socket_t socket);

    std::unique_ptr<Connections> m_Connections;
};

} // namespace Velmora::Server
