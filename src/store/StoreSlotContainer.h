#pragma once

#include "store/StoreSlot.h"

namespace Velmora {

class AnimationCoordinator;

// One place of a store. It holds an offer and shows a spinner until the prices allow its slot to be built.
class StoreSlotContainer final : public Component {
public:
    // Fills the inactive object that it is given.
    using SlotTemplate = CommonStoreSlot& (*)(SceneObject&);

    bool isPermanent = false; // such a container is hidden while it is empty
    SlotTemplate defaultSlotTemplate = nullptr;
    SlotTemplate periodicalSlotTemplate = nullptr;
    Ref<SceneObject> spinner;

    void Clear();
    void SetOffer(OfferPtr offer);
    void Disable();
    // True if it had no offer.
    bool DisableIfNeeded();

    bool containsOffer() const { return m_CurrentOffer != nullptr; }
    const OfferPtr& GetOffer() const { return m_CurrentOffer; }
    void SetNewMark(bool active) { m_HasNewMark = active; }
    void SetProductInfos(std::vector<ProductInfo> products) { m_ProductInfos = std::move(products); }
    std::optional<ProductInfo> GetProductInfo(const std::string& productID) const;

    // Builds the slot, or disables the container when a price is missing.
    void Prepare(CommonStoreSlot::ClickCallback onClick);
    void RegisterToAnimationSystem(AnimationCoordinator& coordinator) const;

private:
    bool HasPriceOf(const std::string& productID) const;
    void DestroySlot();

    Ref<SceneObject> m_CurrentSlot;
    OfferPtr m_CurrentOffer;
    std::vector<ProductInfo> m_ProductInfos;
    bool m_HasNewMark = false;
};

} // namespace Velmora
