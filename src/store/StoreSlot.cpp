/*
 * Fills a store slot from an offer and its products. Build hides the optional parts, wires the
 * buttons, and then shows the parts that both the slot kind supports and the offer asks for. Most
 * parts are scene objects found by path in Initialize, so that has to run before Build, while
 * labels and buttons are references set from outside. An offer that ends also gets a countdown,
 * whose end time Build stores and a routine writes out each second. The dynamic and weekly slots
 * reuse this sequence and replace single steps.
 */
#include "store/StoreSlot.h"

#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "framework/animation/AnimationCoordinator.h"
#include "framework/theme/Theme.h"
#include "online/OnlineManager.h"
#include "player/GameDBUtils.h"
#include "store/BoostDayPopup.h"
#include "store/DynamicStore2.h"
#include "store/OfferTexts.h"

#include <chrono>

namespace Velmora {

void CommonStoreSlot::Initialize()
{
    m_Logo = FindPart("Logo");
    m_DiscountPrice = FindPart("Button/DiscountedPrice");
    m_DiscountTag = FindPart("Button/TagDiscount");
    m_BestSellerTag = FindPart("Button/TagBestSeller");
    m_BestOfferTag = FindPart("Button/TagBestOffer");
    m_EnergyTag = FindPart("Button/TagEnergy");
    m_ExpirationCounter = FindPart("Logo/Counter");
    m_NewMark = FindPart("Button/NewMark");
    m_CurrencyPercentageBonus = FindPart("Button/TagCurrencyBonus");
}

Ref<SceneObject> CommonStoreSlot::FindPart(std::string_view path) const
{
    SceneObject* part = &object();
    // Goes down one child per name. "Button/TagEnergy" looks for Button and then for TagEnergy
    // inside it; once a name is missing, part stays null through the remaining steps.
    for (const std::string& name : Strings::Split(path, '/'))
        part = part ? part->FindChild(name) : nullptr;
    return part;
}

void CommonStoreSlot::SetShown(Ref<SceneObject> part, bool shown)
{
    if (part)
        part->SetActive(shown);
}

// Can run again on the same slot, which is why it begins by hiding parts and rewiring buttons. The
// offer and its product are kept for later clicks, while discountedProductInfo is used during the
// call and has to be copied by whatever needs it longer.
void CommonStoreSlot::Build(OfferPtr offer, Product productInfo, bool newMark, ClickCallback onClick,
                            const Product& discountedProductInfo)
{
    m_OnClickCallback = std::move(onClick);
    m_CurrentOffer = std::move(offer);
    m_CurrentProductInfo = std::move(productInfo);
    HideParts();
    WireButtons();
    // A paid offer without its product has no price to show, so the build stops here. A free offer
    // goes on with an empty product, and later steps have to check for that.
    if (!m_CurrentOffer || (m_CurrentOffer->isPurchase && !m_CurrentProductInfo))
        return;

    ShowContents(*m_CurrentOffer);
    ShowOrnaments(*m_CurrentOffer, discountedProductInfo);
    // Set before ShowExpiration, because that may start the routine, which reads m_CounterEnd.
    // Assigning none also ends a countdown left from an earlier build at its next tick.
    m_CounterEnd = supportExpiration() ? CountdownEnd(*m_CurrentOffer) : std::nullopt;
    if (m_CounterEnd)
        ShowExpiration(*m_CounterEnd - Time::UnixMilliseconds());
    if (supportNewMark() && newMark)
        ShowNewMark();
    if (supportHelp() && m_CurrentProductInfo)
        ShowHelp(m_CurrentOffer, m_CurrentProductInfo, discountedProductInfo);
}

void CommonStoreSlot::HideParts()
{
    HideTitle();
    HideLogo();
    HideDiscount(false);
    HideCurrencyPercentageBonus();
    HideTags();
    HideBorder();
    HideFx();
    HideExpiration();
    HideNewMark();
    HideHelp();
    HideGems();
}

void CommonStoreSlot::ShowContents(const DynamicOffer& offer)
{
    // A "Text" button gives way to the price when the offer shows a discount, since a reduction
    // needs a price beside it. Without a product, the button falls back to the text for a free
    // offer.
    if (offer.buttonType == "Text" && !offer.showDiscount)
        SetButtonText(GetLocalizedText(offer.validationButton, ""));
    else if (m_CurrentProductInfo)
        SetPrice(m_CurrentProductInfo->price, m_CurrentProductInfo->currencyCode);
    else
        SetButtonText(Localize("PV.Store.Free"));

    if (supportEnergy())
        ShowEnergy(offer.energy, offer.periodicBonusAmount);
    if (supportGems())
        ShowGems(offer.hardCurrency);
    // The duration doesn't count the day of purchase, so 6 becomes 7 days in the title. ShowHelp
    // adds the same 1.
    if (supportTitle())
        ShowTitle(GetLocalizedText(offer.title, "Special offer !"), offer.periodicBonusDuration + 1);
    // A logo name that matches no PopupIcons value falls back to Macaron1 and doesn't leave the
    // slot without a picture.
    if (supportLogo() && !offer.logo.empty())
        ShowLogo(theme::IconSprite(ParseEnum<PopupIcons>(offer.logo).value_or(PopupIcons::Macaron1)));
}

// A slot wears one tag: a bonus replaces a discount, which replaces a "best".
void CommonStoreSlot::ShowOrnaments(const DynamicOffer& offer, const Product& discountedProductInfo)
{
    const std::shared_ptr<GameDB> gameDB = GameDBUtils::GetGameDB();
    // The order of these calls makes the priority work: the "best" tags go up first, ShowDiscount
    // takes them down when it shows its own tag, and ShowCurrencyPercentageBonus then clears both.
    // Moving this call to the end would bring the "best" tags back over the others.
    ShowTags(gameDB->bundleBestOffer == offer.bundleId, gameDB->bundleBestSeller == offer.bundleId);
    if (supportDiscount() && offer.showDiscount && m_CurrentProductInfo && discountedProductInfo)
        ShowDiscount(m_CurrentProductInfo->price, discountedProductInfo->price, discountedProductInfo->currencyCode,
                     true, true);
    if (supportCurrencyPercentageBonus() && offer.currencyPercentageBonus != 0)
        ShowCurrencyPercentageBonus(offer.currencyPercentageBonus);
    if (supportBorder() && offer.border)
        ShowBorder();
    if (supportFx() && offer.showFX)
        ShowFx();
}

void CommonStoreSlot::WireButtons()
{
    if (validationButton) {
        validationButton->locked = false;
        // Without the clearing, a second Build would add a second handler and one press would
        // report two clicks.
        validationButton->onClick.Clear();
        validationButton->onClick += Bind(this, &CommonStoreSlot::OnClick);
    }
    for (const Ref<Button>& button : alternativeValidationButtons) {
        button->onClick.Clear();
        button->onClick += Bind(this, &CommonStoreSlot::OnAlternativeClick);
    }
}

void CommonStoreSlot::OnAlternativeClick()
{
    // Goes through the main button and not straight to OnClick, so the press takes the same path
    // as one on that button.
    validationButton->SimulateClick();
}

void CommonStoreSlot::SetPrice(float price, const std::string& currencyCode)
{
    SetButtonText(OfferTexts::Price(price, currencyCode));
}

void CommonStoreSlot::SetButtonText(std::string value)
{
    priceLabel->setText(value);
}

std::string CommonStoreSlot::GetLocalizedText(const std::vector<ZEMLiveLocalizedText>& texts,
                                              const std::string& defaultText)
{
    return ConvertZEMLocalization(texts, defaultText);
}

void CommonStoreSlot::ShowAmount(Ref<SceneObject> tag, uint32_t amount)
{
    SetShown(tag, true);
    energyLabel->setText(fmt::format("x{}", amount));
}

void CommonStoreSlot::ShowEnergy(uint32_t energy, uint32_t)
{
    ShowAmount(m_EnergyTag, energy);
}

void CommonStoreSlot::ShowLogo(std::shared_ptr<Sprite> sprite)
{
    logoComponent->sprite = std::move(sprite);
    SetShown(m_Logo, true);
}

void CommonStoreSlot::ShowDiscount(float price, float originalPrice, const std::string& currencyCode,
                                   bool showDiscountedPrice, bool showDiscountTag)
{
    // The full price and the reduction tag are separate choices, so a slot kind can support one
    // without the other.
    if (supportOriginalPrice() && showDiscountedPrice) {
        originalPriceLabel->setText(OfferTexts::Price(originalPrice, currencyCode));
        SetShown(m_DiscountPrice, true);
    }
    if (supportDiscountTag() && showDiscountTag) {
        discountTagLabel->setText(OfferTexts::Reduction(price, originalPrice));
        HideTags();
        SetShown(m_DiscountTag, true);
    }
}

void CommonStoreSlot::HideDiscount(bool tagOnly)
{
    if (!tagOnly)
        SetShown(m_DiscountPrice, false);
    SetShown(m_DiscountTag, false);
}

void CommonStoreSlot::ShowCurrencyPercentageBonus(uint32_t bonus)
{
    SetShown(m_CurrencyPercentageBonus, true);
    currencyPercentageBonusText->setText(fmt::format("+{}%", bonus));
    if (!supportDiscountTag())
        return;
    HideTags();
    // Takes down just the reduction tag; the full price beside the button stays, as the offer is
    // still discounted.
    HideDiscount(true);
}

void CommonStoreSlot::ShowTags(bool bestOffer, bool bestSeller)
{
    SetShown(m_BestOfferTag, bestOffer && supportBestOfferTag());
    SetShown(m_BestSellerTag, bestSeller && supportBestSellerTag());
}

std::optional<int64_t> CommonStoreSlot::CountdownEnd(const DynamicOffer& offer)
{
    const int64_t now = OnlineManager::Instance().serverTime();
    const int64_t deviceLead = OnlineManager::Instance().diffServerTime();
    // Without a server time the current period can't be worked out, so no countdown is shown.
    if (now <= 0)
        return std::nullopt;

    std::optional<int64_t> end;
    if (offer.startDate > 0 && offer.duration > 0) {
        // Finds the start of the current period. With startDate 1000, periodicity 100 and now
        // 1210, 210 % 100 is 10, so the period began at 1200; a duration of 30 ends it at 1230.
        // Adding deviceLead turns that server time into device time.
        const int64_t start =
            offer.periodicity <= 0 ? offer.startDate : now - (now - offer.startDate) % offer.periodicity;
        end = start + offer.duration + deviceLead;
    } else if (offer.expirationDuration > 0) {
        // The displayed date is taken as device time already, so deviceLead is not added here.
        end = DynamicStore2::Instance().GetPackDisplayedDate(offer.bundleId) + offer.expirationDuration;
    }
    // The earlier end wins. When no other end was found, INT64_MAX stands in and the expiration
    // date is used as it is.
    if (offer.expirationDate > 0)
        end = std::min(end.value_or(INT64_MAX), offer.expirationDate + deviceLead);
    return end;
}

void CommonStoreSlot::ShowExpiration(int64_t remainingMilliseconds)
{
    WriteRemainingTime(remainingMilliseconds);
    SetShown(m_ExpirationCounter, true);
    // An inactive slot isn't started here; OnEnable does that once it is shown. An active one
    // restarts its routine at once.
    if (isActiveAndEnabled())
        OnEnable();
}

void CommonStoreSlot::OnEnable()
{
    // Stops the old routine first, or being enabled twice would leave two of them writing to the
    // same label.
    m_ExpirationRoutine.Stop();
    if (m_CounterEnd)
        m_ExpirationRoutine = StartRoutine(CountDown());
}

Routine CommonStoreSlot::CountDown()
{
    // Works out the rest from the clock at each tick and doesn't subtract seconds, so late ticks
    // add no drift. Reaching the end doesn't stop the loop: the label stays at 00:00:00 until
    // m_CounterEnd is cleared or the routine stops.
    while (m_CounterEnd) {
        WriteRemainingTime(*m_CounterEnd - Time::UnixMilliseconds());
        co_await RealSeconds(1);
    }
}

void CommonStoreSlot::WriteRemainingTime(int64_t milliseconds)
{
    // Hours are not split into days: 90,061,000 ms gives 25:01:01. A time already past is raised
    // to 0, which keeps minus signs out of the label.
    const std::chrono::hh_mm_ss left(std::chrono::milliseconds(std::max<int64_t>(milliseconds, 0)));
    expirationCounterLabel->setText(
        fmt::format("{:02}:{:02}:{:02}", left.hours().count(), left.minutes().count(), left.seconds().count()));
}

void CommonStoreSlot::ShowNewMark()
{
    SetShown(m_NewMark, enabled());
    EnableMarkAnimation(true);
}

void CommonStoreSlot::HideNewMark()
{
    SetShown(m_NewMark, false);
    EnableMarkAnimation(false);
}

void CommonStoreSlot::EnableMarkAnimation(bool enable)
{
    if (!m_NewMark)
        return;
    if (auto* animation = m_NewMark->GetComponent<AnimationCoordinator>())
        animation->setEnabled(enable);
}

void DynamicStoreSlot::Initialize()
{
    CommonStoreSlot::Initialize();
    // Replaces the part found by the base class, so it has to follow the base call. The mark of
    // this layout sits in the header and not on the button.
    m_NewMark = FindPart("Header/NewMark");
    m_Header = FindPart("Header");
    m_Border = FindPart("Border");
    m_Fx = FindPart("Fx");
}

void DynamicStoreSlot::ShowTitle(const std::string& title, uint32_t)
{
    titleLabel->setText(title);
    SetShown(m_Header, true);
}

void WeeklyStoreSlot::Initialize()
{
    DynamicStoreSlot::Initialize();
    // Overrides the base class's "Logo/Counter", since this layout has its counter at the top
    // level.
    m_ExpirationCounter = FindPart("Counter");
    m_Sign = FindPart("Sign");
    m_EnergyNow = FindPart("Sign/Now");
    m_EnergyDay = FindPart("Sign/Day");
    m_HelpButton = FindPart("Header/HelpButton");
}

void WeeklyStoreSlot::ShowEnergy(uint32_t energy, uint32_t periodicEnergy)
{
    SetShown(m_Sign, true);
    m_EnergyNow->GetComponent<Text>()->setText(OfferTexts::EnergyNow(energy));
    m_EnergyDay->GetComponent<Text>()->setText(OfferTexts::EnergyDaily(periodicEnergy));
}

void WeeklyStoreSlot::ShowTitle(const std::string&, uint32_t periodicDuration)
{
    DynamicStoreSlot::ShowTitle(Localize("PV.Store.Weekly.Title", periodicDuration), periodicDuration);
}

void WeeklyStoreSlot::ShowHelp(const OfferPtr& offer, const Product& product, const Product& discounted)
{
    // Runs when the help button is pressed, long after Build has returned, so it holds copies and
    // no references. value() needs a product, which Build checks before calling ShowHelp. Without
    // a full-price product, the popup gets the selling price twice.
    const auto explain = [this, offer, sold = product.value(), discounted] {
        BoostDayPopup::GetView()->Show(offer->energy, offer->periodicBonusAmount, offer->periodicBonusDuration + 1,
                                       sold.price, discounted.value_or(sold).price, sold.currencyCode,
                                       Bind(this, &CommonStoreSlot::OnClick), false);
    };
    SetShown(m_HelpButton, true);
    Event<>& onClick = m_HelpButton->GetComponent<CustomButton>()->onClick;
    onClick.Clear();
    onClick += Bind(this, explain);
}

} // namespace Velmora
