/*
 * Takes one place in a store from an offer to a finished slot. SetOffer starts the spinner, and
 * Prepare replaces it with a slot once the products have arrived. SetProductInfos and SetNewMark
 * have to come before Prepare, which reads both while building. A container left without an offer
 * or a needed price is disabled instead.
 */
#include "store/StoreSlotContainer.h"

#include "framework/animation/AnimationCoordinator.h"
#include "store/StoreModel.h"

namespace Velmora {

void StoreSlotContainer::Clear()
{
    object().SetActive(true);
    m_CurrentOffer = nullptr;
    spinner->SetActive(false);
    DestroySlot();
}

void StoreSlotContainer::SetOffer(OfferPtr offer)
{
    m_CurrentOffer = std::move(offer);
    if (!DisableIfNeeded())
        spinner->SetActive(true);
}

void StoreSlotContainer::Disable()
{
    // The spinner stops for every container, but only a permanent one also loses its slot and is
    // hidden.
    spinner->SetActive(false);
    if (!isPermanent)
        return;
    DestroySlot();
    object().SetActive(false);
}

bool StoreSlotContainer::DisableIfNeeded()
{
    if (!containsOffer())
        Disable();
    return !containsOffer();
}

void StoreSlotContainer::DestroySlot()
{
    if (m_CurrentSlot)
        m_CurrentSlot->Destroy();
}

std::optional<ProductInfo> StoreSlotContainer::GetProductInfo(const std::string& productID) const
{
    return FindProductInfo(m_ProductInfos, productID);
}

bool StoreSlotContainer::HasPriceOf(const std::string& productID) const
{
    if (GetProductInfo(productID))
        return true;
    Log::Warning("Error during request product info ({})", productID);
    return false;
}

void StoreSlotContainer::Prepare(CommonStoreSlot::ClickCallback onClick)
{
    if (!containsOffer())
        return;
    const DynamicOffer& offer = *m_CurrentOffer;
    const std::vector<std::string> needed = StoreModel::ComputeProductIDsToRequest({m_CurrentOffer}, true);
    // A free offer needs no ids, and all_of is true for an empty list, so it passes without any
    // price.
    if (!std::ranges::all_of(needed, [this](const std::string& id) { return HasPriceOf(id); }))
        return Disable();

    DestroySlot();
    spinner->SetActive(false);
    // The periodical layout needs an amount and a duration as well as the flag; with either at 0
    // the default template is used.
    const bool isPeriodical = offer.periodicBonus && offer.periodicBonusAmount != 0 && offer.periodicBonusDuration != 0;
    m_CurrentSlot = object().CreateChild("Slot", false);
    CommonStoreSlot& slot = (isPeriodical ? periodicalSlotTemplate : defaultSlotTemplate)(*m_CurrentSlot);
    // Finds the parts before Build touches them. The slot stays inactive until it is filled, so a
    // half-built one is never seen.
    slot.Initialize();
    slot.Build(m_CurrentOffer, GetProductInfo(offer.bundleId), m_HasNewMark, std::move(onClick),
               GetProductInfo(offer.discountedBundleId));
    slot.Show();
}

void StoreSlotContainer::RegisterToAnimationSystem(AnimationCoordinator& coordinator) const
{
    constexpr float STAGGER = 0.1f;
    if (m_CurrentSlot)
        coordinator.showStack.push_back(
            {.target = m_CurrentSlot->GetComponent<AnimationCoordinator>(), .delay = STAGGER});
}

} // namespace Velmora
