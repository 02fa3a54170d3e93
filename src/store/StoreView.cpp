/*
 * Runs one opening of a store from the offers to the purchase. Show fills the slots, starts the
 * opening animation and asks for prices in one call. The prices come back through callbacks, and
 * ShowSlots then holds the slots back until the animation has raised onShow. A click on a slot
 * locks the store until the purchase reports success or failure, and closing goes through Hide.
 */
#include "store/StoreView.h"

#include "engine/device/Preferences.h"
#include "engine/ui/Text.h"
#include "flow/PopupView.h"
#include "flow/screens/BackKey.h"
#include "framework/animation/AnimationCoordinator.h"
#include "framework/animation/CustomButton.h"
#include "framework/localization/LocaleCommons.h"
#include "player/GameDBUtils.h"
#include "player/Player.h"
#include "store/PurchaseSheet.h"
#include "store/StoreSlotContainer.h"

#include <numeric>

namespace Velmora {
namespace {

using StoreUtils::SlotID;
using StoreUtils::StoreID;

void CountOpening()
{
    constexpr const char* KEY = "EnergyPopup_ShowCount";
    Preferences::SetInt(KEY, Preferences::GetInt(KEY) + 1);
}

// The presence of the key decides, not its value. The help button opens the same popup without
// reading or setting the key.
void ExplainEnergyOnce()
{
    constexpr const char* KEY = "HasSeenTuto";
    if (Preferences::HasKey(KEY))
        return;
    PopupView::GetView()->ShowDecisionTutoPopup();
    Preferences::SetInt(KEY, 1);
}

} // namespace

void StoreView::OnCreate()
{
    m_BackButton->onClick += Bind(this, &StoreView::Hide);
    m_AnimationCoordinator->onShow += Bind(this, [this] { m_PreInitializationCompleted = true; });
}

void StoreView::OnUpdate()
{
    // While the purchase sheet is up, TakeBackKey is not even called, so the store does not
    // compete with the sheet for the key.
    if (!PurchaseSheet::isShown() && TakeBackKey())
        m_BackButton->SimulateClick();
}

void StoreView::Show(bool)
{
    s_ActiveStoreView = this;
    // Must be set before RequestPrices, whose callbacks drop the answer while this is false.
    m_IsShown = true;
    // Must be cleared before the animation starts below. Otherwise ShowSlots would pass on the
    // onShow of the previous opening.
    m_PreInitializationCompleted = false;

    // One list serves the marks, the slots and the price request, so the three describe the same
    // offers.
    const SlotOffers offers = FetchOffers();
    RefreshNewMarkInternal(offers);
    AssignOffers(offers);
    SetContainersNewMark(offers);
    OnStorePreInitilization();
    RequestPrices(offers);

    CountOpening();
    if (m_StoreID == StoreID::SoftCurrency)
        ExplainEnergyOnce();
}

void StoreView::Hide()
{
    RefreshNewMark();
    object().SetActive(false);
    m_IsShown = false;
    // Raised last, so that a listener already finds the store inactive and isShown() false.
    onHide();
}

void StoreView::OnHelpButtonClick()
{
    PopupView::GetView()->ShowDecisionTutoPopup();
}

StoreView::SlotOffers StoreView::FetchOffers() const
{
    std::vector<int32_t> slots(SLOT_COUNT);
    // Gives 0 to 5, which are the values of SlotID from Static1 to DynamicRight.
    std::iota(slots.begin(), slots.end(), 0);
    StoreModel::Instance().Refresh();
    return StoreModel::Instance().GetOffers(ToString(m_StoreID), slots);
}

void StoreView::AssignOffers(const SlotOffers& offers)
{
    // The containers outlive an opening. A slot missing from the new list would otherwise keep the
    // offer of the last one.
    for (const Ref<StoreSlotContainer>& container : m_StoreSlotContainers)
        container->Clear();
    for (const auto& [slot, offer] : offers) {
        m_StoreSlotContainers.at(slot)->SetOffer(offer);
        StoreModel::Instance().RegisterShowOffer(*offer);
    }
    for (const Ref<StoreSlotContainer>& container : m_StoreSlotContainers)
        container->DisableIfNeeded();

    const auto isFilled = [this](SlotID slot) { return m_StoreSlotContainers[size_t(slot)]->containsOffer(); };
    // Each line belongs to a pair of slots and shows if either is filled. With offers in slots 1
    // and 4 only, Static2 turns LineA on, LineB stays off, and the cat appears because slot 5 is
    // empty.
    m_LineA->SetActive(isFilled(SlotID::Static1) || isFilled(SlotID::Static2));
    m_LineB->SetActive(isFilled(SlotID::Static3) || isFilled(SlotID::Static4));
    m_Cat->SetActive(!isFilled(SlotID::DynamicRight));
}

void StoreView::OnStorePreInitilization()
{
    object().SetActive(true);
    m_AnimationCoordinator->ResetShow();
    m_AnimationCoordinator->Show();
    m_HeaderText->setText(HeaderLine());
}

// Outside the gem store, the daily energy decides: with a maximum of 5, a value of 5 or 7 gives
// the refilled text and 4 gives the refill line. The text is fixed at the call, so a purchase has
// to set it again.
std::string StoreView::HeaderLine() const
{
    const Player& player = Player::Instance();
    if (m_StoreID == StoreID::HardCurrency)
        return Localize("UI.HardCurrency.Remaining", player.currentGems());
    const uint32_t maxDaily = GameDBUtils::GetGameDB()->maxDailyEnergy;
    if (player.currentDailyEnergy() >= maxDaily)
        return Localize("PV.Store.Refilled");
    return player.energyUtils().RefillLine(player.currentDailyEnergy(), maxDaily);
}

void StoreView::RequestPrices(const SlotOffers& slotOffers)
{
    // The slot numbers are dropped here. The answer finds its container again through the offer's
    // order.
    OfferList offers;
    for (const StoreModel::SlotOffer& slot : slotOffers)
        offers.push_back(slot.offer);

    // A slow answer may find the store closed, or opened anew.
    const auto isAwaited = [this, opening = ++m_OpeningCount] { return m_IsShown && opening == m_OpeningCount; };
    // The callbacks copy isAwaited because they can run after this method has returned. Its
    // capture raised the counter once, when it was created: if a first opening holds 1 and a
    // second has raised the counter to 2, the late answer to the first is ignored.
    const auto onPrices = [=, this](const std::vector<StoreModel::OfferProductInfos>& prices) {
        if (isAwaited())
            OnStoreInitializationSuccess(prices);
    };
    const auto onFail = [=, this] {
        if (isAwaited())
            OnStoreInitilizationFail();
    };
    StoreModel::Instance().RequestProductInfos(offers, Bind(this, onPrices), Bind(this, onFail));
}

void StoreView::OnStoreInitializationSuccess(const std::vector<StoreModel::OfferProductInfos>& prices)
{
    for (const auto& [offer, products] : prices)
        m_StoreSlotContainers.at(offer->order)->SetProductInfos(products);
    // A routine, because the prices may arrive before the opening animation has raised onShow.
    StartRoutine(ShowSlots());
}

// ShowSlots is not started on this path, so the button given to the popup closes the store as
// well.
void StoreView::OnStoreInitilizationFail()
{
    PopupView::GetView()->CreatePopup(LocaleCommons::ERROR_TITLE, Localize("Popup.Err.Store"), PopupIcons::Boutique,
                                      {{LocaleCommons::CLOSE, Bind(this, &StoreView::Hide)}});
}

Routine StoreView::ShowSlots()
{
    co_await Until([this] { return m_PreInitializationCompleted; });
    // Every container registers again at each opening, so the entries of the previous one are
    // removed first.
    m_BundleContainer->showStack.clear();
    for (const Ref<StoreSlotContainer>& container : m_StoreSlotContainers) {
        container->Prepare(Bind(this, &StoreView::OnBundleClick));
        container->RegisterToAnimationSystem(*m_BundleContainer);
    }
    m_BundleContainer->ResetShow();
    m_BundleContainer->Show();
}

void StoreView::OnBundleClick(const OfferPtr& offer, const std::optional<ProductInfo>& productInfo)
{
    // Locked before the purchase starts, so that no other slot can be clicked while this one is
    // pending.
    SetLocked(true);
    StoreModel::Instance().BuyConsumable(offer, productInfo, Bind(this, &StoreView::OnInAppSuccess),
                                         Bind(this, &StoreView::OnInAppFail));
}

void StoreView::SetLocked(bool locked)
{
    for (const Ref<StoreSlotContainer>& container : m_StoreSlotContainers)
        container->object().SetActive(!locked);
    m_BundleContainer->object().SetActive(!locked);
    m_BackButton->locked = locked;
    m_WaitValidationPanel->SetActive(locked);
}

void StoreView::OnInAppSuccess()
{
    SetLocked(false);
    m_HeaderText->setText(HeaderLine());
    // Hide is handed over as a callback, so the store stays open behind the thanks until it is
    // called. That is why the header was refreshed first.
    Checkout::ShowThanks({}, Bind(this, &StoreView::Hide));
}

void StoreView::OnInAppFail(StoreModel::FailReason reason, const std::string& message, int32_t code)
{
    // After a connection failure the store stays locked, and unlocking is left to the callback
    // given to ReportFailure. For other reasons that callback merely repeats the unlocking done
    // here.
    if (reason != StoreModel::FailReason::Connection)
        SetLocked(false);
    StoreModel::Instance().ReportFailure(reason, message, code, Bind(this, &StoreView::SetLocked, false));
}

} // namespace Velmora
