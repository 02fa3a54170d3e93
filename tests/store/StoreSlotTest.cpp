/*
 * Feeds offers to one hand-made store slot and compares what the slot then shows, and measures how
 * the store's cards fill screens of two heights. The slot tests go through a helper that turns
 * JSON fields into an offer, hands it to the slot and folds the price and the visible tags into
 * one string. The slot is kept between the calls of a test, so each result also shows whether the
 * slot clears what the offer before it had switched on. The stored best offer and the server time
 * are set before the slot exists.
 */
#include "tests/support/EngineTest.h"

#include "engine/ui/Text.h"
#include "online/OnlineManager.h"
#include "player/GameDBUtils.h"
#include "store/StoreSlot.h"
#include "store/StoreView.h"

#include "engine/device/Screen.h"
#include "engine/ui/RectTransform.h"

namespace Velmora {
namespace {

// The order here is the order of the tags in the string that Build returns, and the names are the
// child names that Part looks up.
constexpr const char* TAGS[] = {"TagDiscount", "TagCurrencyBonus", "TagBestOffer", "TagBestSeller", "DiscountedPrice"};

// A plain slot with every part that it supports, each a text, so that one look tells what shows and what it says.
class StoreSlotBuild : public EngineTest {
protected:
    StoreSlotBuild()
    {
        GameDBUtils::WriteDB({.bundleBestOffer = "best"});
        OnlineManager::Instance().setServerTime(START_DATE);

        // The root stays inactive until the slot has all its labels, and is switched on last.
        SceneObject& root = SceneObject::Create("Slot", false);
        SceneObject& button = root.CreateChild("Button");
        for (const char* tag : TAGS)
            Label(button, tag);
        m_Slot = root.AddComponent<CommonStoreSlot>();
        m_Slot->priceLabel = Label(button, "Price");
        m_Slot->energyLabel = Label(button, "TagEnergy");
        // Part goes through m_Slot and the children of the button, so it works only after both
        // have been made.
        m_Slot->discountTagLabel = Part("TagDiscount");
        m_Slot->currencyPercentageBonusText = Part("TagCurrencyBonus");
        m_Slot->originalPriceLabel = Part("DiscountedPrice");
        m_Slot->expirationCounterLabel = Label(root.CreateChild("Logo"), "Counter");
        root.SetActive(true);
    }

    static Text& Label(SceneObject& parent, std::string name)
    {
        // The label starts inactive, so a tag that shows up in a result was switched on by the
        // slot.
        return parent.CreateChild(std::move(name), false).AddComponent<Text>();
    }

    Ref<Text> Part(std::string_view name) const
    {
        return m_Slot->object().FindChild("Button")->FindChild(name)->GetComponent<Text>();
    }

    // The price line, then each tag that shows, with its text.
    std::string Build(const std::string& fields, const std::string& id = "pack")
    {
        auto offer = std::make_shared<DynamicOffer>(*FromJson<DynamicOffer>("{" + fields + "}", JsonRules::Strict));
        offer->bundleId = id;
        // The pack costs 1.99 against 3.99 for the full one, which is 49.9% of it, hence the -50%
        // in the cases.
        m_Slot->Build(offer, ProductInfo{id, 1.99f, "EUR"}, false, {}, ProductInfo{"full", 3.99f, "EUR"});
        std::string shown = m_Slot->priceLabel->text();
        for (const char* tag : TAGS) {
            if (Part(tag)->object().activeSelf())
                shown += fmt::format(" {}[{}]", tag, Part(tag)->text());
        }
        return shown;
    }

    Ref<CommonStoreSlot> m_Slot;
};

TEST_F(StoreSlotBuild, ASlotWearsOneTagAtATime)
{
    constexpr const char* SALE = R"("isPurchase": true, "showDiscount": true, "discountedBundleId": "full")";
    // The second case must take down the discount tag that the first put up, though the struck
    // price stays. A text button without a text of its own falls back to the price, and a
    // discounted bundle without showDiscount leaves no trace.
    const std::pair<std::string, std::string> cases[] = {
        {SALE, "€1.99 TagDiscount[-50%] DiscountedPrice[€3.99]"},
        {std::string(SALE) + R"(, "currencyPercentageBonus": 20)",
         "€1.99 TagCurrencyBonus[+20%] DiscountedPrice[€3.99]"},
        {R"("buttonType": "Text", "validationButton": [{"locale": "en", "text": "Grab it"}])", "Grab it"},
        {std::string(SALE) + R"(, "buttonType": "Text")", "€1.99 TagDiscount[-50%] DiscountedPrice[€3.99]"},
        {R"("discountedBundleId": "full")", "€1.99"},
    };
    for (const auto& [fields, shown] : cases)
        EXPECT_EQ(Build(fields), shown) << fields;

    // This id equals the bundleBestOffer written in the constructor. The brackets are empty
    // because the slot shows this tag without writing a text to it.
    EXPECT_EQ(Build("", "best"), "€1.99 TagBestOffer[]");
    EXPECT_EQ(Build(R"("currencyPercentageBonus": 5)", "best"), "€1.99 TagCurrencyBonus[+5%]")
        << "the bonus hides the best tag as well";
}

TEST_F(StoreSlotBuild, TheCountdownCountsWholeHoursAndStopsAtZero)
{
    const int64_t lead = OnlineManager::Instance().diffServerTime();
    // 30 hours, 5 minutes and 9 seconds make 108309 seconds, here in milliseconds. More than 24
    // hours checks that the hours do not wrap into days.
    constexpr int64_t LEFT = ((30 * 60 + 5) * 60 + 9) * 1000;
    Build(fmt::format(R"("expirationDate": {})", START_DATE + LEFT - lead));
    EXPECT_EQ(m_Slot->expirationCounterLabel->text(), "30:05:09");
    // The extra half second keeps the check away from the moment when the label changes: with 6.5
    // seconds left it still reads 07.
    RunSeconds(2.5f);
    EXPECT_EQ(m_Slot->expirationCounterLabel->text(), "30:05:07");

    // This date lies far before START_DATE, so the time left is negative and has to show as zero,
    // with the label still visible.
    Build(R"("expirationDate": 5)");
    EXPECT_EQ(m_Slot->expirationCounterLabel->text(), "00:00:00");
    EXPECT_TRUE(m_Slot->expirationCounterLabel->object().activeSelf());
}

class StoreShelves : public EngineTest {};

TEST_F(StoreShelves, ATallerScreenMakesTheCardsTallerRatherThanLeavingBands)
{
    SceneObject& parent = SceneObject::Create("Screens");
    StoreView& store = StoreView::Build(parent, StoreUtils::StoreID::SoftCurrency);
    store.object().SetActive(true);
    // Returns the gap between the lowest line and the bottom of the screen, and the height of a
    // card, after two frames for the layout to follow the new size.
    const auto measure = [&](int screenHeight) {
        Screen::SetWindowSize(540, screenHeight);
        RunFrames(2);
        const Rect screen = RectTransform::Of(store.object()).canvasRect();
        const Rect lowest = store.object().FindChild("LineB")->GetComponent<RectTransform>()->canvasRect();
        const Rect card = store.object().FindChild("Featured")->GetComponent<RectTransform>()->canvasRect();
        return std::pair(lowest.min.y - screen.min.y, card.height());
    };
    const auto [bandAt16By9, cardAt16By9] = measure(960);
    // From 960 to 1260 the screen grows by 31%, and the card has to take up more than 20% while
    // the gap stays within one unit.
    const auto [bandAt9By21, cardAt9By21] = measure(1260);
    EXPECT_NEAR(bandAt9By21, bandAt16By9, 1) << "the lowest cards stand on the bottom of the store";
    EXPECT_GT(cardAt9By21, cardAt16By9 * 1.2f);
}

} // namespace
} // namespace Velmora
