#pragma once

#include "engine/core/Record.h"

#include <cstdint>
#include <string>

namespace Velmora {

// Something sold for gems.
struct CustomVendorProduct {
    std::string id; // The bundleId of the offer that sells it.
    uint32_t price = 0;

    RECORD(id, price)
};

} // namespace Velmora
