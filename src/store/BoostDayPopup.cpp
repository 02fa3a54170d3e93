/*
 * Fills the shared modal pop-up with the boost offer and adds the cat and the price box to it.
 * Show builds the buttons and texts first, then creates the pop-up, embeds the extra objects and
 * sets their contents. Both buttons end in Hide, which switches those objects off again.
 */
#include "store/BoostDayPopup.h"

#include "engine/ui/Text.h"
#include "flow/PopupView.h"
#include "framework/localization/LocaleCommons.h"
#include "store/OfferTexts.h"

namespace Velmora {

Ref<BoostDayPopup> BoostDayPopup::GetView()
{
    return PopupView::GetView()->GetComponent<BoostDayPopup>();
}

void BoostDayPopup::Show(uint32_t initialEnergy, uint32_t dailyEnergy, uint32_t duration, float price, float oldPrice,
                         const std::string& currencyCode, Action buyCallback, bool blockWhenBuy)
{
    const Action hide = Bind(this, &BoostDayPopup::Hide);
    PopupButtonInfo confirm{.text = LocaleCommons::YES_STRONG, .lateCallback = hide, .name = "TakeOffer"};
    if (blockWhenBuy) {
        confirm.callback = buyCallback;
        confirm.waitForResponse = true;
    } else {
        // Captures by value, because Show has returned long before the player presses the button.
        confirm.lateCallback = [=] {
            buyCallback();
            hide();
        };
    }

    m_Popup.title = {"UI.XDayBoost.Title", {duration}};
    m_Popup.description = {"UI.XDayBoostInfo.Content", {duration, dailyEnergy}};
    PopupView& popup = *GetComponent<PopupView>();
    popup.CreatePopup(m_Popup, {{.text = LocaleCommons::BACK, .lateCallback = hide, .name = "DeclineOffer"}, confirm});
    popup.Embed(*m_Cat, *m_PriceBox.box);

    m_Cat->SetActive(true);
    m_EnergyNowText->setText(OfferTexts::EnergyNow(initialEnergy));
    m_EnergyDailyText->setText(OfferTexts::EnergyDaily(dailyEnergy));
    // A price of 5 with an old price of 5 passes no old price, while 5 against 10 passes 10.
    m_PriceBox.Show(price, price == oldPrice ? std::nullopt : std::optional(oldPrice), currencyCode);
}

void BoostDayPopup::Hide()
{
    m_PriceBox.box->SetActive(false);
    m_Cat->SetActive(false);
}

} // namespace Velmora
