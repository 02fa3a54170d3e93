/*
 * Chooses the advertisement with the highest priority among those whose time window is open, gives
 * the store button its look and opens a pop-up leading to the matching store. Fetch makes the
 * choice and keeps it; Display works on that choice, so it does nothing until a Fetch has found
 * one. The stored preferences hold the last window shown for each advertisement, and that is how a
 * second pop-up in the same window is held back.
 */
#include "store/FeaturingController.h"

#include "engine/core/Strings.h"
#include "engine/device/Preferences.h"
#include "engine/ui/Image.h"
#include "flow/PopupView.h"
#include "flow/screens/home/GameOpeningView.h"
#include "framework/animation/AnimationGraphic.h"
#include "framework/localization/LocaleCommons.h"
#include "online/OnlineManager.h"
#include "player/GameDBUtils.h"
#include "store/DynamicStore2.h"

namespace Velmora {
namespace {

constexpr const char* SESSION_KEY = "Featuring_Displayed_GameSession";
constexpr const char* PERIOD_KEY_PREFIX = "Featuring_Displayed_PeriodId_";

// The match is exact: "Hard" leads to the gem store, and every other type, an empty one included,
// to the soft one.
bool IsForGems(const DynamicFeaturing& featuring)
{
    return featuring.type == "Hard";
}

// Counted in server time; negative outside the window.
int32_t CurrentPeriod(const DynamicFeaturing& featuring)
{
    return FeaturingController::GetPeriodId(OnlineManager::Instance().serverTime(), featuring.startTime,
                                            featuring.duration, featuring.periodicity);
}

PopupIcons IconOf(const DynamicFeaturing& featuring)
{
    // Case does not matter in the icon's name. A name that matches none ends in the Settings icon.
    for (const PopupIcons icon : EnumValues<PopupIcons>()) {
        if (Strings::ToLowerAscii(ToString(icon)) == Strings::ToLowerAscii(featuring.icon))
            return icon;
    }
    return PopupIcons::Settings;
}

} // namespace

void FeaturingController::Initialize()
{
    // Display sets this key again with the first pop-up it opens, so the key tells whether one was
    // shown since this call.
    Preferences::DeleteKey(SESSION_KEY);
}

int32_t FeaturingController::GetPeriodId(int64_t serverTime, int64_t startTime, int64_t duration, int64_t periodicity)
{
    // Shares the offers' arithmetic, so both kinds of window open and close by the same rule.
    return DynamicStore2::GetPeriodId(serverTime, startTime, duration, periodicity);
}

bool FeaturingController::IsFeaturingTimely(int64_t serverTime, int64_t startTime, int64_t duration,
                                            int64_t periodicity)
{
    return DynamicStore2::IsOfferTimely(serverTime, startTime, duration, periodicity);
}

std::vector<DynamicFeaturing> FeaturingController::GetAvailableFeaturings()
{
    // Without a server time no window can be judged: at time 0, an advertisement starting at 0
    // would count as being in period 0.
    if (OnlineManager::Instance().serverTime() <= 0)
        return {};
    // A copy, since the filter below erases from it and the game database must keep its entries.
    std::vector<DynamicFeaturing> featurings = GameDBUtils::GetGameDB()->featurings;
    std::erase_if(featurings, [](const DynamicFeaturing& featuring) {
        return !featuring.available || CurrentPeriod(featuring) < 0;
    });
    return featurings;
}

std::optional<DynamicFeaturing>
FeaturingController::GetMostPriorFeaturing(const std::vector<DynamicFeaturing>& featurings)
{
    // The maximum of an empty range is its end, which must not be dereferenced.
    if (featurings.empty())
        return std::nullopt;
    return *std::ranges::max_element(featurings, {}, &DynamicFeaturing::priority);
}

void FeaturingController::Fetch()
{
    m_Featuring = GetMostPriorFeaturing(GetAvailableFeaturings());
    // With nothing to advertise the animation is off, and the button keeps the colour and icon it
    // had.
    m_BtnAnimation->setEnabled(m_Featuring.has_value());
    if (!m_Featuring)
        return;
    m_BtnBackground->color = IsForGems(*m_Featuring) ? m_HardColor : m_SoftColor;
    m_BtnImage->sprite = IsForGems(*m_Featuring) ? m_HardIcon : m_SoftIcon;
}

void FeaturingController::Display(bool checkAlreadyDisplayed)
{
    if (!m_Featuring)
        return;
    // The button beckons at every call, even when the pop-up is held back below.
    m_BtnAnimation->ResetShow();
    m_BtnAnimation->Show();

    const std::string periodKey = PERIOD_KEY_PREFIX + m_Featuring->name;
    const int32_t period = CurrentPeriod(*m_Featuring);
    // With 3 stored, period 3 stays silent and period 4 shows again. Passing false skips this
    // test, but the showing is still recorded.
    if (checkAlreadyDisplayed && Preferences::HasKey(periodKey) && Preferences::GetInt(periodKey, -1) >= period)
        return;
    Preferences::SetInt(SESSION_KEY, 1);
    // Recorded before the pop-up opens, so the window is used up whichever button the player
    // presses.
    Preferences::SetInt(periodKey, period);
    Preferences::Save();
    ShowPopup(*m_Featuring);
}

void FeaturingController::ShowPopup(DynamicFeaturing& featuring)
{
    const auto picture = std::ranges::find(m_Pictures, featuring.picture, &Picture::name);
    const auto openStore =
        IsForGems(featuring) ? &FeaturingController::OpenHardStore : &FeaturingController::OpenSoftStore;
    // Returns a copy of the text. The title must be copied out before the description refills the
    // same table.
    const auto textOf = [&featuring](const std::vector<ZEMLiveLocalizedText>& texts) {
        featuring.PopulateEntries(texts);
        return featuring.GetSelectedTextLocalization();
    };
    const std::string title = textOf(featuring.title);
    const std::string description = textOf(featuring.description);
    // A picture name that Build did not register gives a pop-up without an image.
    PopupView::GetView()->CreatePopup(title, description, IconOf(featuring),
                                      {.image = picture == m_Pictures.end() ? nullptr : picture->sprite},
                                      PopupStyle{.centered = true, .outlined = true},
                                      {{.text = LocaleCommons::CLOSE, .name = "DeclineOffer"},
                                       {Localize("UI.Pause.Boutique"), Bind(this, openStore)}});
}

void FeaturingController::OpenSoftStore()
{
    if (auto* home = GetComponent<GameOpeningView>())
        home->ShowSoftStore();
}

void FeaturingController::OpenHardStore()
{
    if (auto* home = GetComponent<GameOpeningView>())
        home->ShowHardStore();
}

} // namespace Velmora
