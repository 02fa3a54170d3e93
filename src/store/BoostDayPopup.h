#pragma once

#include "flow/records/Popup.h"
#include "store/PriceBox.h"

namespace Velmora {

// Presents the boost in the modal pop-up, on whose object it lives: energy now, and more each day.
class BoostDayPopup final : public Component {
public:
    static void Build(SceneObject& popupRoot);
    static Ref<BoostDayPopup> GetView();

    // With blockWhenBuy the pop-up waits, with a spinner, until the caller closes or replaces it. Otherwise it closes
    // first, and buys then. An old price that equals the price shows no discount.
    void Show(uint32_t initialEnergy, uint32_t dailyEnergy, uint32_t duration, float price, float oldPrice,
              const std::string& currencyCode, Action buyCallback, bool blockWhenBuy);
    void EnableDiscount(bool enable) { m_PriceBox.EnableDiscount(enable); }
    // Takes the price, the cat and its sign out of the pop-up.
    void Hide();

private:
    Popup m_Popup;
    PriceBox m_PriceBox;
    Ref<SceneObject> m_Cat; // with its sign
    Ref<Text> m_EnergyNowText;
    Ref<Text> m_EnergyDailyText;
};

} // namespace Velmora
