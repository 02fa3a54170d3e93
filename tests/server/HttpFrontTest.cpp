#include "server/HttpFront.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace Velmora::Server {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::StartsWith;

// A front with short limits: one page is a large answer, as a content bundle is; another echoes its query; a third
// takes a small body.
class Front : public testing::Test {
protected:
    static constexpr size_t ANSWER_BYTES = 8 * 1024 * 1024;
    static constexpr auto STALL = 400ms;
    static constexpr auto IDLE = 300ms;
    static constexpr size_t PER_CLIENT = 8;

    Front()
    {
        m_Port = m_Server.Bind("127.0.0.1", 0);
        m_Server.Serve();
    }

    ~Front() override
    {
        m_Held = true;
        m_Held.notify_all();
    }

    HttpRoutes Routes()
    {
        HttpRoutes routes([](int status, const std::string&) { return std::to_string(status); });
        routes.Add({.method = "GET", .path = "/held", .handler = [this](const HttpRoutes::Asked&) {
                        m_Held.wait(false);
                        return HttpRoutes::Answer{.body = "<held>"};
                    }});
        auto bundle = std::make_shared<const std::string>(ANSWER_BYTES, 'b');
        routes.Add({.method = "GET", .path = "/bundle", .handler = [bundle](const HttpRoutes::Asked&) {
                        return HttpRoutes::Answer{.type = "application/octet-stream", .shared = bundle};
                    }});
        routes.Add({.method = "GET", .path = "/echo", .handler = [](const HttpRoutes::Asked& asked) {
                        return HttpRoutes::Answer{.body = "<" + asked.query.find("x")->second + ">"};
                    }});
        routes.Add(
            {.method = "POST", .path = "/small", .maxBodyBytes = 16, .handler = [](const HttpRoutes::Asked& asked) {
                 return HttpRoutes::Answer{.body = "<" + asked.body + ">"};
             }});
        return routes;
    }

    // A client whose side holds little, so that only its reading makes room for more of the answer.
    int Ask(const std::string& request, const char* from = "127.0.0.1") const
    {
        const int client = socket(AF_INET, SOCK_STREAM, 0);
        const int small = 16 * 1024;
        setsockopt(client, SOL_SOCKET, SO_RCVBUF, &small, sizeof(small));
        sockaddr_in source{.sin_family = AF_INET};
        inet_pton(AF_INET, from, &source.sin_addr);
        EXPECT_EQ(bind(client, reinterpret_cast<sockaddr*>(&source), sizeof(source)), 0);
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

    // What comes until the server closes, or nothing more comes for the wait.
    static std::string Receive(int client, std::chrono::milliseconds wait = 3000ms)
    {
        const timeval limit{.tv_sec = wait.count() / 1000, .tv_usec = wait.count() % 1000 * 1000};
        setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
        std::string received;
        char bytes[4096];
        for (ssize_t count = 0; (count = recv(client, bytes, sizeof(bytes), 0)) > 0;)
            received.append(bytes, static_cast<size_t>(count));
        return received;
    }

    // True when the server has closed the connection: the end, or a reset, comes at once.
    static bool IsClosed(int client)
    {
        char byte = 0;
        const ssize_t count = recv(client, &byte, 1, MSG_DONTWAIT);
        return count == 0 || (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    }

    // First, so that the routes that wait on it outlive the server.
    std::atomic<bool> m_Held = false; // Until set, requests for /held hold their worker.
    HttpFront m_Server{{.requestDeadline = 2s,
                        .idleTime = IDLE,
                        .answerStall = STALL,
                        .maxHeaderBytes = 4096,
                        .maxConnections = PER_CLIENT + PER_CLIENT / 2,
                        .maxConnectionsPerClient = PER_CLIENT,
                        .workerCount = 2},
                       Routes()};
    int m_Port = 0;
};

// The stall counts from the last byte that the client took, not from the last that the server could hand to the
// system: a system buffer of megabytes drains for longer than the stall even for a reader that never stops.
TEST_F(Front, AReaderThatKeepsReadingGetsALargeAnswerWhole)
{
    const std::string request = "GET /bundle HTTP/1.1\r\nHost: x\r\n\r\n";
    // 64 KiB each 20 ms, about 3 MiB a second: the answer takes some three seconds, several times the stall.
    const size_t received = ReadSlowly(Ask(request), 64 * 1024, 20ms);
    EXPECT_GT(received, ANSWER_BYTES);
    EXPECT_LT(received, ANSWER_BYTES + 1024);
}

// A client may send more while its answer is on its way: its next request on the same connection, which is answered
// in its turn, or the rest of a body that is refused, which is dropped. Closing with those bytes unread would reset the
// connection, and take with it the part of the answer that the system still held.
TEST_F(Front, BytesThatComeAfterTheRequestLoseNothingOfItsAnswer)
{
    const int client = Ask("GET /bundle HTTP/1.1\r\nHost: x\r\n\r\n");
    std::vector<char> first(64 * 1024);
    ASSERT_EQ(recv(client, first.data(), first.size(), MSG_WAITALL), static_cast<ssize_t>(first.size()));
    const std::string next = "GET /bundle HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    send(client, next.data(), next.size(), MSG_NOSIGNAL);
    const size_t received = first.size() + ReadSlowly(client, 256 * 1024, 5ms);
    EXPECT_GT(received, 2 * ANSWER_BYTES);
    EXPECT_LT(received, 2 * ANSWER_BYTES + 1024);

    // A body far over the limit, sent whole without waiting: the refusal still comes.
    const int sender = Ask("POST /small HTTP/1.1\r\nHost: x\r\nContent-Length: 4000000\r\n\r\n");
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

TEST_F(Front, AClientThatStopsReadingIsLetGo)
{
    const int client = Ask("GET /bundle HTTP/1.1\r\nHost: x\r\n\r\n");
    std::this_thread::sleep_for(STALL * 5);
    // What the system had taken on still comes, and then the end, long before the whole answer.
    EXPECT_LT(ReadSlowly(client, 64 * 1024, 0ms), ANSWER_BYTES);
}

// Requests sent together are answered one after the other, in order, and the connection then waits for more; an idle
// one is closed without a word, where one that began a request and did not finish it is told why.
TEST_F(Front, AConnectionCarriesRequestAfterRequestInOrder)
{
    const int client = Ask("GET /echo?x=one HTTP/1.1\r\n\r\nPOST /small HTTP/1.1\r\nContent-Length: 3\r\n\r\n"
                           "twoGET /echo?x=thr%20ee+! HTTP/1.1\r\n\r\n");
    std::string answers;
    while (answers.find("<thr ee !>") == std::string::npos && !IsClosed(client))
        answers += Receive(client, 200ms);
    EXPECT_EQ(answers.find("HTTP/1.1 200"), 0u);
    EXPECT_LT(answers.find("<one>"), answers.find("<two>"));
    EXPECT_LT(answers.find("<two>"), answers.find("<thr ee !>"));
    EXPECT_EQ(answers.find("Connection: close"), std::string::npos);

    send(client, "GET /echo?x=four HTTP/1.1\r\n\r\n", 29, MSG_NOSIGNAL);
    EXPECT_THAT(Receive(client, IDLE * 3), HasSubstr("<four>"));
    EXPECT_TRUE(IsClosed(client));
    close(client);

    const int halfway = Ask("GET /echo?x=one HTTP/1.1\r\n\r\nGET /echo?x=two HTTP/1.1\r\n");
    EXPECT_THAT(Receive(halfway), testing::AllOf(HasSubstr("<one>"), HasSubstr("HTTP/1.1 408")));
    close(halfway);
}

// An HTTP/1.0 client keeps its connection only when it asks to and the answer says that it is kept; otherwise it
// waits for the end of the answer, which comes at once.
TEST_F(Front, AnOldClientKeepsItsConnectionOnlyWhenBothSaySo)
{
    const int keeping = Ask("GET /echo?x=one HTTP/1.0\r\nConnection: keep-alive\r\n\r\n");
    const std::string first = Receive(keeping, 200ms);
    EXPECT_THAT(first, testing::AllOf(HasSubstr("<one>"), HasSubstr("Connection: keep-alive\r\n")));
    const std::string second = "GET /echo?x=two HTTP/1.0\r\nConnection: keep-alive\r\n\r\n";
    send(keeping, second.data(), second.size(), MSG_NOSIGNAL);
    EXPECT_THAT(Receive(keeping, 200ms), HasSubstr("<two>"));
    close(keeping);

    const int closing = Ask("GET /echo?x=one HTTP/1.0\r\n\r\n");
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_THAT(Receive(closing), testing::AllOf(HasSubstr("<one>"), testing::Not(HasSubstr("keep-alive"))));
    EXPECT_LT(std::chrono::steady_clock::now() - asked, IDLE);
    close(closing);
}

// Every test client comes from 127.0.0.1, as every client of the machine does: one that holds many connections idle,
// or leaves many answers unread, makes way for another on the same address, and more so for one on another.
TEST_F(Front, NoClientHoldsTheOthersOut)
{
    std::vector<int> idle;
    for (size_t index = 0; index < 3 * PER_CLIENT; ++index)
        idle.push_back(Ask(""));
    std::this_thread::sleep_for(100ms);
    // The idlest went first.
    EXPECT_TRUE(IsClosed(idle.front()));
    EXPECT_FALSE(IsClosed(idle.back()));
    std::vector<int> unread;
    for (size_t index = 0; index < 3 * PER_CLIENT; ++index)
        unread.push_back(Ask("GET /bundle HTTP/1.1\r\n\r\n"));
    // At the services' cap, the client that holds the most makes room: this one, a few, keeps them all.
    std::vector<int> third;
    for (size_t index = 0; index < PER_CLIENT * 3 / 4; ++index)
        third.push_back(Ask("", "127.0.0.3"));
    std::this_thread::sleep_for(100ms);
    for (const int socket : third)
        EXPECT_FALSE(IsClosed(socket));

    for (const char* from : {"127.0.0.1", "127.0.0.2", "127.0.0.1"}) {
        const int other = Ask("GET /echo?x=answered HTTP/1.1\r\nConnection: close\r\n\r\n", from);
        EXPECT_THAT(Receive(other), HasSubstr("<answered>")) << from;
        close(other);
    }
    for (const int socket : idle)
        close(socket);
    for (const int socket : unread)
        close(socket);
    for (const int socket : third)
        close(socket);
}

// A client whose every connection is being answered is let over its cap: the newcomer may be another on its address.
TEST_F(Front, ANewcomerIsLetInWhileEveryConnectionOfItsAddressIsAnswered)
{
    std::vector<int> held;
    for (size_t index = 0; index < PER_CLIENT; ++index)
        held.push_back(Ask("GET /held HTTP/1.1\r\nConnection: close\r\n\r\n"));
    std::this_thread::sleep_for(100ms);
    const int other = Ask("GET /echo?x=answered HTTP/1.1\r\nConnection: close\r\n\r\n");
    std::this_thread::sleep_for(100ms);
    m_Held = true;
    m_Held.notify_all();
    EXPECT_THAT(Receive(other), HasSubstr("<answered>"));
    close(other);
    for (const int socket : held) {
        EXPECT_THAT(Receive(socket), HasSubstr("<held>"));
        close(socket);
    }
}

TEST_F(Front, TwoServersDoNotShareAPort)
{
    HttpFront other({.requestDeadline = 1s,
                     .idleTime = 1s,
                     .answerStall = 1s,
                     .maxConnections = 1,
                     .maxConnectionsPerClient = 1,
                     .workerCount = 1},
                    Routes());
    EXPECT_EQ(other.Bind("127.0.0.1", m_Port), 0);
}

} // namespace
} // namespace Velmora::Server
