#pragma once

#include "engine/core/Record.h"

#include <cstdint>
#include <string>

namespace Velmora {

// An energy pack as the game database carries it; the stores use DynamicOffer instead.
struct Bundle {
    std::string sku;
    bool visible = false;
    int32_t energy = 0;

    RECORD(sku, visible, energy)
};

} // namespace Velmora
