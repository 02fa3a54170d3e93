/*
 * Opens the daily calendar, claims the day's reward and offers the weekly boost. Show stores the
 * player's figures, RequestWeeklyPack asks the store for prices, and ShowInternal opens the panel
 * once there is an answer or nothing to ask. The stamp and the back key both act through the claim
 * button, which leads by way of the stamp animation to Close and FadeOut. ShowInternal stops game
 * time, and FadeOut starts it again unless a popup is showing.
 */
#include "flow/screens/calendar/DailyRewardView.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "flow/PopupView.h"
#include "flow/screens/BackKey.h"
#include "flow/screens/hud/InGameView.h"
#include "flow/screens/pause/PauseView.h"
#include "flow/screens/side_episodes/SideEpisodeView.h"
#include "framework/animation/InputManager.h"
#include "framework/easing/Tweenf.h"
#include "framework/localization/LocaleCommons.h"
#include "framework/theme/Theme.h"
#include "online/OnlineManager.h"
#include "player/GameDBUtils.h"
#include "player/Player.h"
#include "store/BoostDayPopup.h"
#include "store/StoreModel.h"
#include "store/StoreView.h"

#include <utility>

namespace Velmora {
namespace {

constexpr float FADE_OUT_TIME = 0.2f;

// Without a save the day counts as seen, so Close then claims nothing.
bool IsTodaySeen()
{
    const SaveGameDataType* save = Player::Instance().save();
    return !save || save->seenDaily;
}

// A missing HUD, pause view or store does not count as busy, but a missing popup view does:
// FadeOut and the boost offer need one.
bool IsPlayerBusy()
{
    const Ref<InGameView> hud = InGameView::GetView();
    const Ref<PauseView> pause = PauseView::GetView();
    const Ref<PopupView> popup = PopupView::GetView();
    const Ref<StoreView> store = StoreView::GetView();
    return CustomButton::currentlyPushingButton() || (hud && (hud->isEndEpisodeView() || hud->isShowingInputField()))
           || (pause && pause->isPaused()) || !popup || popup->isShowingPopup() || SideEpisodeView::isAnyShown()
           || (store && store->isShown());
}

// Takes the first offer in the two dynamic slots that has a periodic bonus. Null means there is
// none, and the calendar then opens without a pack.
OfferPtr FindWeeklyOffer()
{
    using StoreUtils::SlotID;
    StoreModel& store = StoreModel::Instance();
    store.Refresh();
    for (const auto& [slot, offer] : store.GetOffers(ToString(StoreUtils::StoreID::SoftCurrency),
                                                     {int32_t(SlotID::DynamicLeft), int32_t(SlotID::DynamicRight)})) {
        if (offer->periodicBonus)
            return offer;
    }
    return nullptr;
}

// The weekly pack is left as it was, so the player can open the offer again and retry.
void OnBoostFailed(StoreModel::FailReason reason, const std::string& message, int32_t code)
{
    BoostDayPopup::GetView()->Hide();
    StoreModel::Instance().ReportFailure(reason, message, code);
}

} // namespace

void DailyRewardView::OnCreate()
{
    // The first calendar stays in charge; one created later finds it here and switches itself off.
    if (s_ActiveView)
        return object().SetActive(false);
    s_ActiveView = this;
    SceneManager::Persist(object());
}

// There is no way out but through today's reward.
void DailyRewardView::OnUpdate()
{
    // Visibility is tested first, so a hidden calendar leaves the back key to other screens.
    if (isVisible() && TakeBackKey())
        m_ClaimButton->SimulateClick();
}

// This stays true through the fade, since FadeOut deactivates the panel at its end.
bool DailyRewardView::isVisible() const
{
    return m_Panel->object().activeInHierarchy();
}

// Bit 0 stands for day 1. With boostedDays = 5, binary 101, day 3 gives 5 >> 2 & 1 = 1 and day 2
// gives 5 >> 1 & 1 = 0. The range test keeps the shift between 0 and 29.
bool DailyRewardView::IsBoostedDay(int day, int32_t boostedDays)
{
    return day >= 1 && day <= TOTAL_DAYS && (boostedDays >> (day - 1) & 1) != 0;
}

void DailyRewardView::Show(const SaveGameDataType& save, Ref<CustomButton> triggerButton)
{
    Show(save.rewardDay, save.boostedDays, save.remainingBoostedDays, save.energyBoostAmount, triggerButton);
}

void DailyRewardView::Show(uint8_t currentDay, int32_t boostedDays, int32_t remainingBoostDays,
                           int32_t boostEnergyAmount, Ref<CustomButton> triggerButton)
{
    // The trigger is stored before the connection test so that ReleaseTrigger can free it when
    // offline. A call without a trigger keeps one that is still waiting.
    if (triggerButton)
        m_TriggerButton = triggerButton;
    if (!OnlineManager::Instance().isConnected())
        return ReleaseTrigger();

    // Clamping turns 0 into 1 and 31 into 30. UpdateDisplay relies on it: exactly one day must
    // match, or m_ActiveToday would not be set.
    m_CurrentDay = std::clamp<uint8_t>(currentDay, 1, TOTAL_DAYS);
    m_BoostedDays = boostedDays;
    m_RemainingBoostDays = remainingBoostDays;
    m_BoostEnergyAmount = boostEnergyAmount;
    RequestWeeklyPack();
}

void DailyRewardView::RequestWeeklyPack()
{
    m_Weekly = {};
    // The number goes up even if no offer is found, which also makes an answer still under way out
    // of date.
    const uint32_t request = ++m_LatestRequest;
    const OfferPtr offer = FindWeeklyOffer();
    m_IsRequestPending = offer != nullptr;
    if (!offer)
        return ShowInternal();

    // The story asks at every line: the late answer to an earlier request must not open the calendar a second time.
    const auto onPrices = [this, request](const std::vector<StoreModel::OfferProductInfos>& prices) {
        // If request 1 is waiting when Show makes request 2, answer 1 finds 1 != 2 and stops here,
        // leaving answer 2 to open the calendar.
        if (request != m_LatestRequest)
            return;
        m_IsRequestPending = false;
        // A failed request arrives as an empty list. The pack then stays empty, and the calendar
        // opens without the boost button.
        if (!prices.empty()) {
            const auto& [priced, products] = prices.front();
            m_Weekly = {priced, FindProductInfo(products, priced->bundleId),
                        FindProductInfo(products, priced->discountedBundleId)};
        }
        ShowInternal();
    };
    StoreModel::Instance().RequestProductInfos({offer}, Bind(this, onPrices), Bind(this, [onPrices] { onPrices({}); }));
}

void DailyRewardView::ReleaseTrigger()
{
    // Emptying the member as it is read makes a second call do nothing, so input is enabled once
    // for each trigger.
    if (const Ref<CustomButton> button = std::exchange(m_TriggerButton, nullptr)) {
        InputManager::EnableInput();
        button->Validate();
    }
}

void DailyRewardView::ShowInternal()
{
    ReleaseTrigger();
    // This is asked now and not in Show, because the player may have moved on while the prices
    // were fetched. The trigger is released before it, or its button would go on waiting for a
    // calendar that stays shut.
    if (IsPlayerBusy())
        return;

    StopAllRoutines(); // it may still be fading out
    // A fade that was stopped half way would have left the alpha near 0.5.
    m_GlobalCanvasGroup->alpha = 1;
    m_Panel->object().SetActive(true);
    // OnClaimButtonClicked locks the buttons and nothing on the way out unlocks them, so each
    // opening has to.
    LockButtons(false);
    UpdateDisplay();
    Time::setTimeScale(0);
    m_Panel->ResetShow();
    m_Panel->Show();
}

void DailyRewardView::UpdateDisplay()
{
    using Type = DailyRewardItem::Type;
    const std::shared_ptr<GameDB> gameDB = GameDBUtils::GetGameDB();

    m_Grid->DestroyChildren();
    for (int day = 1; day <= TOTAL_DAYS; ++day) {
        const int daysAhead = day - m_CurrentDay;
        // Coming days go by the count of boost days left, today and past days by the bits. On day
        // 10 with 2 left, days 11 and 12 are boosted and 13 is not, while day 10 itself reads bit
        // 9.
        const bool boosted = daysAhead > 0 ? daysAhead <= m_RemainingBoostDays : IsBoostedDay(day, m_BoostedDays);
        if (daysAhead < 0) {
            DailyRewardItem::Build(*m_Grid, Type::Stamped, boosted);
            continue;
        }
        const auto bonus = std::ranges::find(gameDB->bonusDays, day, &BonusDay::day);
        const bool isBonusDay = bonus != gameDB->bonusDays.end();
        // Today outranks Bonus, so a bonus that falls today loses its gift icon, but the amount
        // below still includes it.
        const Type type = daysAhead == 0 ? Type::Today : isBonusDay ? Type::Bonus : Type::Future;
        DailyRewardItem& cell = DailyRewardItem::Build(*m_Grid, type, boosted);
        // The parts add up: a base of 100, a bonus of 50 and a boost of 20 show 170. The iterator
        // is read for bonus days alone, as otherwise it is the end of the list.
        cell.SetDayAndAmount(day, int64_t{gameDB->displayedMaxDailyEnergy} + (isBonusDay ? bonus->amount : 0)
                                      + (boosted ? m_BoostEnergyAmount : 0));
        if (type == Type::Today)
            m_ActiveToday = cell;
    }

    m_ActiveToday->object().GetComponentInChildren<Button>()->onClick += Bind(this, &DailyRewardView::OnStampClicked);
    if (IsTodaySeen())
        m_ActiveToday->ShowStamped();
    m_Hint->setText(Localize(IsTodaySeen() ? "UI.DailyReward.Seen" : "UI.DailyReward.Due"));
    theme::LabelOf(*m_ClaimButton)
        ->setText(IsTodaySeen() ? LocaleCommons::CLOSE.localized() : Localize("UI.DailyReward.Claim"));
    // The boost is offered here if its price is known and today is not boosted yet.
    m_MoreEnergyButton->object().SetActive(m_Weekly.product && !IsBoostedDay(m_CurrentDay, m_BoostedDays));
}

void DailyRewardView::LockButtons(bool locked)
{
    m_ClaimButton->locked = m_MoreEnergyButton->locked = locked;
}

// Once the day is claimed a press on the stamp does nothing, whereas the claim button would close
// the calendar.
void DailyRewardView::OnStampClicked()
{
    if (!IsTodaySeen())
        m_ClaimButton->SimulateClick();
}

void DailyRewardView::OnClaimButtonClicked()
{
    // The lock comes before the stamp animation, during which a second click would lead to Close
    // twice.
    LockButtons(true);
    if (IsTodaySeen())
        return Close();
    m_ActiveToday->PlayStampAnimation(Bind(this, &DailyRewardView::Close));
}

void DailyRewardView::Close()
{
    // Close is reached with the day claimed or unclaimed, so the test keeps a second look at the
    // calendar from claiming again.
    if (!IsTodaySeen())
        Player::Instance().ClaimDailyReward();
    StartRoutine(FadeOut());
}

Routine DailyRewardView::FadeOut()
{
    for (const float t : Tweenf::GetEnumerable(FADE_OUT_TIME, TweenfType::Linear, false, true)) {
        m_GlobalCanvasGroup->alpha = 1 - t;
        co_await NextFrame();
    }
    m_Panel->object().SetActive(false);
    m_GlobalCanvasGroup->alpha = 1;
    m_Grid->DestroyChildren();
    // Leaving here also skips the boost offer, which would otherwise meet the popup already on
    // show.
    if (PopupView::GetView()->isShowingPopup()) // it starts the clock again when it closes
        co_return;
    Time::setTimeScale(1);

    // The count leaves out today, so 0 left with today's bit set means that the boost ends today,
    // which is the moment to offer another.
    const bool isLastDayOfBoost = m_RemainingBoostDays == 0 && IsBoostedDay(m_CurrentDay, m_BoostedDays);
    if (isLastDayOfBoost)
        ShowWeeklyPopup();
}

void DailyRewardView::ShowWeeklyPopup()
{
    if (!m_Weekly.product)
        return;
    // The pack is copied because a later Show empties m_Weekly, perhaps before the player decides
    // to buy.
    const auto buy = [this, pack = m_Weekly] {
        StoreModel::Instance().BuyConsumable(pack.offer, pack.product, Bind(this, &DailyRewardView::OnBoostBought),
                                             Bind(this, OnBoostFailed));
    };
    const DynamicOffer& offer = *m_Weekly.offer;
    const float oldPrice = m_Weekly.discountedProduct ? m_Weekly.discountedProduct->price : offer.price;
    BoostDayPopup::GetView()->Show(offer.energy, offer.periodicBonusAmount, offer.periodicBonusDuration + 1,
                                   m_Weekly.product->price, oldPrice, m_Weekly.product->currencyCode, Bind(this, buy),
                                   true);
}

void DailyRewardView::OnBoostBought()
{
    BoostDayPopup::GetView()->Hide();
    Checkout::ShowThanks();

    const SaveGameDataType& save = *Player::Instance().save();
    // With the pack emptied, UpdateDisplay hides the boost button, and FadeOut cannot offer the
    // same pack again.
    m_Weekly = {};
    m_BoostedDays = save.boostedDays;
    m_RemainingBoostDays = save.remainingBoostedDays;
    m_BoostEnergyAmount = save.energyBoostAmount;
    // The purchase may follow the fade, when the grid has been emptied and should stay so until
    // the next opening.
    if (isVisible())
        UpdateDisplay();
}

} // namespace Velmora
