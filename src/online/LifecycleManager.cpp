#include "online/LifecycleManager.h"

#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "flow/PopupView.h"
#include "flow/records/SceneNames.h"
#include "flow/screens/hud/InGameView.h"
#include "flow/screens/pause/PauseView.h"
#include "framework/animation/CustomButton.h"
#include "framework/animation/InputManager.h"
#include "online/Notifications.h"
#include "online/OnlineManager.h"
#include "player/GameDBUtils.h"
#include "player/Player.h"
#include "player/Stats.h"

namespace Velmora {
namespace {

constexpr double SHORTEST_ABSENCE = 0.5;
constexpr int64_t DAY = DateTime::DAY / DateTime::SECOND;

void Schedule(NotificationID id, NotificationGroups group, const char* titleId, const std::string& text, int64_t delay)
{
    Notifications::SendNotification(static_cast<int32_t>(id), std::string(ToString(group)), Localize(titleId), text,
                                    delay);
}

void SetEnergyNotifications()
{
    using enum NotificationID;
    const Player& player = Player::Instance();
    const int64_t remaining = player.energyUtils().remainingTime() / DateTime::SECOND;
    if (remaining <= 0) // the countdown is not running: "your energy is back" would come at once, and be untrue
        return;
    Schedule(EnergyRefill, NotificationGroups::Energy, "LM.Notif.EnergyTitle", Localize("LM.Notif.EnergyText"),
             remaining);

    const int64_t lead = GameDBUtils::GetGameDB()->refillRemindTime;
    if (player.currentDailyEnergy() > 0 && lead > 0 && remaining > lead)
        Schedule(EnergyRemaining, NotificationGroups::Energy, "LM.Notif.RemainsTitle", Localize("LM.Notif.RemainsText"),
                 remaining - lead);
}

void SetNotifications()
{
    using enum NotificationID;
    if (SceneManager::activeSceneName() == SceneNames::GAME)
        SetEnergyNotifications();

    const NotificationGroups group = NotificationGroups::ComeBack;
    const std::string& name = Player::Instance().firstName(); // none before the story has asked for it
    Schedule(ComeBack1, group, "LM.Notif.Day3Title",
             name.empty() ? Localize("LM.Notif.Day3TextNameless") : Localize("LM.Notif.Day3Text", name), 3 * DAY);
    Schedule(ComeBack2, group, "LM.Notif.Day5Title", Localize("LM.Notif.Day5Text"), 5 * DAY);
    Schedule(ComeBack3, group, "LM.Notif.Day7Title", Localize("LM.Notif.Day7Text"), 7 * DAY);
}

void ReleaseHeldButton()
{
    const Ref<CustomButton> button = CustomButton::currentlyPushingButton();
    if (!button)
        return;
    InputManager::EnableInput();
    button->Abort();
    if (button->supportSpinner) // it has sent nothing, so no answer would ever end its wait
        button->Validate();
}

void CountSession()
{
    Player& player = Player::Instance();
    if (!player.isLoaded() || !player.cloudSettings())
        return;
    Stats::setSessionCount(Stats::sessionCount() + 1);
    player.PostCloudSettings();
}

} // namespace

void LifecycleManager::OnApplicationPause(bool paused)
{
    if (!paused)
        return;
    m_AppPaused = true;
    Notifications::NotifyApplicationState(true);
    if (Player::Instance().cloudSettings() && GameDBUtils::HasGameDBFile())
        SetNotifications();
    m_LastLostFocusTime = Time::realtimeSinceStartup();
}

void LifecycleManager::OnApplicationFocus(bool focused)
{
    if (focused)
        OnReturn();
    else
        m_LastLostFocusTime = Time::realtimeSinceStartup();
    m_HasFocus = focused;
}

void LifecycleManager::OnReturn()
{
    Notifications::NotifyApplicationState(false);
    ReleaseHeldButton();
    if (Time::realtimeSinceStartup() - m_LastLostFocusTime > SHORTEST_ABSENCE) {
        if (const Ref<PauseView> pause = PauseView::GetView())
            pause->CheckPauseMenuOnResumeApp();
    }
    Notifications::CancelAllNotifications();
    OnlineManager::Instance().GetInboxFromServer(Bind(this, &LifecycleManager::RefreshNotifInbox));
    CountSession();
}

void LifecycleManager::RefreshNotifInbox()
{
    const Ref<PauseView> pause = PauseView::GetView();
    const Ref<InGameView> hud = InGameView::GetView();
    const Ref<PopupView> popup = PopupView::GetView();
    if (!pause || !hud || !popup || hud->isShowingInputField() || popup->isShowingPopup())
        return;
    pause->RefreshMenuNotif();
    pause->ForceNotifAnimation();
}

void LifecycleManager::OpenURLWithApp(const std::string& applicationLink, std::string webPage)
{
    m_AppPaused = false;
    Device::services().OpenInApplication(applicationLink);
    StartRoutine(FallBackOn(std::move(webPage)));
}

Routine LifecycleManager::FallBackOn(std::string webPage)
{
    co_await NextFrame();
    if (!m_AppPaused)
        Device::OpenURL(webPage);
}

} // namespace Velmora
