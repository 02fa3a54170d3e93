#pragma once

#include <cstdint>
#include <string>

// How every screen of the store writes its figures.
namespace Velmora::OfferTexts {

std::string Price(float price, const std::string& currencyCode);
// "-25%", in steps of five.
std::string Reduction(float price, float fullPrice);

// What a boost gives at once, and each day.
std::string EnergyNow(uint32_t energy);
std::string EnergyDaily(uint32_t energy);

} // namespace Velmora::OfferTexts
