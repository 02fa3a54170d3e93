#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Velmora {

struct Culture;

// A number in one of the forms that Format lists; none for a form that it cannot take. Halves round away from zero.
std::optional<std::string> FormatNumber(int64_t number, std::string_view form, const Culture& culture);
std::optional<std::string> FormatNumber(float number, std::string_view form, const Culture& culture);
std::optional<std::string> FormatNumber(double number, std::string_view form, const Culture& culture);

// An amount of money as the people of a locale ("fr_FR", "en-GB", "zh-Hans") write it, such as "1,99 €" or "€1.99",
// in the currency of an ISO 4217 code. A locale that names no language is written as the root locale writes it.
std::string FormatMoney(double amount, std::string_view currencyCode, std::string_view locale);

} // namespace Velmora
