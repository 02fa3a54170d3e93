/*
 * Shows the player prompts about the game itself: a mark on the share button, popups, an
 * achievement. What has been shown or triggered is kept as flags in the Preferences, written
 * through StoreFlag or directly. The commands hand back as soon as they have done their part,
 * except RatingPopup, which waits for the player's answer once its popup is open.
 */
#include "story/commands/PromptCommands.h"

#include "engine/core/Strings.h"
#include "engine/device/Device.h"
#include "engine/device/Preferences.h"
#include "flow/OutsidePages.h"
#include "flow/PopupView.h"
#include "flow/screens/pause/PauseView.h"
#include "framework/animation/AnimationCoordinator.h"
#include "online/OnlineManager.h"
#include "player/AchievementsManager.h"
#include "player/Stats.h"
#include "player/records/AchievementsID.h"
#include "story/CommandType.h"

namespace Velmora {

namespace {

constexpr StoryEditingMode MODES = StoryEditingMode::Direction | StoryEditingMode::Narrative;

const CommandType SHARING(std::type_identity<SharingTutorial>(),
                          {"Game Design", "Sharing Tutorial", "Notify the sharing feature.", StoryEditingMode::Full});
const CommandType ENERGY(std::type_identity<DecisionTuto>(), {"Flow", "Decision Tuto", "Show decison popup.", MODES});
const CommandType RATING(std::type_identity<RatingPopup>(), {"Flow", "Rating popup", "Show rating popup.", MODES});
const CommandType WELCOME(std::type_identity<WelcomeAchievement>(),
                          {"Flow", "Welcome Achievement", "Unlock Achievement.", MODES});
const CommandType NOTIF(std::type_identity<AllowNotif>(), {"Flow", "Allow Notif", "Show notification popup.", MODES});

constexpr const char* SHARE_TRIGGERED_KEY = "shareTutoTriggered";
constexpr const char* SHARE_SHOWN_KEY = "shareTutoShown";
constexpr const char* NOTIF_SHOWN_KEY = "ShownNotif";

bool ReadFlag(const char* key)
{
    // Only a stored 1 counts as true; another number reads as false.
    return Preferences::GetInt(key) == 1;
}

void StoreFlag(const char* key, bool value)
{
    Preferences::SetInt(key, value ? 1 : 0);
    // Written out at once, so the flag does not depend on a later save.
    Preferences::Save();
}

} // namespace

bool SharingTutorial::wasTriggered()
{
    return ReadFlag(SHARE_TRIGGERED_KEY);
}

void SharingTutorial::setWasTriggered(bool value)
{
    StoreFlag(SHARE_TRIGGERED_KEY, value);
}

bool SharingTutorial::wasShown()
{
    return ReadFlag(SHARE_SHOWN_KEY);
}

void SharingTutorial::setWasShown(bool value)
{
    StoreFlag(SHARE_SHOWN_KEY, value);
}

void SharingTutorial::OnEnter()
{
    // Showing the mark does not set this flag, so the mark comes back at each such command until
    // setWasShown(true) is called elsewhere.
    if (!wasShown()) {
        setWasTriggered(true);
        AnimationCoordinator& mark = *PauseView::GetView()->shareNewMark();
        // The mark may still be up from an earlier command, so its animation is reset before the
        // object is made active and played.
        mark.ResetShow();
        mark.object().SetActive(true);
        mark.Show();
    }
    Continue();
}

Color SharingTutorial::GetButtonColor() const
{
    return DESIGN_BUTTON_COLOR;
}

void DecisionTuto::OnEnter()
{
    // Set before the popup opens, so it counts as seen however the player closes it.
    Preferences::SetInt(SEEN_KEY, 1);
    PopupView::GetView()->ShowDecisionTutoPopup();
    Continue();
}

Color DecisionTuto::GetButtonColor() const
{
    return DESIGN_BUTTON_COLOR;
}

void RatingPopup::OnEnter()
{
    // A player who has rated, or has met the popup before, gets no second one, and the story goes
    // on at once.
    if (Stats::hasRated() || Stats::ratingPopupAlreadyShown())
        return Continue();
    // The story stands still until one of these three callbacks runs. Two of them just continue;
    // the middle one opens the survey first and then continues by itself, so a new callback here
    // must also end in Continue.
    PopupView::GetView()->ShowRatingPopup(continuation(), Bind(this, &RatingPopup::OpenSurvey), continuation());
}

void RatingPopup::OpenSurvey()
{
    // The id is encoded because characters such as "&" or "+" have a meaning of their own in a
    // query: "a+b" is sent as "a%2Bb".
    Device::OpenURL(OutsidePages::playerSurvey()
                    + "?uid=" + Strings::PercentEncode(OnlineManager::Instance().federatedID()));
    Continue();
}

void WelcomeAchievement::OnEnter()
{
    AchievementsManager::Instance().IncreaseProgression(AchievementsID::WELCOME, 100);
    Continue();
}

Color WelcomeAchievement::GetButtonColor() const
{
    return DESIGN_BUTTON_COLOR;
}

bool AllowNotif::shownNotif()
{
    return ReadFlag(NOTIF_SHOWN_KEY);
}

void AllowNotif::setShownNotif(bool value)
{
    StoreFlag(NOTIF_SHOWN_KEY, value);
}

} // namespace Velmora
