#include "tools/bench/Trials.h"

#include "engine/core/Record.h"
#include "server/LocalServices.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace Velmora::Bench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int SILENT_CONNECTIONS = 8;
constexpr int TRICKLING_CONNECTIONS = 4;
constexpr auto TRICKLE_INTERVAL = std::chrono::seconds(2);
constexpr auto ASKING_TIME = std::chrono::seconds(12); // Past the services' deadline for a request.
constexpr auto BETWEEN_REQUESTS = std::chrono::milliseconds(50);

constexpr int UNREAD_DOWNLOADS = 200;
constexpr auto DOWNLOADS_ASKED = std::chrono::seconds(2);

// One client that holds as much as it can: idle connections, and downloads that it never reads, each opened again
// as soon as the services close it.
constexpr int HOSTILE_IDLE = 600;
constexpr int HOSTILE_UNREAD = 200;
constexpr auto HOSTILE_TIME = std::chrono::seconds(12);
constexpr auto HOSTILE_LOOK = std::chrono::milliseconds(20);

// Clients that each send all but the last byte of the largest body that the services take, a decision's, and then
// nothing; from several addresses of the machine, as from several players.
constexpr int SLOW_BODIES = 512;
constexpr int SLOW_BODY_ADDRESSES = 4;
constexpr size_t LARGEST_BODY_BYTES = 96 * 1024;
constexpr auto SLOW_BODIES_SENT = std::chrono::seconds(2);

int Connect(int port, int receiveBytes = 0, const std::string& from = "")
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (receiveBytes > 0)
        setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &receiveBytes, sizeof(receiveBytes));
    if (!from.empty()) {
        sockaddr_in source{.sin_family = AF_INET};
        inet_pton(AF_INET, from.c_str(), &source.sin_addr);
        bind(socket, reinterpret_cast<sockaddr*>(&source), sizeof(source));
    }
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    return socket;
}

// This process's resident memory, in MiB.
double ResidentMib()
{
    std::ifstream status("/proc/self/status");
    constexpr double KIB_PER_MIB = 1024;
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:"))
            return std::stod(line.substr(line.find_first_of("0123456789"))) / KIB_PER_MIB;
    }
    return 0;
}

// The largest download of the content, by name.
std::string LargestDownload(const Path& content)
{
    std::string largest;
    uintmax_t largestBytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(content / "download")) {
        if (entry.is_regular_file() && entry.file_size() > largestBytes) {
            largestBytes = entry.file_size();
            largest = entry.path().filename().string();
        }
    }
    return largest;
}

// How much more memory the services hold while many clients ask for the largest download and read none of it.
double MeasureUnreadDownloads(int port, const Path& content)
{
    const std::string request = fmt::format("GET /content/{} HTTP/1.1\r\n\r\n", LargestDownload(content));
    const double before = ResidentMib();
    std::vector<int> unread;
    for (int index = 0; index < UNREAD_DOWNLOADS; ++index) {
        unread.push_back(Connect(port, 4096));
        send(unread.back(), request.data(), request.size(), MSG_NOSIGNAL);
    }
    std::this_thread::sleep_for(DOWNLOADS_ASKED);
    const double held = ResidentMib() - before;
    for (const int socket : unread)
        close(socket);
    return held;
}

// The longest that another client waits for serverTime, a new connection each time, while asking for the time; and
// how many it was not given.
std::pair<double, int> AskMeanwhile(const std::string& url, std::chrono::steady_clock::duration time)
{
    httplib::Client other(url.substr(0, url.size() - 1));
    double longest = 0;
    int unanswered = 0;
    const auto end = Clock::now() + time;
    while (Clock::now() < end) {
        const auto start = Clock::now();
        if (!other.Get("/serverTime"))
            ++unanswered;
        longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        std::this_thread::sleep_for(BETWEEN_REQUESTS);
    }
    return {longest, unanswered};
}

// Whether the services have closed the connection: it reads as ended, or as reset. What comes of an answer is
// dropped.
bool IsClosed(int socket)
{
    char bytes[4096];
    for (;;) {
        const ssize_t count = recv(socket, bytes, sizeof(bytes), MSG_DONTWAIT);
        if (count > 0)
            continue;
        return count == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
    }
}

// One client on the same address as the other holds HOSTILE_IDLE idle connections and HOSTILE_UNREAD unread
// downloads, opening each again as soon as it is closed, while the other asks for the time.
void MeasureHostileClient(const Setup& setup, const std::string& url, int port, Figures& figures)
{
    const std::string download = fmt::format("GET /content/{} HTTP/1.1\r\n\r\n", LargestDownload(setup.content));
    std::atomic<bool> isDone = false;
    std::atomic<int> reopened = 0;
    std::jthread hostile([&] {
        std::vector<int> idle;
        std::vector<int> unread;
        const auto openUnread = [&] {
            const int socket = Connect(port, 4096);
            send(socket, download.data(), download.size(), MSG_NOSIGNAL);
            return socket;
        };
        for (int index = 0; index < HOSTILE_IDLE; ++index)
            idle.push_back(Connect(port));
        for (int index = 0; index < HOSTILE_UNREAD; ++index)
            unread.push_back(openUnread());
        for (; !isDone; std::this_thread::sleep_for(HOSTILE_LOOK)) {
            for (int& socket : idle) {
                if (IsClosed(socket)) {
                    close(socket);
                    socket = Connect(port);
                    ++reopened;
                }
            }
            for (int& socket : unread) {
                if (IsClosed(socket)) {
                    close(socket);
                    socket = openUnread();
                    ++reopened;
                }
            }
        }
        for (const int socket : idle)
            close(socket);
        for (const int socket : unread)
            close(socket);
    });
    std::this_thread::sleep_for(DOWNLOADS_ASKED);
    const auto [longest, unanswered] = AskMeanwhile(url, setup.isQuick ? HOSTILE_TIME / 4 : HOSTILE_TIME);
    isDone = true;
    hostile.join();
    figures["hostile_client_wait_ms"] = longest;
    figures["hostile_client_unanswered"] = unanswered;
    figures["hostile_client_reopened"] = reopened;
}

// How much more memory the services hold for SLOW_BODIES clients that have each sent all but a byte of the largest
// body taken.
double MeasureSlowBodies(int port)
{
    const std::string header =
        fmt::format("POST /progression HTTP/1.1\r\nContent-Length: {}\r\n\r\n", LARGEST_BODY_BYTES);
    const std::string body(LARGEST_BODY_BYTES - 1, ' ');
    const double before = ResidentMib();
    std::vector<int> slow;
    for (int index = 0; index < SLOW_BODIES; ++index) {
        slow.push_back(Connect(port, 0, fmt::format("127.0.0.{}", 2 + index % SLOW_BODY_ADDRESSES)));
        send(slow.back(), header.data(), header.size(), MSG_NOSIGNAL);
        send(slow.back(), body.data(), body.size(), MSG_NOSIGNAL);
    }
    std::this_thread::sleep_for(SLOW_BODIES_SENT);
    const double held = ResidentMib() - before;
    for (const int socket : slow)
        close(socket);
    return held;
}

} // namespace

// How long another client's request waits while slow clients hold connections open: some send nothing, some a byte
// of their body every two seconds; how much memory the answers hold for clients that read none of a download, and the
// requests of clients that stop one byte short of their body; and how long another client's request waits while one
// client holds hundreds of connections idle and hundreds of downloads unread. Loopback only, for a bounded time.
void MeasureSlowClients(const Setup& setup)
{
    LocalServices services({.dataFolder = setup.scratch, .contentFolder = setup.content});
    const std::string url = services.url();
    const int port = std::stoi(url.substr(url.rfind(':') + 1));

    std::vector<int> silent;
    for (int index = 0; index < SILENT_CONNECTIONS; ++index)
        silent.push_back(Connect(port));
    std::atomic<bool> isDone = false;
    std::vector<std::jthread> tricklers;
    for (int index = 0; index < TRICKLING_CONNECTIONS; ++index) {
        tricklers.emplace_back([&] {
            const int socket = Connect(port);
            const std::string header = "POST /save HTTP/1.1\r\nContent-Length: 1000\r\n\r\n";
            send(socket, header.data(), header.size(), MSG_NOSIGNAL);
            for (auto next = Clock::now(); !isDone; std::this_thread::sleep_for(BETWEEN_REQUESTS)) {
                if (Clock::now() < next)
                    continue;
                send(socket, "x", 1, MSG_NOSIGNAL);
                next += TRICKLE_INTERVAL;
            }
            close(socket);
        });
    }

    const auto [longest, unanswered] = AskMeanwhile(url, setup.isQuick ? ASKING_TIME / 4 : ASKING_TIME);
    isDone = true;
    tricklers.clear();
    for (const int socket : silent)
        close(socket);
    Figures figures{{"slow_clients_wait_ms", longest},
                    {"slow_clients_unanswered", unanswered},
                    {"unread_downloads_held_mib", MeasureUnreadDownloads(port, setup.content)},
                    {"slow_bodies_held_mib", MeasureSlowBodies(port)}};
    MeasureHostileClient(setup, url, port, figures);
    fmt::print("{}\n", ToJson(figures));
    std::fflush(stdout);
}

} // namespace Velmora::Bench
