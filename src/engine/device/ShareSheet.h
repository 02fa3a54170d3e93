#pragma once

#include <string_view>

namespace Velmora::ShareSheet {

// Saves the picture and its text under "Shared" in the data folder, and has the device show the picture.
void Show(std::string_view title, std::string_view message, std::string_view png);

} // namespace Velmora::ShareSheet
