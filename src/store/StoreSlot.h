/*
 * Gives every kind of store slot the same build sequence and lets each kind vary its steps. The
 * base class asks a support method whether the layout has a part and then calls the matching Show
 * method, both virtual. A new kind therefore overrides the answer, the step and, where its parts
 * lie elsewhere, Initialize. DynamicStoreSlot adds a header, border and effect, GemSlot wraps
 * either kind to show gems, and WeeklyStoreSlot builds on the dynamic one. Clicks travel back
 * through the callback given to Build, with the offer and product that the slot holds.
 */
#pragma once

#include "engine/core/SceneObject.h"
#include "engine/device/Billing.h"
#include "store/records/DynamicOffer.h"

namespace Velmora {

class Button;
class CustomButton;
class Image;
class Text;
struct Sprite;

// One offer in a store. Each kind of slot says which parts its layout has, and Initialize finds them by name.
class CommonStoreSlot : public Component {
public:
    using Product = std::optional<ProductInfo>;
    using ClickCallback = Callback<const OfferPtr&, const Product&>;

    Ref<Text> priceLabel;
    Ref<Text> energyLabel; // also for gems
    // May be unset, in which case WireButtons skips it. The alternative buttons pass their clicks
    // on to it, so a layout with those needs it too.
    Ref<CustomButton> validationButton;
    std::vector<Ref<Button>> alternativeValidationButtons;
    Ref<Text> currencyPercentageBonusText;
    Ref<Image> logoComponent;
    // Written when a discount is shown and the layout supports the original price.
    Ref<Text> originalPriceLabel;
    Ref<Text> discountTagLabel;
    Ref<Text> expirationCounterLabel;

    // Runs from OnCreate and again from StoreSlotContainer::Prepare, so it has to bear being
    // repeated. An override calls its base version first and then replaces the parts that its
    // layout keeps elsewhere.
    virtual void Initialize();
    // A free offer needs no product. The discounted product is the one that has the full price.
    void Build(OfferPtr offer, Product productInfo, bool newMark, ClickCallback onClick,
               const Product& discountedProductInfo);
    void Show() { object().SetActive(true); }
    void Hide() { object().SetActive(false); }

    // Passes on whatever the last Build stored, so the product is empty for a free offer.
    void OnClick() { m_OnClickCallback(m_CurrentOffer, m_CurrentProductInfo); }
    void OnAlternativeClick();
    void SetPrice(float price, const std::string& currencyCode);
    void SetButtonText(std::string value);
    static std::string GetLocalizedText(const std::vector<ZEMLiveLocalizedText>& texts, const std::string& defaultText);

    // When the offer's window closes or the offer expires, by the device's clock. None if it does neither.
    static std::optional<int64_t> CountdownEnd(const DynamicOffer& offer);

protected:
    // These answers describe the layout and not the offer. Build combines them with the offer's
    // own values, so a true here allows a part but doesn't force it to show.
    virtual bool supportEnergy() const { return true; }
    virtual bool supportGems() const { return false; }
    virtual bool supportTitle() const { return false; }
    virtual bool supportLogo() const { return true; }
    virtual bool supportDiscount() const { return true; }
    // This and the tag follow supportDiscount unless overridden, so a kind that turns discounts
    // off loses both with one override.
    virtual bool supportOriginalPrice() const { return supportDiscount(); }
    virtual bool supportDiscountTag() const { return supportDiscount(); }
    virtual bool supportCurrencyPercentageBonus() const { return true; }
    virtual bool supportBestOfferTag() const { return true; }
    virtual bool supportBestSellerTag() const { return true; }
    virtual bool supportBorder() const { return false; }
    virtual bool supportFx() const { return false; }
    virtual bool supportExpiration() const { return true; }
    virtual bool supportNewMark() const { return true; }
    virtual bool supportHelp() const { return false; }

    virtual void ShowEnergy(uint32_t energy, uint32_t periodicEnergy);
    virtual void HideEnergy() { SetShown(m_EnergyTag, false); }
    // Does nothing here, as do the other empty bodies: a kind that answers true to a support
    // method whose step is empty has to override that step too.
    virtual void ShowGems(uint32_t /*gems*/) {}
    virtual void HideGems() {}
    virtual void ShowTitle(const std::string& /*title*/, uint32_t /*periodicDuration*/) {}
    virtual void HideTitle() {}
    virtual void ShowLogo(std::shared_ptr<Sprite> sprite);
    virtual void HideLogo() { SetShown(m_Logo, false); }
    virtual void ShowDiscount(float price, float originalPrice, const std::string& currencyCode,
                              bool showDiscountedPrice, bool showDiscountTag);
    // With tagOnly the full price stays visible, which a currency bonus needs when it takes over
    // the place of the reduction tag.
    virtual void HideDiscount(bool tagOnly);
    virtual void ShowCurrencyPercentageBonus(uint32_t bonus);
    virtual void HideCurrencyPercentageBonus() { SetShown(m_CurrencyPercentageBonus, false); }
    virtual void ShowTags(bool bestOffer, bool bestSeller);
    // Goes through the virtual ShowTags, so an override of that has to hide the tags when it gets
    // false twice.
    virtual void HideTags() { ShowTags(false, false); }
    virtual void ShowBorder() {}
    virtual void HideBorder() {}
    virtual void ShowFx() {}
    virtual void HideFx() {}
    // The argument sets the first text alone; the ticks after it read m_CounterEnd, which has to
    // be set beforehand.
    virtual void ShowExpiration(int64_t remainingMilliseconds);
    virtual void HideExpiration() { SetShown(m_ExpirationCounter, false); }
    virtual void ShowNewMark();
    virtual void HideNewMark();
    virtual void ShowHelp(const OfferPtr& /*offer*/, const Product& /*product*/, const Product& /*discounted*/) {}
    virtual void HideHelp() {}

    // "Button/TagEnergy". None for a part that the layout lacks, and such a part is neither shown nor hidden.
    Ref<SceneObject> FindPart(std::string_view path) const;
    // Ignores an empty part, so callers needn't check whether their layout has it.
    static void SetShown(Ref<SceneObject> part, bool shown);
    // Writes to energyLabel whichever tag it is given, so a slot shows either energy or gems
    // through it, not both.
    void ShowAmount(Ref<SceneObject> tag, uint32_t amount);

    // Open to derived classes, which point these two at other places in their own layouts; the
    // base class goes on showing and hiding them.
    Ref<SceneObject> m_ExpirationCounter;
    Ref<SceneObject> m_NewMark;

private:
    void OnCreate() override { Initialize(); }
    void OnEnable() override;

    void HideParts();
    void ShowContents(const DynamicOffer& offer);
    void ShowOrnaments(const DynamicOffer& offer, const Product& discountedProductInfo);
    void WireButtons();
    void EnableMarkAnimation(bool enable);
    void WriteRemainingTime(int64_t milliseconds);
    Routine CountDown();

    Ref<SceneObject> m_Logo;
    Ref<SceneObject> m_DiscountPrice;
    Ref<SceneObject> m_DiscountTag;
    Ref<SceneObject> m_BestSellerTag;
    Ref<SceneObject> m_BestOfferTag;
    Ref<SceneObject> m_EnergyTag;
    Ref<SceneObject> m_CurrencyPercentageBonus;

    // Replaced by each Build together with the offer and product below, so that a click reports
    // values that belong together.
    ClickCallback m_OnClickCallback;
    OfferPtr m_CurrentOffer;
    Product m_CurrentProductInfo;
    // In milliseconds on the device's clock. None means no countdown, and OnEnable then starts no
    // routine.
    std::optional<int64_t> m_CounterEnd;
    // Kept so that the running countdown can be stopped before another one starts.
    RoutineHandle m_ExpirationRoutine;
};

// A featured slot: it has a title, a border and an effect in place of the two "best" tags.
class DynamicStoreSlot : public CommonStoreSlot {
public:
    Ref<Text> titleLabel;

    void Initialize() override;

protected:
    bool supportTitle() const override { return true; }
    bool supportBestOfferTag() const override { return false; }
    bool supportBestSellerTag() const override { return false; }
    bool supportBorder() const override { return true; }
    bool supportFx() const override { return true; }

    void ShowTitle(const std::string& title, uint32_t periodicDuration) override;
    // The header also holds the new mark and, in the weekly layout, the help button, so hiding it
    // takes them out of sight as well.
    void HideTitle() override { SetShown(m_Header, false); }
    void ShowBorder() override { SetShown(m_Border, true); }
    void HideBorder() override { SetShown(m_Border, false); }
    void ShowFx() override { SetShown(m_Fx, true); }
    void HideFx() override { SetShown(m_Fx, false); }

private:
    Ref<SceneObject> m_Header;
    Ref<SceneObject> m_Border;
    Ref<SceneObject> m_Fx;
};

// That kind of slot, with gems in place of energy.
template <class Slot>
class GemSlot final : public Slot {
public:
    void Initialize() override
    {
        // The base version runs first and finds the common parts. The this-> below is needed
        // because Slot is a template parameter, and the compiler doesn't look for plain names in
        // such a base.
        Slot::Initialize();
        m_GemsTag = this->FindPart("Button/TagGems");
    }

private:
    // Private here, yet still reached: the base class calls these through its own virtual
    // declarations.
    bool supportEnergy() const override { return false; }
    bool supportGems() const override { return true; }
    void ShowGems(uint32_t gems) override { this->ShowAmount(m_GemsTag, gems); }
    void HideGems() override { Slot::SetShown(m_GemsTag, false); }

    Ref<SceneObject> m_GemsTag;
};

using HCStaticSlot = GemSlot<CommonStoreSlot>;
using HCDynamicStoreSlot = GemSlot<DynamicStoreSlot>;

// The boost: a sign with energy now and each day in place of the logo, and a button that explains it.
class WeeklyStoreSlot final : public DynamicStoreSlot {
public:
    void Initialize() override;

private:
    // The sign stands where the logo would be, so a logo named by the offer is ignored.
    bool supportLogo() const override { return false; }
    bool supportHelp() const override { return true; }

    void ShowEnergy(uint32_t energy, uint32_t periodicEnergy) override;
    // The two energy texts are children of the sign, so switching the sign covers them both.
    void HideEnergy() override { SetShown(m_Sign, false); }
    // Drops the offer's own title and writes a localized one from the number of days.
    void ShowTitle(const std::string& title, uint32_t periodicDuration) override;
    void ShowHelp(const OfferPtr& offer, const Product& product, const Product& discounted) override;
    void HideHelp() override { SetShown(m_HelpButton, false); }

    // ShowEnergy and ShowHelp use these parts without a check for null, so unlike the optional
    // tags they have to exist in the layout.
    Ref<SceneObject> m_Sign;
    Ref<SceneObject> m_EnergyNow;
    Ref<SceneObject> m_EnergyDay;
    Ref<SceneObject> m_HelpButton;
};

} // namespace Velmora
