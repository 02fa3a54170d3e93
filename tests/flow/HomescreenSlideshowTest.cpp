#include "tests/support/ServicesTest.h"

#include "flow/screens/home/HomescreenSlideshow.h"
#include "flow/screens/home/HomescreenSlideshowItem.h"
#include "framework/animation/AnimationCoordinator.h"
#include "framework/theme/Theme.h"
#include "player/GameDBUtils.h"
#include "player/Player.h"
#include "store/DynamicStore2.h"
#include "store/records/StoreUtils.h"

namespace Velmora {
namespace {

using testing::ElementsAre;

// The home screen's carousel over a catalogue that the test writes into the game database it was given.
class Slideshow : public ServicesTest {
protected:
    Slideshow()
    {
        LoadPlayer();
        m_GameDB = GameDBUtils::GetGameDB();
        m_GameDB->offers.clear();
        m_GameDB->sideEpisodes.clear();
        m_GameDB->customVendorProducts.emplace();
        // The cards keep pointers into the offers: they must not move.
        m_GameDB->offers.reserve(MAX_OFFERS);
    }

    static constexpr size_t MAX_OFFERS = 8;

    // An offer of the carousel, its side episode, and the vendor's price for its product.
    DynamicOffer& Sell(const std::string& episode, int32_t order, std::optional<uint32_t> price = 1)
    {
        EXPECT_LT(m_GameDB->offers.size(), MAX_OFFERS);
        const std::string product = "sell." + episode;
        m_GameDB->sideEpisodes.emplace_back("SE." + episode, 0, 0, "", episode);
        if (price)
            Price(product, *price);
        return m_GameDB->offers.emplace_back(DynamicOffer{
            .available = true,
            .bundleId = product,
            .rewardID = episode,
            .order = order,
            .container = ToString(StoreUtils::StoreID::HomescreenSlideshow),
        });
    }

    void Price(const std::string& product, uint32_t price)
    {
        m_GameDB->customVendorProducts->push_back({product, price});
    }

    void Buy(const std::string& episode)
    {
        Player::Instance().save()->unlockedItems.push_back({Item::SPECIAL_EPISODE, episode, 1});
    }

    // The home screen opens anew, and its carousel is made.
    std::vector<HomescreenSlideshowItem*> Open()
    {
        if (m_Canvas)
            m_Canvas->Destroy();
        RunFrames();
        SceneObject& canvas = theme::Layer(SceneObject::Create("Canvas"), 0);
        m_Canvas = canvas;
        DynamicStore2::Instance().Initialize();
        m_Slideshow = HomescreenSlideshow::Build(canvas);
        m_Slideshow->Init();
        RunFrames();
        return canvas.GetComponentsInChildren<HomescreenSlideshowItem>(Search::IncludeInactive);
    }

    // Of each card: its episode, "bought" or its price, and "new" when it has the mark; "more" for the coming-soon
    // card.
    static std::vector<std::string> Describe(const std::vector<HomescreenSlideshowItem*>& cards)
    {
        std::vector<std::string> described;
        for (const HomescreenSlideshowItem* card : cards) {
            if (!card->offer()) {
                described.emplace_back("more");
                continue;
            }
            std::string text = card->episode() ? card->episode()->id : "?";
            text += card->isPurchased() ? " bought" : " " + std::to_string(card->price());
            described.push_back(card->HasNewMark() ? text + " new" : text);
        }
        return described;
    }

    size_t animatedCards() const { return m_Slideshow->GetComponent<AnimationCoordinator>()->showStack.size(); }

    std::shared_ptr<GameDB> m_GameDB;
    Ref<SceneObject> m_Canvas;
    Ref<HomescreenSlideshow> m_Slideshow;
};

TEST_F(Slideshow, ShowsTheHighestSlotFirstAndWhatWasBoughtEvenOffSale)
{
    Sell("Regatta", 1, 15);
    Sell("Ball", 3, 999);
    Sell("Lantern", 2, std::nullopt); // the vendor does not know it
    Sell("Kite", 4).available = false;
    Buy("Regatta");
    Buy("Kite");

    const auto cards = Open();
    EXPECT_THAT(Describe(cards), ElementsAre("Kite bought new", "Ball 999 new", "Regatta bought new", "more"));
    EXPECT_EQ(animatedCards(), 4u);

    m_Slideshow->Init();
    EXPECT_THAT(TakeLog(Log::Level::Error),
                ElementsAre("Trying to init homescreen slideshow, but it was already done"));
    EXPECT_EQ(cards.size(), 4u);
}

TEST_F(Slideshow, OnlyTheFirstFiveCardsComeInWithTheCarousel)
{
    int32_t order = 0;
    for (const char* episode : {"A", "B", "C", "D", "E", "F"})
        Sell(episode, ++order);
    EXPECT_EQ(Open().size(), 7u);
    EXPECT_EQ(animatedCards(), HomescreenSlideshow::MAX_ANIMATED_ITEMS);

    m_GameDB->noMoreSideEps = true;
    EXPECT_EQ(Open().size(), 6u);
}

TEST_F(Slideshow, ACardIsNewWhenItsSlotSellsAnotherProductOrItWasUnlocked)
{
    DynamicOffer& regatta = Sell("Regatta", 1);
    regatta.discountedBundleId = "sale.Regatta";
    Price("sale.Regatta", 1);
    Price("other.Regatta", 1);
    Sell("Ball", 2);
    EpisodeInfo& ball = m_GameDB->sideEpisodes.back();
    ball.requiredSeason = 1;
    ball.requiredEpisode = 2;

    EXPECT_THAT(Describe(Open()), ElementsAre("Ball 1 new", "Regatta 1 new", "more"));
    EXPECT_THAT(Describe(Open()), ElementsAre("Ball 1", "Regatta 1", "more"));

    // The slot now sells what it showed struck through, and the episode that the locked card needs is done.
    regatta.bundleId = "sale.Regatta";
    regatta.discountedBundleId.clear();
    Player::Instance().save()->maxCompletedSeason = 1;
    Player::Instance().save()->maxCompletedEpisode = 2;
    EXPECT_THAT(Describe(Open()), ElementsAre("Ball 1 new", "Regatta 1", "more"));

    regatta.bundleId = "other.Regatta";
    EXPECT_THAT(Describe(Open()), ElementsAre("Ball 1", "Regatta 1 new", "more"));
}

} // namespace
} // namespace Velmora
