#pragma once

#include "engine/core/Enum.h"

#include <cstdint>

namespace Velmora {

// The face that a character keeps. A member's name is the animator float that carries its weight.
enum class ExpressionType : int32_t {
    UnhappyHead = 1,
    NeutralHead = 2,
    HappyHead = 4,
    SurprisedHead = 8,
    SadHead = 16,
    ShyHead = 32,
    ThinkingHead = 64,
    WorriedHead = 128,
};
ENUM_NAMES(ExpressionType, UnhappyHead, NeutralHead, HappyHead, SurprisedHead, SadHead, ShyHead, ThinkingHead,
           WorriedHead)

} // namespace Velmora
