/*
 * Checks the store's screens as a player meets them: the binge pack popup, the offer shown when
 * energy runs out, and the mark for something new in the store. Tests move the services' offers
 * between containers, let time run so that screens can open and close, and press buttons by their
 * object names.
 */
#include "tests/support/StoryTest.h"

#include "flow/PopupView.h"
#include "flow/screens/pause/PauseView.h"
#include "framework/animation/CustomButton.h"
#include "framework/animation/InputManager.h"
#include "player/GameDBUtils.h"
#include "store/OfferPopupView.h"
#include "store/StoreView.h"

namespace Velmora {
namespace {

class StoreScreens : public StoryTest {
protected:
    // Puts one of the services' offers into a container.
    static DynamicOffer& Place(const std::string& id, StoreUtils::StoreID container)
    {
        // Changes the live database in place, and the returned reference lets a test set more
        // fields, such as the priority, on the same offer.
        DynamicOffer& offer = *std::ranges::find(GameDBUtils::GetGameDB()->offers, id, &DynamicOffer::bundleId);
        offer.container = ToString(container);
        return offer;
    }

    void Press(std::string_view name)
    {
        RunSeconds(0.5f);
        Ref(PopupView::GetView()->object().FindChild(name))->GetComponent<CustomButton>()->SimulateClick();
        RunSeconds(0.5f);
    }
};

TEST_F(StoreScreens, TheBingePackLeadsOnOnceDeclinedOrTakenButNotWhenUnpriced)
{
    BingePackPopupView& pack = *BingePackPopupView::GetView();
    int closed = 0;
    pack.onClose += [&] { ++closed; };
    EXPECT_FALSE(pack.RequestShow());

    Place("once", StoreUtils::StoreID::BingePopup);
    // The request is accepted because an offer is there, but without a price the popup cannot be
    // set up. Nothing opens, and input must not stay blocked.
    EXPECT_TRUE(pack.RequestShow());
    RunSeconds(0.5f);
    EXPECT_EQ(closed, 0) << "the screen that asked stays as it was";
    EXPECT_FALSE(PopupView::GetView()->isShowingPopup());
    EXPECT_TRUE(InputManager::IsInputEnabled());
    EXPECT_THAT(TakeLog(Log::Level::Error), testing::Contains("Failed to init OfferPopup"));

    // "once" is still in this container, so the higher priority is what brings this one forward.
    Place("oncefree", StoreUtils::StoreID::BingePopup).priority = 1;
    // Drops earlier requests, so the check after declining sees only what the decline itself sent.
    m_Web->TakeRequests();
    EXPECT_TRUE(pack.RequestShow());
    Press("DeclineOffer");
    Press("PopupButton1");
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(TakeRequests("/claimEnergy").empty());

    EXPECT_TRUE(pack.RequestShow());
    Press("TakeOffer");
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(Player::Instance().currentBonusEnergy(), 1u + 6);
}

TEST_F(StoreScreens, AnOfferThatIsStillActiveIsShownAgainWhenTheEnergyRunsOutAgain)
{
    Place("oncefree", StoreUtils::StoreID::OneTimeOffer);
    PauseView& pause = *PauseView::GetView();
    PopupView& popup = *PopupView::GetView();
    const auto isOfferShown = [&] {
        const SceneObject* take = popup.object().FindChild("TakeOffer");
        return popup.isShowingPopup() && take && take->activeInHierarchy();
    };
    pause.ShowOutOfEnergy();
    RunSeconds(0.5f);
    ASSERT_TRUE(isOfferShown());
    pause.ShowOutOfEnergy();
    RunSeconds(0.5f);
    EXPECT_TRUE(isOfferShown());

    popup.ShowNetworkErrorPopup(); // takes its place
    Press("PopupButton0");
    ASSERT_FALSE(popup.isShowingPopup());
    pause.ShowOutOfEnergy();
    RunSeconds(0.5f);
    EXPECT_TRUE(isOfferShown());
    EXPECT_TRUE(pause.isPaused());
    EXPECT_THAT(TakeLog(Log::Level::Error), testing::IsEmpty());
}

TEST_F(StoreScreens, ASlotIsNewFromAChangeOfItsProductUntilTheStoreIsSeen)
{
    StoreView& store = *HCStoreView::GetView();
    const auto isNew = [&] {
        store.RefreshNewMark();
        return store.HasNewMark();
    };
    const auto visit = [&] {
        store.Show();
        store.Hide();
    };
    // The slot sells "energy" with "once" as its discounted product. When "once" later takes the
    // slot itself, the player has already seen that product, so it is not new; "gift" is.
    Place("energy", StoreUtils::StoreID::HardCurrency).discountedBundleId = "once";
    EXPECT_FALSE(isNew());
    visit();

    Place("once", StoreUtils::StoreID::HardCurrency).priority = 1;
    EXPECT_FALSE(isNew()) << "a sale has only ended";
    Place("gift", StoreUtils::StoreID::HardCurrency).priority = 2;
    EXPECT_TRUE(isNew());
    const auto isMarkShownOnOpening = [&] {
        store.Show();
        // Long enough for the slot's entrance to play, which could switch the mark's object back
        // on.
        RunSeconds(2);
        const SceneObject* mark = store.object().FindChild("NewMark");
        const bool shown = mark && mark->activeInHierarchy();
        store.Hide();
        return shown;
    };
    // Hiding the store counts as having seen it, so the mark shows during the first opening and is
    // gone by the second.
    EXPECT_TRUE(isMarkShownOnOpening());
    EXPECT_FALSE(store.HasNewMark());
    EXPECT_FALSE(isMarkShownOnOpening()) << "the slot's entrance must not bring back a mark that is off";
}

} // namespace
} // namespace Velmora
