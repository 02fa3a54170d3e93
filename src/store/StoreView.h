#pragma once

#include "store/StoreModel.h"
#include "store/records/StoreUtils.h"

#include <array>

namespace Velmora {

class AnimationCoordinator;
class CustomButton;
class StoreSlotContainer;
class Text;

// A store: six slots for the offers of one container, over the home screen or the paused story.
class StoreView : public Component {
public:
    static constexpr size_t SLOT_COUNT = 6;

    // A new, closed store under parent: an HCStoreView for HardCurrency.
    static StoreView& Build(SceneObject& parent, StoreUtils::StoreID storeID);
    // The store that was opened last in these scenes, or none.
    static Ref<StoreView> GetView() { return s_ActiveStoreView; }

    Event<> onHide;

    // The store is the same whether or not energy has run out.
    void Show(bool outOfEnergyPrompt = false);
    void Hide();
    bool isShown() const { return m_IsShown; }
    bool preInitializationCompleted() const { return m_PreInitializationCompleted; }
    void OnHelpButtonClick();

    // A slot is new from the moment its product changes until the store has been seen (StoreNewMarks.cpp).
    void RefreshNewMark();
    bool HasNewMark() const { return m_HasNewMark; }
    bool SlotHasNewMark(StoreUtils::SlotID slotID) const;

private:
    using SlotOffers = std::vector<StoreModel::SlotOffer>;

    void OnCreate() override;
    void OnUpdate() override;

    SlotOffers FetchOffers() const;
    void AssignOffers(const SlotOffers& offers);
    void OnStorePreInitilization();
    std::string HeaderLine() const;
    void RequestPrices(const SlotOffers& offers);
    void OnStoreInitializationSuccess(const std::vector<StoreModel::OfferProductInfos>& prices);
    void OnStoreInitilizationFail();
    Routine ShowSlots();

    void OnBundleClick(const OfferPtr& offer, const std::optional<ProductInfo>& productInfo);
    void SetLocked(bool locked);
    void OnInAppSuccess();
    void OnInAppFail(StoreModel::FailReason reason, const std::string& message, int32_t code);

    void RefreshNewMarkInternal(const SlotOffers& offers);
    void SetContainersNewMark(const SlotOffers& offers);
    std::string KeyOf(const char* prefix, int32_t slot) const;

    static inline Ref<StoreView> s_ActiveStoreView;

    StoreUtils::StoreID m_StoreID = StoreUtils::StoreID::SoftCurrency;
    Ref<AnimationCoordinator> m_AnimationCoordinator;
    Ref<Text> m_HeaderText;
    Ref<CustomButton> m_BackButton;
    Ref<SceneObject> m_LineA;
    Ref<SceneObject> m_LineB;
    std::array<Ref<StoreSlotContainer>, SLOT_COUNT> m_StoreSlotContainers; // by StoreUtils::SlotID
    Ref<AnimationCoordinator> m_BundleContainer;
    Ref<SceneObject> m_WaitValidationPanel;
    Ref<SceneObject> m_Cat;

    bool m_IsShown = false;
    bool m_PreInitializationCompleted = false;
    uint32_t m_OpeningCount = 0;
    bool m_HasNewMark = false;
    std::array<bool, SLOT_COUNT> m_SlotHasNewMark{};
};

// The gem store.
class HCStoreView final : public StoreView {
public:
    // That of the loaded scenes, open or not.
    static Ref<HCStoreView> GetView() { return s_ActiveHCStoreView; }

private:
    void OnAttach() override { s_ActiveHCStoreView = this; }

    static inline Ref<HCStoreView> s_ActiveHCStoreView;
};

} // namespace Velmora
