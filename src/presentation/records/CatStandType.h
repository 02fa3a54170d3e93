#pragma once

#include "engine/core/Enum.h"

#include <cstdint>

namespace Velmora {

// What the cat sits on.
enum class CatStandType : int32_t {
    None = 0,
    Commode = 1,
    Post = 2,
};
ENUM_NAMES(CatStandType, None, Commode, Post)

} // namespace Velmora
