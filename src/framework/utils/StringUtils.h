#pragma once

#include <string>
#include <string_view>

namespace Velmora::StringUtils {

// The code points outside the typewriter's {tags}.
int RichTextLength(std::string_view text);

std::string EscapeURL(std::string_view url);
std::string WrapJsonArrayToObject(std::string_view json, std::string_view propertyName);
std::string CurrencyCodeToCurrencySymbol(std::string_view code);

// The reduction in percent, to the nearest multiple of roundToValue; "0" when the prices allow no such figure.
std::string ComputeSalePercentage(float currentPrice, float originalPrice, int roundToValue);

std::string ComputeRelativePath(std::string_view basePath, std::string_view path);

} // namespace Velmora::StringUtils
