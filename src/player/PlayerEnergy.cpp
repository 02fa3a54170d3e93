/*
 * Keeps the energy refill going as a cycle: ask the server for its time, run the refill timer
 * against the save's next refill time, post a refill when it is reached, then begin again from the
 * answer. Failed requests lead back to StartRefillTimer, which spaces out the requests.
 * m_IsAskingRefillTime and the started state of m_EnergyUtils keep a second cycle from starting
 * beside the first.
 */
#include "player/Player.h"

#include "engine/core/Time.h"
#include "engine/device/Preferences.h"
#include "online/OnlineManager.h"
#include "player/GameDBUtils.h"

namespace Velmora {

namespace {

constexpr float REFILL_REQUEST_INTERVAL = 10;

void ResetOutOfEnergyMarkers()
{
    Preferences::DeleteKey("AlreadyOutOfEnergyAtThisSession");
    Preferences::SetInt("PopupCountFreeRefill", 0);
    Preferences::SetInt("PopupCountLastRefill", 0);
    Preferences::Save();
}

} // namespace

bool Player::hasEnoughEnergy() const
{
    const auto gameDB = GameDBUtils::GetGameDB();
    // Added in 64 bits, so that two large counts cannot wrap round to a small sum. Without a game
    // database the answer is no.
    return gameDB && uint64_t{currentDailyEnergy()} + currentBonusEnergy() >= gameDB->decisionCost;
}

Routine Player::StartRefillTimer()
{
    // Set before the wait, so that a cycle still waiting to ask already counts as asking in
    // OnRefillTime.
    m_IsAskingRefillTime = true;
    // The wait is the full interval, not the rest of it: 4 seconds after the last request, it
    // still waits 10 more. A load resets the time, so its first request goes out at once.
    if (m_LastRefillRequest && Time::unscaledTime() - *m_LastRefillRequest < REFILL_REQUEST_INTERVAL)
        co_await RealSeconds(REFILL_REQUEST_INTERVAL);
    OnlineManager::Instance().GetServerTime(Bind(this, &Player::OnServerTimeSuccess),
                                            Bind(this, &Player::OnServerTimeError));
    m_LastRefillRequest = Time::unscaledTime();
}

void Player::RestartRefillTimer()
{
    // OnServerTimeSuccess drops its answer while a timer has started, so the old one is stopped
    // before asking.
    m_EnergyUtils.StopRefill(OnlineManager::Instance().federatedID());
    StartRoutine(StartRefillTimer());
}

void Player::RetryRefillTimerLater()
{
    // Counting this moment as a request forces the wait in StartRefillTimer, even when the last
    // real request is long past.
    m_LastRefillRequest = Time::unscaledTime();
    StartRoutine(StartRefillTimer());
}

void Player::OnServerTimeSuccess(const std::string&, const std::string& answer)
{
    m_IsAskingRefillTime = false;
    // When two requests overlap, the first usable answer starts the timer and the later one is
    // dropped.
    if (!save() || m_EnergyUtils.hasStarted())
        return;
    const auto serverTime = OnlineManager::ReadServerTime(answer);
    if (!serverTime)
        return RetryRefillTimerLater();

    OnlineManager& online = OnlineManager::Instance();
    online.setServerTime(*serverTime);
    StartRoutine(m_EnergyUtils.RefillTimer(online.federatedID(), *serverTime, save()->nextRefillTime,
                                           Bind(this, &Player::OnRefillTime)));
}

void Player::OnServerTimeError()
{
    StartRoutine(StartRefillTimer());
}

void Player::OnRefillTime()
{
    // A refill in the answer has started the timer again by now. Without one, the server's clock is behind.
    const auto onAnswered = [this] {
        if (!m_IsAskingRefillTime && !m_EnergyUtils.hasStarted())
            RetryRefillTimerLater();
    };
    PostSave(Bind(this, onAnswered), Bind(this, &Player::OnRefilledError), SaveChange::REFILL);
}

void Player::OnRefilledSuccess(const std::string&, const std::string&, const std::string& answer, bool)
{
    if (const auto result = FromJson<SaveCallResult>(answer); result && result->success && !result->save.isEmpty())
        ApplyRefill(result->save, m_Account.TicketForRequest());
    else
        StartRoutine(StartRefillTimer());
}

void Player::OnRefilledError()
{
    StartRoutine(StartRefillTimer());
}

void Player::ApplyRefill(const SaveGameDataType& refilled, const Ticket& ticket)
{
    ApplyAnswer(refilled, ticket);
    ResetOutOfEnergyMarkers();
    CheckDailyRewardOnRefill(true);
    // The end of a load starts the timer itself.
    if (m_IsLoaded)
        RestartRefillTimer();
}

} // namespace Velmora
