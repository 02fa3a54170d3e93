#include "server/LocalServices.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Files.h"
#include "server/Catalogue.h"
#include "server/Database.h"
#include "server/GameService.h"
#include "server/HttpFront.h"
#include "server/HttpRoutes.h"
#include "server/Identities.h"
#include "server/InboxService.h"
#include "server/Refusal.h"
#include "server/Request.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <mutex>
#include <unordered_map>

namespace Velmora {

using namespace Server;

namespace {

// What each request needs at most, with room to spare. The largest is a decision's, which carries a slot of at most
// 64 KiB as the server writes it; a save carries settings of at most 16 KiB and the offers shown. GETs and the
// DELETE carry none.
constexpr size_t PROGRESSION_BODY_BYTES = 96 * 1024;
constexpr size_t SAVE_BODY_BYTES = 64 * 1024;
constexpr size_t SMALL_BODY_BYTES = 8 * 1024;
constexpr size_t MAX_CONTENT_NAME = 255;

// A request must arrive whole within this time, or it is turned away; a slow client holds up nobody else meanwhile.
// Far above what the game's largest request takes on a slow mobile network.
constexpr HttpFront::Limits LIMITS{
    .requestDeadline = std::chrono::seconds(10),
    .idleTime = std::chrono::seconds(5),
    .answerStall = std::chrono::seconds(30),
    .maxHeaderBytes = 16 * 1024,
    .maxConnections = 1024,
    // Far above what one player's game opens at once (its downloads, a few at a time, and its calls).
    .maxConnectionsPerClient = 128,
    .workerCount = 4,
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
          m_Inbox(m_Database, m_Identities, m_Catalogue),
          m_Http(LIMITS, Routes())
    {
        const std::string& given = m_Options.publicUrl;
        if (!given.empty() && !given.starts_with("http://") && !given.starts_with("https://"))
            throw std::runtime_error(
                fmt::format("The address to hand out, {}, must begin with http:// or https://.", given));
        Listen();
    }

    const std::string& url() const { return m_Url; }
    const Database& database() const { return m_Database; }

private:
    using Work = GameService::Work;
    using Endpoint = std::function<Work(const Request&)>;
    using Answer = HttpRoutes::Answer;

    HttpRoutes Routes()
    {
        HttpRoutes routes(GameFailure);
        const auto game = [&](const char* method, const char* path, size_t maxBodyBytes,
                              GameService::Work (GameService::*endpoint)(const Request&)) {
            routes.Add({.method = method,
                        .path = path,
                        .maxBodyBytes = maxBodyBytes,
                        .failure = GameFailure,
                        .handler = Route(std::bind_front(endpoint, &m_Game), GameFailure)});
        };
        game("GET", "/serverTime", 0, &GameService::GetServerTime);
        game("GET", "/getGameDb", 0, &GameService::GetGameDb);
        game("GET", "/getDeviceId", 0, &GameService::GetDeviceId);
        game("GET", "/getVlmrId", 0, &GameService::GetToken);
        game("GET", "/save", 0, &GameService::GetSave);
        game("POST", "/save", SAVE_BODY_BYTES, &GameService::PostSave);
        game("DELETE", "/save", 0, &GameService::DeleteSlot);
        game("POST", "/progression", PROGRESSION_BODY_BYTES, &GameService::PostProgression);
        game("POST", "/cloud", SMALL_BODY_BYTES, &GameService::PostCloud);
        game("POST", "/claimEnergy", SMALL_BODY_BYTES, &GameService::PostClaim);
        const auto inbox = [this](const Request& request) -> Work {
            return [this, request] { return m_Inbox.Handle(request); };
        };
        routes.Add(
            {.method = "GET", .path = "/profile/", .failure = InboxFailure, .handler = Route(inbox, InboxFailure)});
        const std::string content = "/content/";
        routes.Add({.method = "GET", .path = content, .isPrefix = true, .handler = [this, content](const auto& asked) {
                        return ServeContent(asked.path.substr(content.size()));
                    }});
        return routes;
    }

    // Reading the request happens before its transaction, which holds up every other request while it runs.
    HttpRoutes::Handler Route(Endpoint endpoint, HttpRoutes::FailureFormat failure)
    {
        return [this, endpoint, failure](const HttpRoutes::Asked& asked) {
            Answer answer{.type = JSON_TYPE};
            try {
                const Work work = endpoint(Describe(asked));
                m_Database.Transact([&] { answer.body = work(); });
            } catch (const Refusal& refusal) {
                answer.status = refusal.status();
                answer.body = failure(answer.status, refusal.what());
            } catch (const std::exception& error) {
                Log::Error("The services failed to answer {} {}: {}", asked.method, asked.path, error.what());
                answer.status = HTTP_SERVER_ERROR;
                answer.body = failure(answer.status, "The server has failed.");
            }
            return answer;
        };
    }

    Request Describe(const HttpRoutes::Asked& asked) const
    {
        // Never from the request's Host header, which whoever asks may write.
        return {.query = asked.query,
                .body = asked.body,
                .contentUrl = m_Url + "content/",
                .now = m_Options.clock ? m_Options.clock() : Time::UnixMilliseconds()};
    }

    // A missing content file gets no body, which the game would take for the file.
    Answer ServeContent(const std::string& name)
    {
        if (!name.empty() && name.size() <= MAX_CONTENT_NAME && Files::IsPlainName(name)) {
            if (auto bytes = ReadDownload(m_Options.contentFolder / "download" / name))
                return {.type = "application/octet-stream", .shared = std::move(bytes)};
        }
        return {.status = HTTP_NOT_FOUND};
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
        const int port = m_Http.Bind(m_Options.host, m_Options.port);
        if (port <= 0)
            throw std::runtime_error(
                fmt::format("The services cannot listen on {}:{}. Is the port taken?", m_Options.host, m_Options.port));
        m_Options.port = port;
        m_Url = m_Options.publicUrl.empty() ? HandedOutUrl(m_Options.host, m_Options.port) : m_Options.publicUrl;
        if (!m_Url.ends_with('/'))
            m_Url += '/';
        m_Http.Serve();
    }

    Options m_Options;
    Catalogue m_Catalogue;
    Database m_Database;
    Identities m_Identities;
    GameService m_Game;
    InboxService m_Inbox;

    struct Download {
        std::weak_ptr<const std::string> bytes; // Only while some answer holds them.
        std::pair<std::filesystem::file_time_type, uintmax_t> stamp;
    };
    std::mutex m_DownloadsMutex;
    std::unordered_map<std::string, Download> m_Downloads;

    std::string m_Url; // Set before the first request is answered.
    // Last, so that it stops answering before what the answers use is gone.
    HttpFront m_Http;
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
