/*
 * Checks what happens around leaving and returning to the game, and what is handed to the device:
 * reminders, notifications, outside pages, shared pictures and the push registration. Leaving is
 * simulated by pausing the engine, and the effects are read from the notification centre's change
 * event, the fake device's records or the captured web requests. One further test claims the free
 * pack from the pause view.
 */
#include "engine/Engine.h"
#include "engine/device/NotificationCenter.h"
#include "engine/device/PluginBridge.h"
#include "engine/gfx/Texture.h"
#include "flow/CSUtils.h"
#include "flow/screens/pause/PauseView.h"
#include "framework/theme/Theme.h"
#include "framework/utils/MobileNative.h"
#include "online/LifecycleManager.h"
#include "online/Notifications.h"
#include "online/OnlineManager.h"
#include "player/GameDBUtils.h"
#include "tests/support/StoryTest.h"

namespace Velmora {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Lifecycle : public StoryTest {
protected:
    // Collects the ids of the notifications that change while the engine goes into pause. The
    // handler is cleared before resuming, so changes made on return are not counted, and it must
    // not outlive this call because it refers to the local list. Clear removes all other handlers
    // of the event too.
    static std::vector<int32_t> ScheduledOnLeaving()
    {
        std::vector<int32_t> ids;
        NotificationCenter::onChange() +=
            [&](NotificationChange, const LocalNotification& one) { ids.push_back(one.id); };
        Engine::SetPaused(true);
        NotificationCenter::onChange().Clear();
        Engine::SetPaused(false);
        return ids;
    }

    LifecycleManager& m_Lifecycle = LifecycleManager::Instance();
};

TEST_F(Lifecycle, TheReminderOfLeftEnergyNeedsEnergyAndTimeBeforeTheRefill)
{
    Player& player = Player::Instance();
    // The refill time is not there at once, so the test waits for it. It is in milliseconds and
    // the lead time in seconds, hence the division by 1000.
    ASSERT_TRUE(RunUntil([&] { return player.energyUtils().remainingTime() > 0; }));
    const auto remaining = static_cast<int32_t>(player.energyUtils().remainingTime() / 1000);
    // Id 1 is the energy reminder, due the lead time before the refill. A lead of remaining - 1
    // leaves one second and is sent; a lead equal to remaining leaves none. A lead of 0 or an
    // energy of 0 also suppresses it, while the other four ids are scheduled regardless.
    for (const auto& [lead, energy, isSent] : {std::tuple(remaining - 1, 1u, true), std::tuple(remaining, 1u, false),
                                               std::tuple(0, 1u, false), std::tuple(60, 0u, false)}) {
        GameDBUtils::GetGameDB()->refillRemindTime = lead;
        player.save()->currentDailyEnergy = energy;
        EXPECT_EQ(ScheduledOnLeaving(), (isSent ? std::vector{0, 1, 2, 3, 4} : std::vector{0, 2, 3, 4})) << lead;
    }
}

TEST_F(Lifecycle, TheFirstComeBackReminderNamesOnlyAPlayerWhoHasAName)
{
    // Without a name the comma before it has to go as well, not just the name.
    for (const auto& [name, expected] :
         {std::pair("Ann", "The lanterns are still lit, Ann."), std::pair("", "The lanterns are still lit.")}) {
        Player::Instance().SetName(name, "");
        std::string text;
        NotificationCenter::onChange() += [&](NotificationChange, const LocalNotification& one) {
            if (one.id == static_cast<int32_t>(NotificationID::ComeBack1))
                text = one.text;
        };
        Engine::SetPaused(true);
        NotificationCenter::onChange().Clear();
        Engine::SetPaused(false);
        EXPECT_EQ(text, expected) << name;
    }
}

TEST_F(Lifecycle, ANotificationIsShownOnceAndOnlyToAPlayerWhoIsAway)
{
    // The second call uses the same id and so replaces the first, which must never be shown. The
    // pending notification is in its file straight away, before any frame has run.
    Notifications::SendNotification(7, "Group", "Replaced", "", 1);
    Notifications::SendNotification(7, "Group", "Due", "", 1);
    EXPECT_THAT(*Files::Read(m_DataFolder.path() / "Notifications.json"), HasSubstr("Due"));
    // The due time passes while the player is still in the game, so nothing appears. It is shown
    // once the state changes to away, and the later frames must not show it again.
    RunSeconds(1.1f);
    EXPECT_THAT(m_Device->notified, ElementsAre());
    Notifications::NotifyApplicationState(true);
    RunFrames(2);
    EXPECT_THAT(m_Device->notified, ElementsAre("Due"));

    // One call passes an argument of the wrong type and the other passes none. Each must end in a
    // logged error.
    PluginBridge::CallStatic(Notifications::FULL_CLASS_NAME, "CancelLocalNotification", {true});
    PluginBridge::CallStatic(Notifications::FULL_CLASS_NAME, "CancelLocalNotification");
    EXPECT_EQ(TakeLog(Log::Level::Error).size(), 2u);
}

TEST_F(Lifecycle, APressThatLeavingCutShortLeavesItsButtonUsable)
{
    const auto button = theme::WithSpinner(theme::Button(theme::Layer(SceneObject::Create("Canvas"), 0), "Buy", {}));
    int clicks = 0;
    button->onClick += [&] { ++clicks; };
    // The click is delivered a moment after the press. In the first round the pause comes in
    // between and the click is lost, leaving 0; the second round presses the same button without
    // leaving and must bring the count to 1.
    for (const bool leaves : {true, false}) {
        button->SimulateClick();
        Engine::SetPaused(leaves);
        Engine::SetPaused(false);
        RunSeconds(0.3f);
        EXPECT_EQ(clicks, leaves ? 0 : 1);
    }
}

TEST_F(Lifecycle, OutsidePages)
{
    // The pause stands for the other app coming to the front, which means the link worked. The
    // frames after it give the fallback page its chance to open, which it must not take.
    m_Lifecycle.OpenURLWithApp("app://taken", "https://unused.example");
    Engine::SetPaused(true);
    RunFrames(2);
    // Only the web address may reach the device; the file address is dropped. The placeholder is
    // filled with the player's id.
    CSUtils::OpenEpisodeSurveyPage("file:///etc/passwd#{0}");
    CSUtils::OpenEpisodeSurveyPage("https://survey.example/?id={0}");
    EXPECT_THAT(m_Device->opened,
                ElementsAre("app://taken", "https://survey.example/?id=" + OnlineManager::Instance().federatedID()));
}

TEST_F(Lifecycle, ASharedPictureIsSavedWithItsText)
{
    MobileNative::ShareImageAndText("Title", "Message", Texture(Pixels(3, 2, {1, 2, 3})));
    Path file = m_Device->opened.at(0);
    // The picture has to be read first, because replace_extension on the next line changes the
    // path itself. The text file lies beside the picture under the same name.
    EXPECT_EQ(DecodePicture(*Files::Read(file))->At(2, 1), Color32(1, 2, 3));
    EXPECT_EQ(*Files::Read(file.replace_extension("txt")), "Title\n\nMessage\n");
}

TEST_F(Lifecycle, ThePushRegistrationCarriesThePluginsToken)
{
    Notifications::RegisterForPushNotifications();
    // The token arrives some frames later. Going on without it would make the last check
    // worthless, since an empty token would match any request with that parameter.
    ASSERT_TRUE(RunUntil([] { return !Notifications::token().empty(); }));
    RunFrames(2);
    EXPECT_THAT(ToJson(m_Web->TakeRequests()), HasSubstr("gcm_regid=" + Notifications::token()));
}

TEST_F(Lifecycle, TheFreePackIsClaimed)
{
    const uint32_t before = Player::Instance().currentBonusEnergy();
    PauseView::GetView()->ClaimFreePack(0);
    // The reward is granted only when the service has answered, so the balance is compared after
    // everything has settled.
    Settle();
    EXPECT_EQ(Player::Instance().currentBonusEnergy(), before + GameDBUtils::GetGameDB()->freePackReward);
}

} // namespace
} // namespace Velmora
