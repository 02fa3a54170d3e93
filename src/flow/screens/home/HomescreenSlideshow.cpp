/*
 * Fills the home screen's row with cards for the special episodes that can be bought or already
 * are, then one that promises more unless the game data says there are none. Init gets its
 * listings from ListEpisodes, which joins the player's save with the store's offers. Animate
 * queues the first cards on the coordinator that Build put on this object, so Build has to run
 * before Init.
 */
#include "flow/screens/home/HomescreenSlideshow.h"

#include "engine/core/SceneObject.h"
#include "flow/PopupView.h"
#include "flow/screens/home/HomescreenSlideshowItem.h"
#include "framework/animation/AnimationCoordinator.h"
#include "player/GameDBUtils.h"
#include "player/Player.h"
#include "store/CustomVendor.h"
#include "store/DynamicStore2.h"
#include "store/records/StoreUtils.h"

#include <algorithm>
#include <set>

namespace Velmora {
namespace {

constexpr float CARD_DELAY = 0.05f;

struct Listing {
    OfferPtr offer;
    bool isPurchased = false;
    uint32_t price = 0;
};

// What is on sale, and what was bought, even if it is no longer on sale.
std::vector<Listing> ListEpisodes(const SaveGameDataType& save)
{
    const std::string container = ToString(StoreUtils::StoreID::HomescreenSlideshow);
    const OfferList active = DynamicStore2::Instance().GetMostPriorOffersByContainer(container);
    const OfferList disabled = DynamicStore2::Instance().GetFirstDisabledOffersByContainer(container);

    std::vector<Listing> listings;
    std::set<std::string> bought;
    for (const Item& item : save.unlockedItems) {
        if (item.type != Item::SPECIAL_EPISODE || item.count <= 0)
            continue;
        bought.insert(item.id);
        const auto withdrawn = std::ranges::find(disabled, item.id, &DynamicOffer::rewardID);
        // A bought episode that was withdrawn keeps its card through the disabled offer. If an
        // active offer has it too, the loop below lists it instead.
        if (withdrawn != disabled.end() && !std::ranges::count(active, item.id, &DynamicOffer::rewardID))
            listings.push_back({*withdrawn, true});
    }

    std::set<std::string> listed;
    for (const OfferPtr& offer : active) {
        // Ownership is tested first, so a bought episode needs no product and keeps price 0. An
        // unbought one without a product is left out, as there is no price to show.
        if (bought.contains(offer->rewardID))
            listings.push_back({offer, true});
        else if (const auto product = CustomVendor::Instance().RequestProduct(offer->bundleId))
            listings.push_back({offer, false, product->price});
        else
            continue;
        if (!listed.insert(offer->rewardID).second)
            Log::Warning("\"{}\" was already listed in the slideshow purchased items", offer->rewardID);
    }
    // Highest order first: 3, 7, 5 become 7, 5, 3. Equal orders keep their sequence, withdrawn
    // before active.
    std::ranges::stable_sort(listings, std::greater(), [](const Listing& listing) { return listing.offer->order; });
    return listings;
}

} // namespace

void HomescreenSlideshow::Init()
{
    if (m_IsInit)
        return Log::Error("Trying to init homescreen slideshow, but it was already done");
    const SaveGameDataType* save = Player::Instance().save();
    if (!save)
        return Log::Error("Failed to fetch player save to display already purchased special episodes");

    for (const auto& [offer, isPurchased, price] : ListEpisodes(*save)) {
        HomescreenSlideshowItem& card = HomescreenSlideshowItem::Build(*m_ItemsRoot);
        card.Init(offer, isPurchased, price);
        Animate(card);
    }
    if (!GameDBUtils::GetGameDB()->noMoreSideEps)
        Animate(HomescreenSlideshowItem::BuildComingSoon(*m_ItemsRoot));
    // Set only at the end, so Init can be called again after it found no save.
    m_IsInit = true;
}

void HomescreenSlideshow::Animate(const HomescreenSlideshowItem& card)
{
    // The new card is already a child and counts itself: the fifth is still animated, the sixth is
    // not.
    if (m_ItemsRoot->childCount() <= MAX_ANIMATED_ITEMS)
        GetComponent<AnimationCoordinator>()->showStack.push_back(
            {.target = card.animationComponent(), .delay = CARD_DELAY});
}

void HomescreenSlideshow::OnHelpButtonClicked()
{
    PopupView::GetView()->CreatePopup(Localize("Hom.SideEp.Title"), Localize("Hom.SideEp.Help"),
                                      PopupIcons::NewAdventure, {{Localize("Popup.Btn.Ok")}});
}

} // namespace Velmora
