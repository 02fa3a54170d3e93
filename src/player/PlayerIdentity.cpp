/*
 * Signs the player in to the platform's game account and out of it, and supplies the device id.
 * SignInAtStart, which the load waits for, starts the sign-in and then watches
 * m_IsConnectingToGameServices every frame until the callback clears it or time runs out. A stored
 * preference remembers a failed sign-in or a disconnection, and the load skips signing in while it
 * is set.
 */
#include "player/Player.h"

#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/device/GameServices.h"
#include "engine/device/Preferences.h"
#include "flow/FlowManager.h"
#include "online/LifecycleManager.h"
#include "online/OnlineManager.h"
#include "player/AchievementsManager.h"
#include "player/GameDBUtils.h"
#include "player/Stats.h"

namespace Velmora {

namespace {

constexpr const char* DISCONNECTED_KEY = "disconnectedGPGS";
constexpr float ACHIEVEMENTS_DELAY = 1;

// A longer frame was spent outside the game, such as in the platform's own sign-in screen.
constexpr float LONGEST_COUNTED_FRAME = 1;

float SignInTimeLimit()
{
    if (GameDBUtils::HasGameDBFile()) {
        // A limit of zero or less in the game database means none is set there, and the online
        // setting applies.
        if (const int32_t limit = GameDBUtils::GetGameDB()->gameServicesTimeout; limit > 0)
            return static_cast<float>(limit);
    }
    return OnlineManager::GetTimeoutValue(TimeoutSetting::GAMESERVICES);
}

} // namespace

std::string Player::GetDeviceUDID()
{
    // An id already stored wins, including one that CheckDeviceId got from the server.
    if (Stats::udid().empty())
        Stats::setUdid(Device::uniqueIdentifier());
    return Stats::udid();
}

bool Player::hasDisconnectedFromGameAccount() const
{
    return Preferences::GetInt(DISCONNECTED_KEY) == 1;
}

void Player::setHasDisconnectedFromGameAccount(bool value)
{
    Preferences::SetInt(DISCONNECTED_KEY, value);
    Preferences::Save();
}

Routine Player::SignInAtStart()
{
    SignInToGameAccount();
    const float limit = SignInTimeLimit();
    float elapsed = 0;
    while (m_IsConnectingToGameServices && elapsed < limit) {
        // Only short frames with focus count: one of 0.02 seconds adds 0.02, one of 5 seconds adds
        // nothing.
        if (LifecycleManager::Instance().HasFocus() && Time::unscaledDeltaTime() < LONGEST_COUNTED_FRAME)
            elapsed += Time::unscaledDeltaTime();
        co_await NextFrame();
    }
    // Still connecting here means that the limit was reached. The callback then ignores a late
    // success.
    m_IsGameServicesTimeout = std::exchange(m_IsConnectingToGameServices, false);
    if (!m_IsConnectedToGameCenter)
        setHasDisconnectedFromGameAccount(true);
}

void Player::SignInToGameAccount()
{
    // Each attempt takes a number, and its callback acts only while that number is the latest:
    // once attempt 2 starts, the answer to attempt 1 is dropped.
    const uint32_t signIn = ++m_LatestSignIn;
    m_IsGameServicesTimeout = false;
    GameServices& services = GameServices::Get();
    services.Activate();
    // Set before Authenticate, so that a callback that comes at once is not overwritten.
    m_IsConnectingToGameServices = !services.localUser() || !OnlineManager::Instance().isConnected();
    if (!m_IsConnectingToGameServices)
        return OnSignedIn();

    services.Authenticate(Bind(this, [this, signIn](bool success) {
        if (signIn != m_LatestSignIn)
            return;
        m_IsConnectingToGameServices = false;
        if (success && !m_IsGameServicesTimeout)
            OnSignedIn();
    }));
}

void Player::OnSignedIn()
{
    const GameUser user = GameServices::Get().localUser().value();
    Log::Info("Log in with id :{}", user.id);
    m_PlayerGameAccountID = user.id;
    m_PlayerGameAccountName = user.userName;
    m_IsConnectedToGameCenter = true;
    setHasDisconnectedFromGameAccount(false);
    StartRoutine(LoadAchievementsSoon());
}

Routine Player::LoadAchievementsSoon()
{
    co_await RealSeconds(ACHIEVEMENTS_DELAY);
    AchievementsManager::Instance().LoadAchievements();
}

void Player::DisconnectFromGameAccount()
{
    if (!m_IsConnectedToGameCenter)
        return;
    m_IsConnectedToGameCenter = false;
    // Set before the reload, as LoadRoutine would otherwise sign the player straight back in.
    m_HasDisconnectedFromSocial = true;
    setHasDisconnectedFromGameAccount(true);
    m_PlayerGameAccountID.clear();
    m_PlayerGameAccountName.clear();
    GameServices::Get().SignOut();
    FlowManager::Instance().ReloadGame();
}

} // namespace Velmora
