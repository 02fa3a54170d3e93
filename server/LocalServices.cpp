#include "server/LocalServices.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Files.h"
#include "server/Catalogue.h"
#include "server/Database.h"
#include "server/DeadlineServer.h"
#include "server/GameService.h"
#include "server/Identities.h"
#include "server/InboxService.h"
#include "server/Refusal.h"
#include "server/Request.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace Velmora {

using namespace Server;

namespace {

constexpr size_t MAX_BODY_BYTES = 1024 * 1024;
constexpr size_t WORKER_COUNT = 4;

// A request must arrive whole within this time, or it is turned away; a slow client holds up nobody else meanwhile.
// Far above what the game's largest request takes on a slow mobile network.
constexpr DeadlineServer::Limits LIMITS{
    .requestDeadline = std::chrono::seconds(10),
    .answerStall = std::chrono::seconds(30),
    .maxHeaderBytes = 16 * 1024,
    .maxBodyBytes = MAX_BODY_BYTES,
    .maxConnections = 512,
    .workerCount = WORKER_COUNT,
};

constexpr int HTTP_NOT_FOUND = 404;
constexpr int HTTP_SERVER_ERROR = 500;
constexpr const char* JSON_TYPE = "application/json";

struct FailureAnswer {
    bool success = false;
    int32_t error_code = 0;
    std::string error;

    RECORD(success, error_code, error)
};

std::string GameFailure(int status, const std::string& reason)
{
    return ToJson(FailureAnswer{.error_code = status, .error = reason});
}

std::string InboxFailure(int status, const std::string& reason)
{
    return ToJson(InboxFailedResult{.error = std::to_string(status), .reason = reason});
}

bool IsWildcard(const std::string& host)
{
    return host.empty() || host == "0.0.0.0" || host == "::";
}

// An address of this machine that another one could reach: IPv4 first, as most networks are, and no link-local one,
// which is of no use without its interface.
std::optional<std::string> ReachableAddress(bool mayBeIpv6)
{
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return std::nullopt;
    std::optional<std::string> found;
    for (const int family : {AF_INET, AF_INET6}) {
        for (const ifaddrs* entry = interfaces; entry && !found; entry = entry->ifa_next) {
            if (!entry->ifa_addr || entry->ifa_addr->sa_family != family || (entry->ifa_flags & IFF_LOOPBACK)
                || !(entry->ifa_flags & IFF_UP))
                continue;
            char text[INET6_ADDRSTRLEN] = {};
            if (family == AF_INET) {
                const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
                inet_ntop(AF_INET, &address->sin_addr, text, sizeof(text));
                found = text;
            } else if (mayBeIpv6) {
                const auto* address = reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr);
                if (IN6_IS_ADDR_LINKLOCAL(&address->sin6_addr))
                    continue;
                inet_ntop(AF_INET6, &address->sin6_addr, text, sizeof(text));
                found = fmt::format("[{}]", text);
            }
        }
    }
    freeifaddrs(interfaces);
    return found;
}

// The address under which clients reach the services, built from the one that they listen on.
std::string HandedOutUrl(const std::string& host, int port)
{
    std::string name = host;
    if (IsWildcard(host)) {
        const bool isIpv6 = host == "::";
        if (auto reachable = ReachableAddress(isIpv6)) {
            name = *std::move(reachable);
        } else {
            name = isIpv6 ? "[::1]" : "127.0.0.1";
            Log::Warning("This machine has no address that another could reach: other machines will be sent to {}. "
                         "Give the address to hand out with --public-url.",
                         name);
        }
    } else if (host.find(':') != std::string::npos && !host.starts_with('[')) {
        name = fmt::format("[{}]", host);
    }
    return fmt::format("http://{}:{}/", name, port);
}

} // namespace

class LocalServices::Host {
public:
    explicit Host(Options options)
        : m_Options(std::move(options)),
          m_Catalogue(m_Options.contentFolder / "server", m_Options.gameDbPatch),
          m_Database(m_Options.dataFolder / "Services.db", m_Options.keepsSafetyCopy),
          m_Identities(m_Database),
          m_Game(m_Database, m_Identities, m_Catalogue),
          m_Inbox(m_Database, m_Identities, m_Catalogue)
    {
        const std::string& given = m_Options.publicUrl;
        if (!given.empty() && !given.starts_with("http://") && !given.starts_with("https://"))
            throw std::runtime_error(
                fmt::format("The address to hand out, {}, must begin with http:// or https://.", given));
        Configure();
        AddRoutes();
        Listen();
    }

    ~Host()
    {
        m_Http.stop();
        m_Listener.join();
    }

    const std::string& url() const { return m_Url; }
    const Database& database() const { return m_Database; }

private:
    using Work = GameService::Work;
    using Endpoint = std::function<Work(const Request&)>;
    using FailureFormat = std::string (*)(int status, const std::string& reason);

    void Configure()
    {
        m_Http.set_payload_max_length(MAX_BODY_BYTES);
        m_Http.set_keep_alive_max_count(1);
        // The library's default options would let a second server share the port unnoticed.
        m_Http.set_socket_options([](socket_t socket) {
            const int enabled = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &enabled, sizeof(enabled));
        });
    }

    void AddRoutes()
    {
        const auto game = [this](GameService::Work (GameService::*endpoint)(const Request&)) {
            return Route(std::bind_front(endpoint, &m_Game), GameFailure);
        };
        m_Http.Get("/serverTime", game(&GameService::GetServerTime));
        m_Http.Get("/getGameDb", game(&GameService::GetGameDb));
        m_Http.Get("/getDeviceId", game(&GameService::GetDeviceId));
        m_Http.Get("/getVlmrId", game(&GameService::GetToken));
        m_Http.Get("/save", game(&GameService::GetSave));
        m_Http.Post("/save", game(&GameService::PostSave));
        m_Http.Delete("/save", game(&GameService::DeleteSlot));
        m_Http.Post("/progression", game(&GameService::PostProgression));
        m_Http.Post("/cloud", game(&GameService::PostCloud));
        m_Http.Post("/claimEnergy", game(&GameService::PostClaim));
        const auto inbox = [this](const Request& request) -> Work {
            return [this, request] { return m_Inbox.Handle(request); };
        };
        m_Http.Get("/profile/", Route(inbox, InboxFailure));
        m_Http.Get("/content/(.{1,255})", [this](const httplib::Request& request, httplib::Response& response) {
            ServeContent(request.matches[1], response);
        });
        m_Http.set_error_handler(
            httplib::Server::Handler([](const httplib::Request& http, httplib::Response& response) {
                // A missing content file gets no body, which the game would take for the file.
                if (response.body.empty() && !http.path.starts_with("/content/"))
                    response.set_content(GameFailure(response.status, "The request cannot be served."), JSON_TYPE);
            }));
    }

    // Reading the request happens before its transaction, which holds up every other request while it runs.
    httplib::Server::Handler Route(Endpoint endpoint, FailureFormat failure)
    {
        return [this, endpoint, failure](const httplib::Request& http, httplib::Response& response) {
            std::string answer;
            try {
                const Work work = endpoint(Describe(http));
                m_Database.Transact([&] { answer = work(); });
            } catch (const Refusal& refusal) {
                response.status = refusal.status();
                answer = failure(response.status, refusal.what());
            } catch (const std::exception& error) {
                Log::Error("The services failed to answer {} {}: {}", http.method, http.path, error.what());
                response.status = HTTP_SERVER_ERROR;
                answer = failure(response.status, "The server has failed.");
            }
            response.set_content(answer, JSON_TYPE);
        };
    }

    Request Describe(const httplib::Request& http) const
    {
        Require(http.body.size() <= MAX_BODY_BYTES, "The request is too large.");
        // Never from the request's Host header, which whoever asks may write.
        return {.query = http.params,
                .body = http.body,
                .contentUrl = m_Url + "content/",
                .now = m_Options.clock ? m_Options.clock() : Time::UnixMilliseconds()};
    }

    void ServeContent(const std::string& name, httplib::Response& response)
    {
        if (Files::IsPlainName(name)) {
            if (auto bytes = ReadDownload(m_Options.contentFolder / "download" / name)) {
                DeadlineServer::SetSharedContent(response, std::move(bytes), "application/octet-stream");
                return;
            }
        }
        response.status = HTTP_NOT_FOUND;
    }

    // The bytes of a download, read once for all the clients that fetch it at the same time however slowly, and
    // again once it has changed.
    std::shared_ptr<const std::string> ReadDownload(const Path& file)
    {
        std::error_code unknown;
        const auto stamp =
            std::pair(std::filesystem::last_write_time(file, unknown), std::filesystem::file_size(file, unknown));
        const std::scoped_lock lock(m_DownloadsMutex);
        Download& download = m_Downloads[file.string()];
        if (auto shared = download.bytes.lock(); shared && download.stamp == stamp)
            return shared;
        auto bytes = Files::Read(file);
        if (!bytes) {
            m_Downloads.erase(file.string());
            return nullptr;
        }
        auto shared = std::make_shared<const std::string>(std::move(*bytes));
        download = {.bytes = shared, .stamp = stamp};
        return shared;
    }

    void Listen()
    {
        const std::string wanted = fmt::format("{}:{}", m_Options.host, m_Options.port);
        if (m_Options.port == 0)
            m_Options.port = m_Http.bind_to_any_port(m_Options.host);
        else if (!m_Http.bind_to_port(m_Options.host, m_Options.port))
            m_Options.port = -1;
        if (m_Options.port <= 0)
            throw std::runtime_error(fmt::format("The services cannot listen on {}. Is the port taken?", wanted));
        m_Url = m_Options.publicUrl.empty() ? HandedOutUrl(m_Options.host, m_Options.port) : m_Options.publicUrl;
        if (!m_Url.ends_with('/'))
            m_Url += '/';

        m_Listener = std::thread([this] {
            m_Http.listen_after_bind();
            m_HasStopped = true;
        });
        // A server that is not running yet would miss the request to stop.
        while (!m_Http.is_running() && !m_HasStopped)
            std::this_thread::yield();
    }

    Options m_Options;
    Catalogue m_Catalogue;
    Database m_Database;
    Identities m_Identities;
    GameService m_Game;
    InboxService m_Inbox;
    DeadlineServer m_Http{LIMITS, GameFailure};
    std::string m_Url;
    std::thread m_Listener;
    std::atomic<bool> m_HasStopped = false;

    struct Download {
        std::weak_ptr<const std::string> bytes; // Only while some answer holds them.
        std::pair<std::filesystem::file_time_type, uintmax_t> stamp;
    };
    std::mutex m_DownloadsMutex;
    std::unordered_map<std::string, Download> m_Downloads;
};

LocalServices::LocalServices(Options options) : m_Host(std::make_unique<Host>(std::move(options))) {}

LocalServices::~LocalServices() = default;

bool LocalServices::hasLostAccounts() const
{
    return m_Host->database().damage() == Database::Damage::Emptied;
}

bool LocalServices::hasRestoredAccounts() const
{
    return m_Host->database().damage() == Database::Damage::Restored;
}

int64_t LocalServices::restoredTime() const
{
    return m_Host->database().copyTime();
}

std::string LocalServices::url() const
{
    return m_Host->url();
}

} // namespace Velmora
