#pragma once

#include "engine/text/Culture.h"

// The order in which a person sorts names that hold numbers: "file2" comes before "file10".
namespace Velmora::CompareNaturalSort {

// Negative, zero or positive.
int CompareNatural(std::string_view strA, std::string_view strB, const Culture& culture = Culture::Current(),
                   CompareOptions options = CompareOptions::IgnoreCase);

} // namespace Velmora::CompareNaturalSort
