#pragma once

#include "engine/core/Enum.h"

namespace Velmora::StoreUtils {

// Where an offer is shown. DynamicOffer::container holds the name.
enum class StoreID { SoftCurrency, HardCurrency, OneTimeOffer, HomescreenSlideshow, BingePopup };

ENUM_NAMES(StoreID, SoftCurrency, HardCurrency, OneTimeOffer, HomescreenSlideshow, BingePopup)

// A slot of a store. DynamicOffer::order holds the value.
enum class SlotID { Static1, Static2, Static3, Static4, DynamicLeft, DynamicRight };

} // namespace Velmora::StoreUtils
