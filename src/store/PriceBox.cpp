/*
 * Fills the price line with figures written by OfferTexts, and shows the sale parts only when it
 * is given an old price.
 */
#include "store/PriceBox.h"

#include "engine/ui/Text.h"
#include "store/OfferTexts.h"

namespace Velmora {

void PriceBox::Show(float price, std::optional<float> oldPrice, const std::string& currencyCode) const
{
    box->SetActive(true);
    priceText->setText(OfferTexts::Price(price, currencyCode));
    // Set on each call, so a banner left from an earlier sale goes away.
    EnableDiscount(oldPrice.has_value());
    if (!oldPrice)
        return;
    oldPriceText->setText(OfferTexts::Price(*oldPrice, currencyCode));
    salePercentageText->setText(OfferTexts::Reduction(price, *oldPrice));
}

void PriceBox::EnableDiscount(bool enable) const
{
    oldPriceText->object().SetActive(enable);
    saleBanner->SetActive(enable);
}

} // namespace Velmora
