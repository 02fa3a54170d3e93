#include "server/DeadlineServer.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace Velmora::Server {
namespace {

using namespace std::chrono_literals;

// A server with short limits, whose one page is a large answer, as a content bundle is.
class Deadlines : public testing::Test {
protected:
    static constexpr size_t ANSWER_BYTES = 8 * 1024 * 1024;
    static constexpr auto STALL = 400ms;

    Deadlines()
    {
        m_Server.Get("/bundle", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(ANSWER_BYTES, 'b'), "application/octet-stream");
        });
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        m_Listener = std::thread([this] { m_Server.listen_after_bind(); });
        while (!m_Server.is_running())
            std::this_thread::yield();
    }

    ~Deadlines() override
    {
        m_Server.stop();
        m_Listener.join();
    }

    // A client whose side holds little, so that only its reading makes room for more of the answer.
    int Ask(const std::string& request) const
    {
        const int client = socket(AF_INET, SOCK_STREAM, 0);
        const int small = 16 * 1024;
        setsockopt(client, SOL_SOCKET, SO_RCVBUF, &small, sizeof(small));
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(m_Port))};
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(connect(client, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        send(client, request.data(), request.size(), MSG_NOSIGNAL);
        return client;
    }

    // Reads at a steady pace until the server closes, and counts what came.
    static size_t ReadSlowly(int client, size_t bytesPerPause, std::chrono::milliseconds pause)
    {
        const timeval limit{.tv_sec = 5, .tv_usec = 0};
        setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
        std::vector<char> bytes(bytesPerPause);
        size_t total = 0;
        for (ssize_t count = 0; (count = recv(client, bytes.data(), bytes.size(), MSG_WAITALL)) > 0;) {
            total += static_cast<size_t>(count);
            std::this_thread::sleep_for(pause);
        }
        close(client);
        return total;
    }

    DeadlineServer m_Server{{.requestDeadline = 2s,
                             .answerStall = STALL,
                             .maxHeaderBytes = 4096,
                             .maxBodyBytes = 4096,
                             .maxConnections = 8,
                             .workerCount = 2},
                            [](int status, const std::string&) { return std::to_string(status); }};
    int m_Port = 0;
    std::thread m_Listener;
};

// The stall counts from the last byte that the client took, not from the last that the server could hand to the
// system: a system buffer of megabytes drains for longer than the stall even for a reader that never stops.
TEST_F(Deadlines, AReaderThatKeepsReadingGetsALargeAnswerWhole)
{
    const std::string request = "GET /bundle HTTP/1.1\r\nHost: x\r\n\r\n";
    // 64 KiB each 20 ms, about 3 MiB a second: the answer takes some three seconds, several times the stall.
    const size_t received = ReadSlowly(Ask(request), 64 * 1024, 20ms);
    EXPECT_GT(received, ANSWER_BYTES);
    EXPECT_LT(received, ANSWER_BYTES + 1024);
}

// A client may send more while its answer is on its way: its next request on the same connection, or the rest of a
// body that is refused. Closing with those bytes unread would reset the connection, and take with it the part of the
// answer that the system still held.
TEST_F(Deadlines, BytesThatComeAfterTheRequestLoseNothingOfItsAnswer)
{
    const int client = Ask("GET /bundle HTTP/1.1\r\nHost: x\r\n\r\n");
    std::vector<char> first(64 * 1024);
    ASSERT_EQ(recv(client, first.data(), first.size(), MSG_WAITALL), static_cast<ssize_t>(first.size()));
    const std::string next = "GET /bundle HTTP/1.1\r\nHost: x\r\n\r\n";
    send(client, next.data(), next.size(), MSG_NOSIGNAL);
    const size_t received = first.size() + ReadSlowly(client, 256 * 1024, 5ms);
    EXPECT_GT(received, ANSWER_BYTES);
    EXPECT_LT(received, ANSWER_BYTES + 1024);

    // A body far over the limit, sent whole without waiting: the refusal still comes.
    const int sender = Ask("POST /bundle HTTP/1.1\r\nHost: x\r\nContent-Length: 4000000\r\n\r\n");
    std::jthread body([sender] {
        const std::string part(64 * 1024, 'x');
        for (int count = 0; count < 60 && send(sender, part.data(), part.size(), MSG_NOSIGNAL) > 0; ++count) {
        }
    });
    std::string answer(12, '\0');
    EXPECT_EQ(recv(sender, answer.data(), answer.size(), MSG_WAITALL), static_cast<ssize_t>(answer.size()));
    EXPECT_EQ(answer, "HTTP/1.1 413");
    body.join();
    close(sender);
}

TEST_F(Deadlines, AClientThatStopsReadingIsLetGo)
{
    const int client = Ask("GET /bundle HTTP/1.1\r\nHost: x\r\n\r\n");
    std::this_thread::sleep_for(STALL * 5);
    // What the system had taken on still comes, and then the end, long before the whole answer.
    EXPECT_LT(ReadSlowly(client, 64 * 1024, 0ms), ANSWER_BYTES);
}

} // namespace
} // namespace Velmora::Server
