#pragma once

#include <string>

namespace Velmora {

// A text of the localisation tables, by its id.
struct LocalizableString {
    std::string stringID;
};

} // namespace Velmora
