/*
 * Sorts the database's offers into two tables, those that apply and those that do not, keyed by
 * container and then by slot. Queries build the tables on first use through InitializeOnce and
 * afterwards read the stored result. RegisterConsume forces a rebuild, while RegisterShowOffer
 * only records a date.
 */
#include "store/DynamicStore2.h"

#include "engine/core/Time.h"
#include "player/GameDBUtils.h"

#include <algorithm>

namespace Velmora {
namespace {

OfferPtr MostPrior(const OfferList& offers)
{
    // The first of equal maxima is returned: of priorities 3, 5, 5 the second offer wins.
    return offers.empty() ? nullptr : *std::ranges::max_element(offers, {}, &DynamicOffer::priority);
}

} // namespace

void DynamicStore2::Initialize()
{
    m_OffersBySlotID.clear();
    m_DisabledOffers.clear();
    m_AllOffers.clear();
    const std::shared_ptr<GameDB> gameDB = GameDBUtils::GetGameDB();
    // Stays false without a database, so that the next query tries again.
    m_HasComputed = gameDB != nullptr;
    if (!gameDB)
        return;

    // The two lists are computed apart, so Applies sees only the offers of the same list.
    for (std::vector<DynamicOffer>* records : {&gameDB->offers, &gameDB->hcOffers}) {
        OfferList offers;
        for (DynamicOffer& record : *records)
            offers.emplace_back(gameDB, &record);
        Compute(offers);
    }
}

void DynamicStore2::InitializeOnce()
{
    if (!m_HasComputed)
        Initialize();
}

void DynamicStore2::Compute(const OfferList& offers)
{
    for (const OfferPtr& offer : offers) {
        const bool takesPart = offer->available && !offer->container.empty();
        if (takesPart)
            m_AllOffers.push_back(offer);
        Store(takesPart && Applies(*offer, offers) ? m_OffersBySlotID : m_DisabledOffers, offer);
    }
}

void DynamicStore2::Store(Table& table, const OfferPtr& offer)
{
    std::vector<Slot>& slots = table[offer->container];
    // Orders are matched, not used as indexes: 5, 2, 5 gives two slots, the first with two offers.
    auto slot = std::ranges::find(slots, offer->order, &Slot::order);
    if (slot == slots.end())
        slot = slots.insert(slots.end(), {.order = offer->order});
    slot->offers.push_back(offer);
}

OfferPtr DynamicStore2::GetMostPriorOfferBySlot(const std::string& container, int32_t slot)
{
    return MostPrior(GetOffersBySlot(container, slot));
}

OfferList DynamicStore2::GetMostPriorOffersByContainer(const std::string& container)
{
    InitializeOnce();
    OfferList offers;
    // A slot is created only together with its first offer, so MostPrior never gets an empty list
    // here. An unknown container gains an empty entry and yields no offers.
    for (const Slot& slot : m_OffersBySlotID[container])
        offers.push_back(MostPrior(slot.offers));
    return offers;
}

OfferList DynamicStore2::GetFirstDisabledOffersByContainer(const std::string& container)
{
    InitializeOnce();
    OfferList offers;
    for (const Slot& slot : m_DisabledOffers[container])
        offers.push_back(slot.offers.front());
    return offers;
}

OfferList DynamicStore2::GetOffersBySlot(const std::string& container, int32_t slot)
{
    InitializeOnce();
    const std::vector<Slot>& slots = m_OffersBySlotID[container];
    const auto found = std::ranges::find(slots, slot, &Slot::order);
    return found == slots.end() ? OfferList() : found->offers;
}

const OfferList& DynamicStore2::GetAllOffers()
{
    InitializeOnce();
    // The reference follows the member, so the next Initialize, including the one in
    // RegisterConsume, changes the list under whoever holds it.
    return m_AllOffers;
}

void DynamicStore2::RegisterShowOffer(const DynamicOffer& offer)
{
    // Only the first showing is recorded; later ones must not restart the clock.
    if (offer.expirationDuration > 0 && getPackDisplayedDate(offer.bundleId) == NEVER_SHOWN)
        setPackDisplayedDate(offer.bundleId, Time::UnixMilliseconds());
}

void DynamicStore2::RegisterConsume(const std::string& productId)
{
    // The date goes first, so that the rebuild already sees the product as not shown.
    removePackDisplayedDate(productId);
    Initialize();
}

} // namespace Velmora
