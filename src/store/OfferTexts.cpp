#include "store/OfferTexts.h"

#include "engine/device/Device.h"
#include "engine/text/NumberFormat.h"
#include "framework/records/LocalizableString.h"
#include "framework/utils/StringUtils.h"

namespace Velmora::OfferTexts {

// Money is written as the device's region writes it, whatever the language of the game: a player reads the price
// that the store will charge.
std::string Price(float price, const std::string& currencyCode)
{
    return FormatMoney(price, currencyCode, Device::services().locale());
}

std::string Reduction(float price, float fullPrice)
{
    constexpr int STEP = 5;
    return "-" + StringUtils::ComputeSalePercentage(price, fullPrice, STEP) + "%";
}

std::string EnergyNow(uint32_t energy)
{
    return Localize("PV.Store.Weekly.Now", energy);
}

std::string EnergyDaily(uint32_t energy)
{
    return Localize("PV.Store.Weekly.Day", energy);
}

} // namespace Velmora::OfferTexts
