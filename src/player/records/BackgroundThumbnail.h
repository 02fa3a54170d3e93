#pragma once

#include "engine/core/Record.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Velmora {

// The picture that the replay panel shows for a slot.
struct BackgroundThumbnail {
    std::string name;
    std::vector<uint8_t> data;
    bool isRaw = false; // data holds a texture's raw pixels.

    RECORD(name, data, isRaw)
};

} // namespace Velmora
