#include "store/OfferTexts.h"

#include "framework/records/LocalizableString.h"
#include "framework/utils/StringUtils.h"

namespace Velmora::OfferTexts {

std::string Price(float price, const std::string& currencyCode)
{
    return Format("{0:0.##}{1}", price, StringUtils::CurrencyCodeToCurrencySymbol(currencyCode));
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
