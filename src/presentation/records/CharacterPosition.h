/*
 * Gives each stage place its own bit, so that one mask test can ask about a whole group. The
 * helpers go through int32_t because a scoped enum has no bitwise operators of its own.
 */
#pragma once

#include "engine/core/Enum.h"

#include <cstdint>

namespace Velmora {

// Places on the stage, as flags. A character holds one of them, or None; the groups are for tests with HasAny.
enum class CharacterPosition : int32_t {
    None = 0,
    Middle = 2,
    Left = 4,
    Right = 8,
    CroppedLeft = 16,
    CroppedRight = 32,
    OffscreenLeft = 64,
    OffscreenRight = 128,

    // Unions of the bits above: Middle | Left | Right is 2 + 4 + 8 = 14, and with the cropped
    // pair, 48, VisiblePositions is 62.
    CenterPositions = Middle | Left | Right,
    SidePositions = Left | Right,
    CroppedPositions = CroppedLeft | CroppedRight,
    VisiblePositions = CenterPositions | CroppedPositions,
    OffscreenPositions = OffscreenLeft | OffscreenRight,
};
ENUM_NAMES(CharacterPosition, None, Middle, Left, Right, CroppedLeft, CroppedRight, OffscreenLeft, OffscreenRight,
           CenterPositions, SidePositions, CroppedPositions, VisiblePositions, OffscreenPositions)

constexpr CharacterPosition operator|(CharacterPosition a, CharacterPosition b)
{
    return static_cast<CharacterPosition>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

// Clears bits that are set and ignores the others: CenterPositions without Left is 14 & ~4 = 10,
// which is Middle | Right.
constexpr CharacterPosition Without(CharacterPosition flags, CharacterPosition removed)
{
    return static_cast<CharacterPosition>(static_cast<int32_t>(flags) & ~static_cast<int32_t>(removed));
}

// One shared bit is enough. None shares no bit, so it gives false on either side.
constexpr bool HasAny(CharacterPosition flags, CharacterPosition wanted)
{
    return (static_cast<int32_t>(flags) & static_cast<int32_t>(wanted)) != 0;
}

} // namespace Velmora
