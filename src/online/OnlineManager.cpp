/*
 * Keeps the session, the server time and the network state up to date. GetTokenFromServer hands a
 * granted token to OpenSession, which schedules CheckToken; that asks for the next token, so each
 * success starts the following wait. OnUpdate fetches the server time at intervals, with
 * m_serverTimeFetching holding back a second request while one is under way.
 */
#include "online/OnlineManager.h"

#include "engine/core/Time.h"
#include "online/records/CallResult.h"
#include "player/Player.h"

namespace Velmora {

namespace {

constexpr int64_t SERVER_TIME_INTERVAL_MS = 60'000;
// Seconds of real time: a granted token is replaced after 50 minutes, and a failed attempt is
// repeated after 10 seconds.
constexpr float TOKEN_REFRESH_DELAY = 3000;
constexpr float TOKEN_RETRY_DELAY = 10;

} // namespace

void OnlineManager::OnAwake()
{
    Singleton::OnAwake();
    StartRoutine(WatchReachability());
}

bool OnlineManager::isConnected() const
{
    return Device::reachability() != Reachability::None;
}

Routine OnlineManager::WatchReachability()
{
    for (;;) {
        const Reachability known = Device::reachability();
        co_await Until([known] { return Device::reachability() != known; });
        onNetReachabilityChanged(Device::reachability());
    }
}

void OnlineManager::OnUpdate()
{
    if (m_serverTimeFetching)
        return;
    // Before the first fetch there is no stamp, so the request goes out at once.
    if (m_lastServerTimeFetch && Time::UnixMilliseconds() - *m_lastServerTimeFetch <= SERVER_TIME_INTERVAL_MS)
        return;
    m_serverTimeFetching = true;
    GetServerTime(Bind(this, &OnlineManager::OnServerTimeAnswer), Bind(this, &OnlineManager::EndServerTimeFetch));
}

std::optional<int64_t> OnlineManager::ReadServerTime(const std::string& answer)
{
    const auto result = FromJson<ServerTimeCallResult>(answer);
    // A time of zero or less is refused, which leaves the last good one in place.
    if (!result || result->serverTime <= 0)
        return std::nullopt;
    return result->serverTime;
}

void OnlineManager::OnServerTimeAnswer(const std::string&, const std::string& answer)
{
    if (const auto time = ReadServerTime(answer)) {
        m_serverTime = *time;
        Log::Info("Last server time: {}", m_serverTime);
    }
    EndServerTimeFetch();
}

void OnlineManager::EndServerTimeFetch()
{
    // Failures are stamped too; otherwise a server that does not answer would be asked again on
    // the next frame.
    m_lastServerTimeFetch = Time::UnixMilliseconds();
    m_serverTimeFetching = false;
}

void OnlineManager::OpenSession(std::string federatedID, std::string token)
{
    m_federatedID = std::move(federatedID);
    m_token = std::move(token);
    m_initialized = true;
    StartRoutine(CheckToken(TOKEN_REFRESH_DELAY));
}

void OnlineManager::RenewSession(const std::string& refusedToken)
{
    // A refusal of a token that is no longer held, or of one already being replaced, asks for nothing.
    if (refusedToken.empty() || refusedToken != m_token || refusedToken == m_RenewedToken)
        return;
    m_RenewedToken = refusedToken;
    Log::Warning("The server no longer knows the session; asking for a new one.");
    Player& player = Player::Instance();
    // Clearing the mark after a failure lets the next refusal of the same token ask again.
    GetTokenFromServer(player.GetDeviceUDID(), player.playerGameAccountID(), nullptr,
                       Bind(this, [this] { m_RenewedToken.clear(); }));
}

Routine OnlineManager::CheckToken(float waitTime)
{
    const std::string federatedID = m_federatedID;
    // The newest wait wins: if check 2 starts while check 1 sleeps, check 1 wakes, finds 1 != 2
    // and ends, so two refresh cycles never run side by side.
    const uint32_t check = ++m_LatestTokenCheck;
    co_await RealSeconds(waitTime);
    if (m_federatedID.empty() || m_federatedID != federatedID || check != m_LatestTokenCheck)
        co_return;

    Player& player = Player::Instance();
    GetTokenFromServer(player.GetDeviceUDID(), player.playerGameAccountID(), nullptr,
                       Bind(this, [this] { StartRoutine(CheckToken(TOKEN_RETRY_DELAY)); }));
}

} // namespace Velmora
