#pragma once

#include "engine/core/SceneObject.h"

#include <optional>

namespace Velmora {

class Text;

// The price line of a pop-up. In a sale it also has the full price, struck through, and the reduction.
struct PriceBox {
    Ref<SceneObject> box;
    Ref<Text> priceText;
    Ref<Text> oldPriceText;
    Ref<SceneObject> saleBanner;
    Ref<Text> salePercentageText;

    // It starts hidden.
    static PriceBox Build(SceneObject& parent);

    void Show(float price, std::optional<float> oldPrice, const std::string& currencyCode) const;
    void EnableDiscount(bool enable) const;
};

} // namespace Velmora
