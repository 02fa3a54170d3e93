#include "tools/bench/Trials.h"

#include "engine/core/Record.h"
#include "server/LocalServices.h"

#include <httplib.h>

#include <netinet/in.h>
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

int Connect(int port, int receiveBytes = 0)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (receiveBytes > 0)
        setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &receiveBytes, sizeof(receiveBytes));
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

} // namespace

// How long another client's request waits while slow clients hold connections open: some send nothing, some a byte
// of their body every two seconds; then how much memory the answers hold for clients that read none of a download.
// Loopback only, for a bounded time.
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

    httplib::Client other(url.substr(0, url.size() - 1));
    double longest = 0;
    int unanswered = 0;
    const auto end = Clock::now() + (setup.isQuick ? ASKING_TIME / 4 : ASKING_TIME);
    while (Clock::now() < end) {
        const auto start = Clock::now();
        if (!other.Get("/serverTime"))
            ++unanswered;
        longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        std::this_thread::sleep_for(BETWEEN_REQUESTS);
    }
    isDone = true;
    tricklers.clear();
    for (const int socket : silent)
        close(socket);
    const double unreadMib = MeasureUnreadDownloads(port, setup.content);
    fmt::print("{}\n", ToJson(Figures{{"slow_clients_wait_ms", longest},
                                      {"slow_clients_unanswered", unanswered},
                                      {"unread_downloads_held_mib", unreadMib}}));
    std::fflush(stdout);
}

} // namespace Velmora::Bench
