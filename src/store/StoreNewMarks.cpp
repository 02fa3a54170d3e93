/*
 * Decides which slots carry a new mark by comparing their offers with the product ids saved in
 * Preferences. RefreshNewMarkInternal has to run before SetContainersNewMark, which hands the
 * marks to the containers and then overwrites the saved ids. The keys name both slot and store, so
 * stores don't share their memory.
 */
#include "engine/device/Preferences.h"
#include "store/StoreSlotContainer.h"
#include "store/StoreView.h"

namespace Velmora {
namespace {

constexpr const char* PREVIOUS_PRODUCT = "PreviousSlotProduct_";
constexpr const char* PREVIOUS_DISCOUNT = "PreviousSlotDiscount_";

} // namespace

void StoreView::RefreshNewMark()
{
    RefreshNewMarkInternal(FetchOffers());
}

bool StoreView::SlotHasNewMark(StoreUtils::SlotID slotID) const
{
    // The cast turns a negative id into a huge number, so one comparison rejects both ends of the
    // range.
    if (static_cast<size_t>(slotID) < SLOT_COUNT)
        return m_SlotHasNewMark[static_cast<size_t>(slotID)];
    Log::Error("Failed to retrieve slot from slotID: {}", static_cast<int>(slotID));
    return false;
}

void StoreView::RefreshNewMarkInternal(const SlotOffers& offers)
{
    m_HasNewMark = false;
    for (const StoreModel::SlotOffer& slot : offers) {
        if (!Preferences::HasKey(KeyOf(PREVIOUS_PRODUCT, slot.slotID)))
            continue;
        const auto wasSeenAs = [&](const char* prefix) {
            const std::string seen = Preferences::GetString(KeyOf(prefix, slot.slotID));
            return !seen.empty() && seen == slot.offer->bundleId;
        };
        // An offer sold as p1 with p9 as discountedBundleId saves both, so a later offer that
        // sells p9 is not new.
        const bool isNew = !wasSeenAs(PREVIOUS_PRODUCT) && !wasSeenAs(PREVIOUS_DISCOUNT);
        m_SlotHasNewMark.at(slot.slotID) = isNew;
        m_HasNewMark |= isNew;
    }
}

void StoreView::SetContainersNewMark(const SlotOffers& offers)
{
    for (const auto& [slot, offer] : offers) {
        m_StoreSlotContainers.at(slot)->SetNewMark(m_SlotHasNewMark.at(slot));
        Preferences::SetString(KeyOf(PREVIOUS_PRODUCT, slot), offer->bundleId);
        Preferences::SetString(KeyOf(PREVIOUS_DISCOUNT, slot), offer->discountedBundleId);
    }
    Preferences::Save();
}

std::string StoreView::KeyOf(const char* prefix, int32_t slot) const
{
    return fmt::format("{}{}_{}", prefix, slot, ToString(m_StoreID));
}

} // namespace Velmora
