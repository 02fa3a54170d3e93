#pragma once

#include "engine/core/Enum.h"

#include <cstdint>

namespace Velmora {

// A short gesture. A member's name is the animator trigger that starts it.
enum class ReactionType : int32_t {
    Happy = 1,
    Unhappy = 2,
    Surprised = 4,
    Laugh = 8,
    Sad = 16,
    Shy = 32,
    Thinking = 128,
    Exasperated = 256,
    Custom1 = 512,
    Custom2 = 1024,
    Worried = 2048,
};
ENUM_NAMES(ReactionType, Happy, Unhappy, Surprised, Laugh, Sad, Shy, Thinking, Exasperated, Custom1, Custom2, Worried)

} // namespace Velmora
