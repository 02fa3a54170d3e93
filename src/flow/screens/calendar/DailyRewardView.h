#pragma once

#include "engine/device/Billing.h"
#include "flow/screens/calendar/DailyRewardItem.h"
#include "store/records/DynamicOffer.h"

namespace Velmora {

class AnimationCoordinator;
class CustomButton;
struct SaveGameDataType;

// The calendar of daily rewards, which also offers the weekly boost. It outlives the scenes, and game time stands
// still while it is shown.
class DailyRewardView final : public Component {
public:
    static constexpr uint8_t TOTAL_DAYS = 30;

    static void Build(SceneObject& root);
    static Ref<DailyRewardView> GetView() { return s_ActiveView; }
    // Whether there is a calendar, and it is visible.
    static bool isShown() { return s_ActiveView && s_ActiveView->isVisible(); }
    static bool IsBoostedDay(int day, int32_t boostedDays);

    // It opens once the boost's price is known, unless the device is offline or another screen has the player's
    // attention. Either way a trigger button, which is a spinner button, is then released, and input with it.
    void Show(const SaveGameDataType& save, Ref<CustomButton> triggerButton = {});
    void Show(uint8_t currentDay, int32_t boostedDays, int32_t remainingBoostDays, int32_t boostEnergyAmount,
              Ref<CustomButton> triggerButton = {});

    bool isVisible() const;
    bool isRequestPending() const { return m_IsRequestPending; }
    Ref<AnimationCoordinator> panel() const { return m_Panel; }

    void OnClaimButtonClicked();
    void OnStampClicked();
    void OnMoreEnergyButtonClicked() { ShowWeeklyPopup(); }

private:
    struct WeeklyPack {
        OfferPtr offer;
        std::optional<ProductInfo> product;
        std::optional<ProductInfo> discountedProduct;
    };

    void OnCreate() override;
    void OnUpdate() override;

    void RequestWeeklyPack();
    void ReleaseTrigger();
    void ShowInternal();
    void UpdateDisplay();
    void LockButtons(bool locked);
    void Close();
    Routine FadeOut();

    void ShowWeeklyPopup();
    void OnBoostBought();

    static inline Ref<DailyRewardView> s_ActiveView;

    Ref<AnimationCoordinator> m_Panel;
    Ref<CanvasGroup> m_GlobalCanvasGroup;
    Ref<Text> m_Hint;
    Ref<SceneObject> m_Grid;
    Ref<CustomButton> m_ClaimButton;
    Ref<CustomButton> m_MoreEnergyButton;
    Ref<DailyRewardItem> m_ActiveToday;
    Ref<CustomButton> m_TriggerButton;

    uint8_t m_CurrentDay = 1;
    int32_t m_BoostedDays = 0;
    int32_t m_RemainingBoostDays = 0; // not counting today
    int32_t m_BoostEnergyAmount = 0;

    WeeklyPack m_Weekly;
    bool m_IsRequestPending = false;
    uint32_t m_LatestRequest = 0;
};

} // namespace Velmora
