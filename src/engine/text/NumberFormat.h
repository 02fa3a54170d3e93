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

} // namespace Velmora
